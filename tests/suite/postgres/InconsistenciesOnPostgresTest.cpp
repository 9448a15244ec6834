// ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL on the server: what the online
// accounting recorded outlives the rollback of the save it refused, as
// Oracle's package state does, and belongs to its connection only.

#include "PostgresTestSupport.h"

#include "PostgresSql.h"

namespace suite::test {
namespace {

using InconsistenciesOnPostgresTest = PostgresSuiteTest;

// string_agg over no rows gives NULL, not an empty string, so the tests ask isNull for "nothing
// recorded". The coalesce keeps records without a company, which would otherwise drop out of the
// list.
const QString ListInconsistencies = QStringLiteral(
    "SELECT string_agg(coalesce(codigo_empresa::text, '-') || '/' || chave || '/' || documento, ';' ORDER BY chave, descricao_erro) "
    "FROM orvek_fis.inconsistencia_contabilizacao");

// Two sessions of the same user, so any difference between them comes from the connection and not
// from the login.
TEST_F(InconsistenciesOnPostgresTest, TheDemoRuleRecordsSurviveTheRollbackOfTheRefusedSave)
{
    RunAsOwner(QString::fromUtf8(sql::PostgresDemoRule));
    const auto session = ConnectEnabled(m_gerente);
    const auto other = ConnectEnabled(m_gerente);
    // The company set here is the 1 that begins each record in the list below.
    session->Execute(QStringLiteral("SELECT orvek.pkg_orvek__set_empresa(1)"));

    session->Execute(QStringLiteral("BEGIN"));
    const QString refused = session->Error(
        QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (7, 'CONTABIL TESTE')"));
    EXPECT_EQ(refused, QStringLiteral("ORA-20001: CTB_ONLINE: a contabilização on-line recusou a gravação do modelo de "
                                      "balança 7: 3 inconsistência(s)."));
    // After the refused INSERT the server takes no further statement in this transaction until it
    // is ended.
    session->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(other->Value(QStringLiteral("SELECT count(*) FROM orvek_pcp.balanca")).toInt(), 0);

    session->Execute(QStringLiteral("SELECT orvek_fis.pkg_inconsistencia_contabil__grava_inconsistencia()"));
    // Three records, as the refusal counted. They look alike because the list shows company, key
    // and document but not the description.
    EXPECT_EQ(session->Value(ListInconsistencies).toString(), QStringLiteral("1/7/MODELO 7;1/7/MODELO 7;1/7/MODELO 7"));
    other->Execute(QStringLiteral("SELECT orvek_fis.pkg_inconsistencia_contabil__grava_inconsistencia()"));
    // Although the first session has just written its records to the table, this one sees none.
    EXPECT_TRUE(other->Value(ListInconsistencies).isNull());

    // Read, then emptied and forgotten, as the module does.
    session->Execute(QStringLiteral("SELECT orvek_fis.pkg_inconsistencia_contabil__zera_inconsistencia()"));
    session->Execute(QStringLiteral("DELETE FROM orvek_fis.inconsistencia_contabilizacao"));
    session->Execute(QStringLiteral("SELECT orvek_fis.pkg_inconsistencia_contabil__grava_inconsistencia()"));
    // Writing again after the reset adds nothing, so the records held for the connection are gone,
    // not just the table's rows.
    EXPECT_TRUE(session->Value(ListInconsistencies).isNull());
    // A name outside the rule saves.
    EXPECT_EQ(session->Error(QStringLiteral(
                  "INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (8, 'BALANCA CONTABIL')")),
              QString());
}

// Each refused call ends its own transaction, yet the numbering continues: 2 records, then 1 more,
// give 1 to 3.
TEST_F(InconsistenciesOnPostgresTest, TheSimulationNumbersItsInconsistenciesAcrossCalls)
{
    const auto session = Connect(m_consulta);
    const QString simulate = QStringLiteral("SELECT orvek_fis.pkg_inconsistencia_contabil__simula_ctb_online($1)");
    EXPECT_EQ(session->Error(simulate, {2}),
              QStringLiteral("ORA-20001: CTB_ONLINE: a contabilização on-line encontrou 2 inconsistência(s)."));
    EXPECT_TRUE(session->Error(simulate, {1}).contains(QLatin1String("CTB_ONLINE")));
    // A negative number, a fraction and 10001 are refused as values, and they must record nothing,
    // or the list below would be longer than three.
    for (const QVariant bad : {QVariant(-1), QVariant(1.5), QVariant(10001)})
        EXPECT_TRUE(session->Error(simulate, {bad}).startsWith(QLatin1String("ORA-06502")))
            << bad.toString().toStdString();
    session->Execute(QStringLiteral("SELECT orvek_fis.pkg_inconsistencia_contabil__grava_inconsistencia()"));
    // The dash stands for the company, which this session never set.
    EXPECT_EQ(session->Value(ListInconsistencies).toString(),
              QStringLiteral("-/1/NF 000001;-/2/NF 000002;-/3/NF 000003"));
}

} // namespace
} // namespace suite::test
