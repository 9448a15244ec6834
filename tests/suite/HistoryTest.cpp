// The scale models' history on the embedded file: what the triggers record
// for each change, in the change's own transaction, who may touch it, and
// orvek-suitedb's upgrade of a file made before the history existed.

#include "SuiteTestSupport.h"

#include "sqlite/SuiteSql.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSysInfo>

namespace suite::test {
namespace {

// The login is compared exactly, letter case included. ADD_FAILURE is used because FAIL returns
// from the function without a value and so can't stand in one that returns a QString. An unknown
// login therefore marks the test as failed and goes on with an empty password.
QString PasswordOf(const QString& login)
{
    for (const SuiteUser& user : SharedDemoDatabase().DemoUsers)
        if (user.Login == login)
            return user.Password;
    ADD_FAILURE() << "no demo user " << login.toStdString();
    return {};
}

// The login belongs to the connection it runs on, and the history takes its user name from there.
// Call it before the changes whose lines are to carry that name.
void LogIn(SuiteConnection& connection, const QString& login)
{
    connection.Execute(QStringLiteral("SELECT ORVEK_LOGIN(?1, ?2)"), {login, PasswordOf(login)});
}

// One model's lines, oldest first, each "operation user changed-columns
// name-before>name-after size-before>size-after" ("-" for null).
QString Lines(SuiteConnection& reader, int model)
{
    // Each nullable column goes through coalesce because || with a NULL gives NULL, and
    // group_concat skips NULLs, so the whole line would silently vanish. The inner ORDER BY sets
    // the order of the joined lines. An insert of 'NOVA' with no size ends in "->NOVA ->-":
    // nothing before and NOVA after, then nothing on either side. A model without lines gives an
    // empty string.
    return reader
        .Value(QStringLiteral(
                   "SELECT group_concat(OPERACAO || ' ' || USUARIO || ' ' || coalesce(CAMPOS_ALTERADOS, '-') || ' ' || "
                   "coalesce(ANTERIOR_NOME_MODELO_BALANCA, '-') || '>' || coalesce(NOVO_NOME_MODELO_BALANCA, '-') || "
                   "' ' || coalesce(ANTERIOR_TAMANHO_PESO, '-') || '>' || coalesce(NOVO_TAMANHO_PESO, '-'), ';') "
                   "FROM (SELECT * FROM ORVEK_PCP__BALANCA_HISTORICO WHERE ID_BALANCA = ?1 ORDER BY ID_HISTORICO)"),
               {model})
        .toString();
}

using HistoryTest = DemoDatabaseTest;

TEST_F(HistoryTest, EachChangeIsRecordedWithWhoWhenWhereAndTheValuesBeforeAndAfter)
{
    const auto gerente = Connect();
    LogIn(*gerente, QStringLiteral("GERENTE"));
    // Taken from the engine in local time and in the same text form as MOMENTO. That form sorts by
    // time, so a text BETWEEN works, and since BETWEEN includes both ends, changes made within a
    // single second still count.
    const QString before = m_db->Value(QStringLiteral("SELECT datetime('now', 'localtime')")).toString();
    // TAMANHO_PESO is left out and stays null, so the line for the insert must name just the three
    // columns given a value.
    gerente->Execute(QStringLiteral(
        "INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA) VALUES (10, 'NOVA', 'G')"));
    // Two columns change here, so both must be named in one line. The update after it sends the
    // same name and 6.0 for 6: the comparison has to be by value, or the different number form
    // would count as a change.
    gerente->Execute(QStringLiteral(
        "UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = 'OUTRA', TAMANHO_PESO = 6 WHERE ID_BALANCA = 10"));
    // Saved as it was: nothing changed, nothing to record.
    gerente->Execute(QStringLiteral("UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = 'OUTRA', TAMANHO_PESO = 6.0 "
                                    "WHERE ID_BALANCA = 10"));
    // A delete records the values lost, so its line names the columns that held one, TAMANHO_PESO
    // now among them, with "-" on the after side.
    gerente->Execute(QStringLiteral("DELETE FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA = 10"));
    const QString after = m_db->Value(QStringLiteral("SELECT datetime('now', 'localtime')")).toString();

    // Read on another connection, the owner's.
    EXPECT_EQ(Lines(*m_db, 10),
              QStringLiteral("I GERENTE ID_BALANCA,NOME_MODELO_BALANCA,ROTINA ->NOVA ->-;"
                             "A GERENTE NOME_MODELO_BALANCA,TAMANHO_PESO NOVA>OUTRA ->6;"
                             "E GERENTE ID_BALANCA,NOME_MODELO_BALANCA,ROTINA,TAMANHO_PESO OUTRA>- 6>-"));
    // Four statements ran but three lines are expected, since the update that changed nothing
    // leaves none. The time window and the host name are part of the condition, so a line with a
    // wrong MOMENTO or ESTACAO lowers the count.
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT count(*) FROM ORVEK_PCP__BALANCA_HISTORICO WHERE ID_BALANCA = 10 "
                                         "AND MOMENTO BETWEEN ?1 AND ?2 AND ESTACAO = ?3"),
                          {before, after, QSysInfo::machineHostName()})
                  .toInt(),
              3);
    // Every column before and after, typed as the table has them.
    EXPECT_EQ(Typed(m_db->Value(QStringLiteral("SELECT NOVO_TAMANHO_PESO FROM ORVEK_PCP__BALANCA_HISTORICO "
                                               "WHERE ID_BALANCA = 10 AND OPERACAO = 'A'"))),
              QStringLiteral("int:6"));
}

// The lines are written by triggers inside the user's transaction, so they must share its fate.
TEST_F(HistoryTest, ARolledBackChangeLeavesNoLine)
{
    const auto gerente = Connect();
    LogIn(*gerente, QStringLiteral("GERENTE"));
    // Kept for comparison instead of expecting no lines, so the test doesn't depend on what model
    // 1 already has.
    const QString linesBefore = Lines(*m_db, 1);
    // Without an explicit transaction the update would commit by itself and leave nothing to roll
    // back.
    gerente->Execute(QStringLiteral("BEGIN"));
    gerente->Execute(QStringLiteral("UPDATE ORVEK_PCP__BALANCA SET TAMANHO_PESO = 9 WHERE ID_BALANCA = 1"));
    EXPECT_NE(Lines(*gerente, 1), linesBefore); // written with the change...
    gerente->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Lines(*m_db, 1), linesBefore); // ...and gone with it
    EXPECT_EQ(Lines(*gerente, 1), linesBefore);
}

TEST_F(HistoryTest, ALoggedInUserReadsTheHistoryButNeitherChangesNorDeletesIt)
{
    // A user without the right to insert still leaves a line for a change
    // the user may make.
    m_db->Execute(QStringLiteral("UPDATE ORVEK__USUARIO SET NO_INSERT = 1 WHERE LOGIN = 'GERENTE'"));
    // Logged in after NO_INSERT was set, so the session works under the reduced right. The
    // trigger's own insert into the history must not be refused for lack of it, or a permitted
    // update would fail.
    const auto gerente = Connect();
    LogIn(*gerente, QStringLiteral("GERENTE"));
    // An empty error text means that the statement succeeded.
    EXPECT_EQ(gerente->Error(QStringLiteral("UPDATE ORVEK_PCP__BALANCA SET TAMANHO_PESO = 9 WHERE ID_BALANCA = 1")),
              QString());
    // Only the end is compared, because the model may have earlier lines. The unchanged name is
    // recorded on both sides, while the changed columns list just TAMANHO_PESO, going from null to
    // 9.
    EXPECT_TRUE(Lines(*m_db, 1).endsWith(QStringLiteral("A GERENTE TAMANHO_PESO TRU-TEST XR5000>TRU-TEST XR5000 ->9")))
        << Lines(*m_db, 1).toStdString();

    const QString count = QStringLiteral("SELECT count(*) FROM ORVEK_PCP__BALANCA_HISTORICO");
    // Counted after the update above, so that its line is included in what must survive the
    // attempts below.
    const int lines = m_db->Value(count).toInt();
    // One login that has just made a change and one other: the history is closed to both, whatever
    // they may do to the models.
    for (const QString& login : {QStringLiteral("GERENTE"), QStringLiteral("CONSULTA")}) {
        const auto user = Connect();
        LogIn(*user, login);
        // Reading is allowed, and an equal count shows that the user sees the full history and not
        // just their own lines.
        EXPECT_EQ(user->Value(count).toInt(), lines);
        // Neither statement has a WHERE, so if one were let through it would touch every line and
        // show in the checks after the loop.
        for (const char* change : {"UPDATE ORVEK_PCP__BALANCA_HISTORICO SET USUARIO = 'OUTRO'",
                                   "DELETE FROM ORVEK_PCP__BALANCA_HISTORICO"}) {
            SCOPED_TRACE(change);
            EXPECT_EQ(user->Error(QString::fromLatin1(change)),
                      QStringLiteral("ORA-01031: insufficient privileges: the history of changes is read only"));
        }
    }
    // The count reveals a delete. An update would leave it unchanged, so the next check looks for
    // the name it would have written.
    EXPECT_EQ(m_db->Value(count).toInt(), lines);
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT count(*) FROM ORVEK_PCP__BALANCA_HISTORICO WHERE USUARIO = 'OUTRO'"))
                  .toInt(),
              0);
}

// A file as the suite made them before the history: the base scripts
// only, with a scale model in it.
QString FileBeforeTheHistory(const QTemporaryDir& folder)
{
    // The file lives in the caller's temporary folder, which has to outlive every use of the
    // returned path.
    const QString path = folder.filePath(QStringLiteral("old.db"));
    // Opened with plain SQLite instead of SuiteConnection, so the file receives just the scripts
    // run here.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // The order matters: the schema script creates the table that the last statement inserts into.
    // Model 7 gives the upgrade something to preserve.
    for (const char* script : {sql::Schema, sql::ErrorMessages,
                               "INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (7, 'ANTIGA')"})
        EXPECT_EQ(sqlite3_exec(db, script, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closed before the path is returned, so the upgrade, which runs in another process, meets no
    // handle left open here.
    sqlite3_close(db);
    return path;
}

// Runs the real tool as its own process. Standard output comes first in the result and standard
// error after it, so a caller can look for a message without knowing which stream carried it. A
// run longer than 60 seconds is recorded as a failure but doesn't end the function.
QString Upgrade(const QString& path, int* exitCode)
{
    QProcess process;
    process.start(BuiltFile(QStringLiteral("orvek-suitedb")), {QStringLiteral("upgrade"), path});
    EXPECT_TRUE(process.waitForFinished(60000));
    *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The history's and the versions' objects as SQLite keeps their text.
QString HistoryObjects(SuiteConnection& db)
{
    // Sorted by name, so two files match even if their objects were created in a different order.
    // The SQL text is compared as stored, which makes a difference in spacing count too. Objects
    // without SQL text, such as automatic indexes, drop out because the joined value is NULL.
    return db
        .Value(
            QStringLiteral("SELECT group_concat(name || ': ' || sql, char(10)) FROM (SELECT name, sql FROM "
                           "main.sqlite_schema WHERE name LIKE '%HISTORICO%' OR name LIKE '%VERSAO%' ORDER BY name)"))
        .toString();
}

// A plain TEST, because it works on an old file of its own and not on the fixture's database.
TEST(HistoryUpgradeTest, UpgradingAFileMadeBeforeTheHistoryAddsItOnceAndKeepsEverything)
{
    // Declared before the connections so that it is destroyed after them, and the files are closed
    // by the time the folder is removed.
    QTemporaryDir folder;
    const QString path = FileBeforeTheHistory(folder);
    // Starts at -1 so that a value never written can't pass for the success code 0.
    int exitCode = -1;

    // The old file carries no version record, so the tool first takes it as version 1 and then
    // moves it to version 2. Both steps must be reported.
    const QString first = Upgrade(path, &exitCode);
    EXPECT_EQ(exitCode, 0) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("taken as version 1"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("from schema version 1 to 2"))) << first.toStdString();

    SuiteConnection db(path);
    const QString versions = QStringLiteral("SELECT group_concat(VERSAO || ' ' || DESCRICAO, ';') FROM "
                                            "(SELECT * FROM ORVEK__VERSAO_ESQUEMA ORDER BY VERSAO)");
    EXPECT_EQ(db.Value(versions).toString(),
              QStringLiteral("1 Objetos do conjunto;2 Histórico dos modelos de balança"));
    // The times at which the versions were applied are kept to show later that the second run
    // didn't record them again.
    const QString recordedAt =
        db.Value(QStringLiteral("SELECT group_concat(APLICADA_EM) FROM ORVEK__VERSAO_ESQUEMA")).toString();
    // The version is held in two places, the table and SQLite's own user_version, and they have to
    // agree.
    EXPECT_EQ(db.Value(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    EXPECT_EQ(
        db.Value(QStringLiteral("SELECT NOME_MODELO_BALANCA FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA = 7")).toString(),
        QStringLiteral("ANTIGA"));

    // Run while db is still open on the same file. It must succeed with code 0 too, since
    // repeating an upgrade is not an error.
    const QString second = Upgrade(path, &exitCode);
    EXPECT_EQ(exitCode, 0) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("up to date at schema version 2; nothing was changed")))
        << second.toStdString();
    EXPECT_EQ(db.Value(versions).toString(),
              QStringLiteral("1 Objetos do conjunto;2 Histórico dos modelos de balança"));
    EXPECT_EQ(db.Value(QStringLiteral("SELECT group_concat(APLICADA_EM) FROM ORVEK__VERSAO_ESQUEMA")).toString(),
              recordedAt);

    // A connection opened after the upgrade keeps the history.
    SuiteConnection later(path);
    // No one is logged in on this connection, and the trigger must record the change all the same.
    later.Execute(QStringLiteral("UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = 'NOVA' WHERE ID_BALANCA = 7"));
    // section from field 2 drops the first two words, the operation and the user, because the user
    // is not what this check is about. What remains is the changed column, the name before and
    // after, and the size, null on both sides.
    EXPECT_EQ(Lines(later, 7).section(QLatin1Char(' '), 2), QStringLiteral("NOME_MODELO_BALANCA ANTIGA>NOVA ->-"));

    // The upgraded file holds what a new one is created with.
    SuiteConnection created(SharedDemoDatabase().Path);
    // Comparing the stored SQL keeps the upgrade script and the creation script in step: a change
    // to a history object made in just one of them fails here.
    EXPECT_EQ(HistoryObjects(db), HistoryObjects(created));
    EXPECT_EQ(created.Value(versions).toString(), db.Value(versions).toString());
}

TEST(HistoryUpgradeTest, AFileThatHoldsNoSuiteIsRefusedAndLeftAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("other.db"));
    sqlite3* db = nullptr;
    // ASSERT, since nothing below makes sense without an open database.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // A single unrelated table makes this a valid SQLite file that isn't the suite's, and gives a
    // known count of one object.
    sqlite3_exec(db, "CREATE TABLE T (X)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    int exitCode = -1;
    const QString output = Upgrade(path, &exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(output.contains(QStringLiteral("holds no suite database; nothing was upgraded")))
        << output.toStdString();
    SuiteConnection check(path);
    // Still just T: neither the refused upgrade nor opening the file through SuiteConnection may
    // add objects to it.
    EXPECT_EQ(check.Value(QStringLiteral("SELECT count(*) FROM sqlite_schema")).toInt(), 1);
}

} // namespace
} // namespace suite::test
