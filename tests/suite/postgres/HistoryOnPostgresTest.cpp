// The scale models' history on the server: what the trigger records for
// each change, in the change's own transaction; that users read it but no
// user changes it, from any client; and orvek-suitedb's upgrade of a
// database made before the history existed.

#include "PostgresTestSupport.h"
#include "SuiteTestSupport.h"

#include "admin/PostgresSuiteDatabase.h"

namespace suite::test {
namespace {

// Adds one reader to the common fixture, so that each test can compare a model's whole history as
// a single string.
class HistoryOnPostgresTest : public PostgresSuiteTest {
protected:
    // One model's lines, oldest first, each "operation user workstation
    // changed-columns name-before>name-after size-before>size-after", read
    // by the owner on a connection of its own.
    QString Lines(int model) const
    {
        // Joining with || gives NULL as soon as one part is NULL, and string_agg skips NULLs, so a
        // line with an empty name or size would vanish without the inner coalesce calls. A new
        // model NOVA without a size reads "->NOVA ->-": nothing before, NOVA after, and no size on
        // either side. The outer coalesce turns a model without lines into an empty string.
        return ConnectAdmin()
            ->Value(QStringLiteral(
                        "SELECT coalesce(string_agg(operacao || ' ' || usuario || ' ' || estacao || ' ' || "
                        "coalesce(campos_alterados, '-') || ' ' || coalesce(anterior_nome_modelo_balanca, '-') || "
                        "'>' || coalesce(novo_nome_modelo_balanca, '-') || ' ' || "
                        "coalesce(anterior_tamanho_peso::text, '-') || '>' || coalesce(novo_tamanho_peso::text, '-'), "
                        "';' ORDER BY id_historico), '') FROM orvek_pcp.balanca_historico WHERE id_balanca = $1"),
                    {model})
            .toString();
    }
};

// Four statements change or save the model but three lines are expected, I, A and E, because the
// second UPDATE writes the values already there.
TEST_F(HistoryOnPostgresTest, EachChangeIsRecordedWithTheLoginRoleTheMomentAndTheValuesBeforeAndAfter)
{
    const auto gerente = ConnectEnabled(m_gerente);
    // The workstation expected in each line is the part after the @, here BALANCA-07.
    gerente->Execute(QStringLiteral("SET application_name = 'orvek@BALANCA-07'"));
    // Both bounds come from the server and from the session that makes the changes, so neither the
    // test machine's clock nor another time zone plays a part. They are cut to whole seconds, so
    // the comparison below counts on momento being no finer: 12:00:05.4 would fall after an upper
    // bound of 12:00:05.
    const QString before = gerente->Value(QStringLiteral("SELECT date_trunc('second', localtimestamp)::text")).toString();
    gerente->Execute(QStringLiteral(
        "INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES (10, 'NOVA', 'G')"));
    // Sets the size for the first time, so the line shows it as "->6". ROTINA keeps its value and
    // must not be listed among the changed columns.
    gerente->Execute(QStringLiteral(
        "UPDATE orvek_pcp.balanca SET nome_modelo_balanca = 'OUTRA', tamanho_peso = 6 WHERE id_balanca = 10"));
    // Saved as it was: nothing changed, nothing to record.
    gerente->Execute(QStringLiteral(
        "UPDATE orvek_pcp.balanca SET nome_modelo_balanca = 'OUTRA', tamanho_peso = 6 WHERE id_balanca = 10"));
    // For a deletion the line names each column that held a value, and the new side is empty:
    // "OUTRA>-" and "6>-".
    gerente->Execute(QStringLiteral("DELETE FROM orvek_pcp.balanca WHERE id_balanca = 10"));
    const QString after = gerente->Value(QStringLiteral("SELECT date_trunc('second', localtimestamp)::text")).toString();

    // The history holds the user in upper case, while the server's role name is in lower case.
    const QString user = m_gerente.Role.toUpper();
    // One call of arg fills all three %1 places.
    EXPECT_EQ(Lines(10),
              QStringLiteral("I %1 BALANCA-07 ID_BALANCA,NOME_MODELO_BALANCA,ROTINA ->NOVA ->-;"
                             "A %1 BALANCA-07 NOME_MODELO_BALANCA,TAMANHO_PESO NOVA>OUTRA ->6;"
                             "E %1 BALANCA-07 ID_BALANCA,NOME_MODELO_BALANCA,ROTINA,TAMANHO_PESO OUTRA>- 6>-")
                  .arg(user));
    // The bounds travel as text, hence the casts to timestamp. BETWEEN includes both ends, so
    // changes made within the same second as a bound count.
    EXPECT_EQ(ConnectAdmin()
                  ->Value(QStringLiteral("SELECT count(*) FROM orvek_pcp.balanca_historico WHERE id_balanca = 10 "
                                         "AND momento BETWEEN $1::timestamp AND $2::timestamp"),
                          {before, after})
                  .toInt(),
              3);
}

TEST_F(HistoryOnPostgresTest, ARolledBackChangeLeavesNoLine)
{
    RunAsOwner(QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'X')"));
    // Already holds the line of the owner's INSERT, so the comparison at the end is not between
    // two empty strings.
    const QString linesBefore = Lines(1);
    const auto gerente = ConnectEnabled(m_gerente);
    gerente->Execute(QStringLiteral("BEGIN"));
    gerente->Execute(QStringLiteral("UPDATE orvek_pcp.balanca SET tamanho_peso = 9 WHERE id_balanca = 1"));
    // Inside the open transaction the line must exist. Without this check the test would also pass
    // if the trigger had recorded nothing at all.
    EXPECT_EQ(gerente
                  ->Value(QStringLiteral("SELECT count(*) FROM orvek_pcp.balanca_historico WHERE id_balanca = 1 "
                                         "AND operacao = 'A'"))
                  .toInt(),
              1);
    gerente->Execute(QStringLiteral("ROLLBACK"));
    // Lines reads on another connection and so sees what was committed, whatever the session
    // itself believes.
    EXPECT_EQ(Lines(1), linesBefore);
}

TEST_F(HistoryOnPostgresTest, UsersReadTheHistoryButNoneChangesIt)
{
    // The owner's INSERT is recorded as well; with the UPDATE below that makes the 2 lines counted
    // later.
    RunAsOwner(QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'X'); "
                              "UPDATE orvek.usuario SET no_insert = 1 WHERE login = '%1'")
                   .arg(m_gerente.Role.toUpper()));
    // A user without the right to insert still leaves a line for a change
    // the user may make.
    EXPECT_EQ(ConnectEnabled(m_gerente)->Error(
                  QStringLiteral("UPDATE orvek_pcp.balanca SET nome_modelo_balanca = 'Y' WHERE id_balanca = 1")),
              QString());
    const QString lines = Lines(1);
    // Fatal on purpose: if the change left no line, the refusals below would prove little. Only
    // the end is compared, as the user and workstation come earlier in the line.
    ASSERT_TRUE(lines.endsWith(QStringLiteral("NOME_MODELO_BALANCA X>Y ->-"))) << lines.toStdString();

    const QString count = QStringLiteral("SELECT count(*) FROM orvek_pcp.balanca_historico");
    EXPECT_EQ(ConnectEnabled(m_consulta)->Value(count).toInt(), 2);
    const QString changes[] = {
        QStringLiteral("UPDATE orvek_pcp.balanca_historico SET usuario = 'OUTRO'"),
        QStringLiteral("DELETE FROM orvek_pcp.balanca_historico"),
        QStringLiteral("TRUNCATE orvek_pcp.balanca_historico"),
        QStringLiteral("INSERT INTO orvek_pcp.balanca_historico (id_historico, id_balanca, operacao, momento) "
                       "VALUES (99, 1, 'E', localtimestamp)"),
    };
    // Both passes expect "permission denied", the server's refusal for missing table rights. The
    // module's role opens the history for reading, so it must be shown not to open it for writing
    // too.
    for (const bool enabled : {false, true}) {
        for (const QString& change : changes) {
            SCOPED_TRACE(change.toStdString() + (enabled ? " with the module's role" : " on a plain connection"));
            // A new connection for each statement, so that no role or failed state carries over
            // from the one before.
            const auto consulta = enabled ? ConnectEnabled(m_consulta) : Connect(m_consulta);
            EXPECT_TRUE(consulta->Error(change).contains(QStringLiteral("permission denied")))
                << consulta->Error(change).toStdString();
        }
    }
    // The refusals alone do not show that the table is untouched; the same text as before does.
    EXPECT_EQ(Lines(1), lines);
}

// Model 7 is inserted after the trigger was dropped, so it starts without a history, as a model
// from an older database would. The upgrade runs twice: the first run must add version 2, the
// second must find it and do nothing.
TEST_F(HistoryOnPostgresTest, UpgradingADatabaseMadeBeforeTheHistoryAddsItOnceAndKeepsEverything)
{
    // The suite's objects as they were before the history: the fixture's
    // database without the history's objects and the versions' table.
    RunAsOwner(QStringLiteral("DROP TRIGGER balanca_historico ON orvek_pcp.balanca; "
                              "DROP TABLE orvek_pcp.balanca_historico; "
                              "DROP SEQUENCE orvek_pcp.sq_balanca_historico; "
                              "DROP FUNCTION orvek_pcp.balanca_historico_gatilho(); "
                              "DROP FUNCTION orvek.estacao_sessao(); "
                              "DROP TABLE orvek.versao_esquema; "
                              "INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (7, 'ANTIGA')"));

    // With the versions' table gone the upgrade cannot read where the database stands. It reports
    // that as VersionsRecorded false and starts from version 1, leaving 2 as the one step to
    // apply.
    const UpgradeReport first = UpgradePostgresSuiteDatabase(AdminUri(m_database));
    EXPECT_FALSE(first.VersionsRecorded);
    EXPECT_EQ(first.FromVersion, 1);
    EXPECT_EQ(first.Applied, QList<int>{2});
    // The time of application is part of the text, so a second run that wrote the rows again would
    // show up as a difference even with the same numbers and descriptions.
    const QString versions =
        QStringLiteral("SELECT string_agg(versao || ' ' || descricao || ' ' || aplicada_em, ';' ORDER BY versao) "
                       "FROM orvek.versao_esquema");
    const QString recorded = ConnectAdmin()->Value(versions).toString();
    EXPECT_TRUE(recorded.startsWith(QStringLiteral("1 Objetos do conjunto"))) << recorded.toStdString();
    EXPECT_TRUE(recorded.contains(QStringLiteral(";2 Histórico dos modelos de balança"))) << recorded.toStdString();

    const UpgradeReport second = UpgradePostgresSuiteDatabase(AdminUri(m_database));
    EXPECT_TRUE(second.VersionsRecorded);
    EXPECT_TRUE(second.Applied.isEmpty());
    // Still reports the version the database is at, though nothing was applied.
    EXPECT_EQ(second.ToVersion, 2);
    EXPECT_EQ(ConnectAdmin()->Value(versions).toString(), recorded);

    // The model is still there, its changes are now recorded, and the
    // history is as closed to users as in a new database.
    ConnectEnabled(m_gerente)->Execute(
        QStringLiteral("UPDATE orvek_pcp.balanca SET nome_modelo_balanca = 'NOVA' WHERE id_balanca = 7"));
    EXPECT_TRUE(Lines(7).endsWith(QStringLiteral("NOME_MODELO_BALANCA ANTIGA>NOVA ->-"))) << Lines(7).toStdString();
    EXPECT_TRUE(ConnectEnabled(m_consulta)
                    ->Error(QStringLiteral("DELETE FROM orvek_pcp.balanca_historico"))
                    .contains(QStringLiteral("permission denied")));
    // The refusal on a plain connection comes with the first row a statement meets, so this check
    // needs the line that the UPDATE of model 7 has just left.
    EXPECT_TRUE(Connect(m_consulta)
                    ->Error(QStringLiteral("SELECT count(*) FROM orvek_pcp.balanca_historico"))
                    .contains(QStringLiteral("ORA-01031")));
}

} // namespace
} // namespace suite::test
