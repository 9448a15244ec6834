#include "PesquisasDemo.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "ui/Application.h"
#include "ui/Guard.h"
#include "ui/MessageDlg.h"

namespace pesquisas_demo {

namespace {

QString Shown(const QVariant& value) { return value.isNull() ? QStringLiteral("(nulo)") : value.toString(); }

void Answer(const QString& dialog, const QString& text) { ui::ShowMessage(dialog + QStringLiteral("\n\n") + text); }

void ColumnSearch()
{
    F_PesquisaGlobal->Query->SetSQL(
        QStringList{QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA, PROTOCOLO_CAPTURA_PESO"),
                    QStringLiteral("  FROM ORVEK_PCP.BALANCA"),
                    QStringLiteral(" WHERE UPPER(NOME_MODELO_BALANCA) LIKE :WordSearch")});
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant value = F_PesquisaGlobal->Open();
    if (value.isNull())
        return Answer(QStringLiteral("Pesquisa por coluna"), QStringLiteral("Nada foi escolhido."));
    QStringList lines{QStringLiteral("Valor: ") + Shown(value)};
    for (int i = 1; i <= F_PesquisaGlobal->Results.size(); ++i)
        lines << QStringLiteral("GetResults(%1): %2").arg(i).arg(Shown(F_PesquisaGlobal->GetResults(i)));
    Answer(QStringLiteral("Pesquisa por coluna"), lines.join(QLatin1Char('\n')));
}

void WordSearch()
{
    const QVariant value = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA"), 1, 2, 1, pgWordSearch);
    Answer(QStringLiteral("Pesquisa por palavra (empresas)"), QStringLiteral("Valor: ") + Shown(value));
}

void FullWordSearch()
{
    const QVariant value = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT ROWID, ID_BALANCA, NOME_MODELO_BALANCA, CARACTER_INICIO, CARACTER_FIM FROM ORVEK_PCP.BALANCA"),
        2, 3, 1, pgWordSearch, QStringLiteral("NOME_MODELO_BALANCA"));
    Answer(QStringLiteral("Pesquisa por palavra (modelos de balança)"), QStringLiteral("Valor: ") + Shown(value));
}

// A scale model counts as active here when it uses the indicator's
// stability mark; the demo data has no activity flag of its own.
QString ModelsWithActivity(bool markColumn)
{
    return (markColumn ? QStringLiteral("SELECT 0 AS SEL, ") : QStringLiteral("SELECT ")) +
           QStringLiteral("ID_BALANCA, NOME_MODELO_BALANCA, "
                          "DECODE(UTILIZA_ESTABILIZACAO_BALANCA, 1, 1, 0) AS ATIVO FROM ORVEK_PCP.BALANCA");
}

void MultiSelect(bool multiple)
{
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = ModelsWithActivity(multiple);
    p.ResultField = 1;
    p.DefaultField = 2;
    p.utilizaMultiplasSelecao = multiple;
    const std::optional<QStringList> keys = F_PesquisaGlobal5Report->Open();
    const QString dialog = multiple ? QStringLiteral("Seleção múltipla") : QStringLiteral("Seleção simples");
    if (!keys)
        return Answer(dialog, QStringLiteral("Nenhuma lista (cancelada)."));
    Answer(dialog, QStringLiteral("Chaves (%1): %2").arg(keys->size()).arg(keys->join(QStringLiteral(", "))));
}

} // namespace

void Run(std::uint8_t entry)
{
    ui::Guarded(ui::Application(), [entry] {
        switch (static_cast<Entry>(entry)) {
        case Entry::ColumnSearch: return ColumnSearch();
        case Entry::WordSearch: return WordSearch();
        case Entry::FullWordSearch: return FullWordSearch();
        case Entry::MultipleSelection: return MultiSelect(true);
        case Entry::SingleSelection: return MultiSelect(false);
        }
        throw db::Exception(QStringLiteral("Pesquisa de demonstração %1 desconhecida.").arg(entry));
    });
}

} // namespace pesquisas_demo
