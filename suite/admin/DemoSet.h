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

} // namespace suite
