#pragma once

#include "SuiteDatabase.h"

#include <QList>
#include <QVariant>
#include <QVariantList>

namespace suite {

// The demo set, the same on every engine: companies 1 (with a logo) and 2,
// the users GERENTE (every right) and CONSULTA (no update, no delete), one
// scale model of each capture protocol, and the online-accounting rule that
// refuses models whose name begins with "CONTABIL".

struct DemoCompany {
    int Code;
    QString Name;
    QVariant Logo; // a Windows bitmap, or null
};
QList<DemoCompany> DemoCompanies();

// The demo users with their rights; the passwords are made by the caller.
QList<SuiteUser> DemoUsers();
inline constexpr int DemoUserPasswordLength = 16;

// The scale-model table's columns in the order of DemoScaleRows' values.
inline constexpr const char* DemoScaleColumns =
    "ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, CARACTER_INICIO, CARACTER_FIM, POSICAO_CARATER_ESTABILIZACAO, "
    "CARACTER_PESO, POSICAO_INICIO_PESO, TAMANHO_PESO, CASAS_DECIMAIS_PESO, UTILIZA_ESTABILIZACAO_BALANCA, "
    "QUANTIDADE_VERIFICACAO_PESO, PROTOCOLO_CAPTURA_PESO, FORMA_ENVIO_PESO, POSICAO_INICIO_SEQ_PESAGEM, "
    "TAMANHO_SEQ_PESAGEM";
inline constexpr int DemoScaleColumnCount = 16;
QList<QVariantList> DemoScaleRows();

// The scale models' history: how the demo models came to be what they are,
// created and altered by both demo users (CONSULTA may only create). Each row
// holds the history table's columns in this order: ID_HISTORICO,
// ID_BALANCA, OPERACAO, MOMENTO, USUARIO, ESTACAO, CAMPOS_ALTERADOS, then
// the scale model's columns before the change and after it (ANTERIOR_ and
// NOVO_, in DemoScaleColumns' order). The last change of each model leaves
// it as DemoScaleRows has it.
QString DemoHistoryColumns();
inline constexpr int DemoHistoryColumnCount = 7 + 2 * DemoScaleColumnCount;
QList<QVariantList> DemoHistoryRows();

// "?1, ?2, ..." or "$1, $2, ...": `count` numbered parameters after `mark`.
QString NumberedParameters(QChar mark, int count);

} // namespace suite
