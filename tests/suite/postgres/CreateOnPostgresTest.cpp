// Creating the suite's objects on a server, by the library and by
// orvek-suitedb as an operator runs it.

#include "PgTestDatabase.h"
#include "PostgresTestSupport.h"
#include "SuiteTestSupport.h"

#include "admin/PostgresConnection.h"
#include "admin/PostgresSuiteDatabase.h"
#include "admin/SuiteDatabaseError.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace suite::test {
namespace {

using CreateOnPostgresTest = PostgresSuiteTest;

// The row inserted first is the marker. A create that dropped and remade the tables before
// noticing the suite would leave balanca empty, and the last count would be 0 instead of 1.
TEST_F(CreateOnPostgresTest, RefusesADatabaseThatHoldsTheSuiteAndLeavesItAsItWas)
{
    ConnectEnabled(m_gerente)->Execute(
        QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'X')"));
    try {
        CreatePostgresSuiteDatabase(AdminUri(m_database));
        // FAIL returns from the test at once, so the count below runs only after a refusal was
        // caught.
        FAIL() << "a database with the suite's objects was accepted";
    } catch (const SuiteDatabaseError& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("already holds the suite's objects")))
            << error.Message().toStdString();
    }
    // ConnectEnabled presents the role password given at SetUp, so this line also fails if the
    // refused create had put another one in its place.
    EXPECT_EQ(ConnectEnabled(m_consulta)->Value(QStringLiteral("SELECT count(*) FROM orvek_pcp.balanca")).toInt(), 1);
}

// A plain TEST on a bare PgTestDatabase, since the fixture's database already holds the suite and
// would be refused for that reason instead.
TEST(CreateOnPostgres, RefusesAnUnusableRolePasswordAndLeavesTheDatabaseEmpty)
{
    const PgTestDatabase database;
    CreateOptions options;
    // The lower-case letters make it unusable; the message must name the characters that are
    // accepted.
    options.RolePassword = QStringLiteral("lowercase2024");
    try {
        CreatePostgresSuiteDatabase(AdminUri(database.Name()), options);
        FAIL() << "an unusable role password was accepted";
    } catch (const SuiteDatabaseError& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("upper-case letters (A-Z) and digits")))
            << error.Message().toStdString();
        // The message may end up on a screen or in a log, so it must not repeat the password.
        EXPECT_FALSE(error.Message().contains(options.RolePassword));
    }
    // Counting schemas catches a create that stopped halfway: a single orvek schema left behind
    // would give 1. Scalar's answer is compared as text.
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_namespace WHERE nspname LIKE 'orvek%'")),
              QStringLiteral("0"));
}

// The demo users are roles of the whole server, so this is the one test
// that makes them; it drops them again.
class DemoOnPostgresTest : public ::testing::Test {
protected:
    // Roles outlive the database they were made for, so a run that was cut short may have left
    // these two behind, and their names are fixed, unlike those from UniqueName.
    void SetUp() override { DropDemoRoles(); }
    void TearDown() override { DropDemoRoles(); }

    static void DropDemoRoles()
    {
        PostgresConnection(PgTestDatabase::ServerAdminConnectionString())
            .Execute(QStringLiteral("DROP ROLE IF EXISTS gerente, consulta"));
    }

    // Dropped after the roles: they own nothing in it, so they may go first.
    PgTestDatabase m_testDatabase;
    // Declared after m_testDatabase because members are initialised in that order, and the name is
    // read from it.
    const QString m_database = m_testDatabase.Name();
};

// Gives the first group of the first match, or an empty string when nothing matches, which is what
// the isEmpty checks rely on.
QString Captured(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern).match(text).captured(1);
}

TEST_F(DemoOnPostgresTest, TheCommandCreatesTheDemoWithLoginRolesAndShowsThePasswordsOnce)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A role password set in the environment of whoever starts the tests must not reach the
    // command.
    environment.remove(QStringLiteral("ORVEK_ROLE_PASSWORD"));
    process.setProcessEnvironment(environment);
    process.start(BuiltFile(QStringLiteral("orvek-suitedb")),
                  {QStringLiteral("create"), AdminUri(m_database), QStringLiteral("--demo")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    // The colon and blank before the group and the line break after it make the length exact: 28
    // or 30 characters do not match, and rolePassword stays empty.
    const QString rolePassword = Captured(out, QStringLiteral("ORVEK_USER .*: ([A-Z0-9]{29})\\n"));
    const QString gerente = Captured(out, QStringLiteral("GERENTE +password: (\\S+)"));
    const QString consulta = Captured(out, QStringLiteral("CONSULTA +password: (\\S+)"));
    ASSERT_FALSE(rolePassword.isEmpty()) << out.toStdString();
    ASSERT_FALSE(gerente.isEmpty()) << out.toStdString();

    // The demo users log in with their own passwords and have the demo's rights.
    PgSession manager(m_database, QStringLiteral("gerente"), gerente);
    ASSERT_TRUE(manager.Connected()) << manager.LoginError().toStdString();
    // Uses the password read from the output, so it proves that the one shown is the one the
    // server checks.
    manager.Execute(QStringLiteral("SELECT orvek.orvek_set_role('ORVEK_USER', $1)"), {rolePassword});
    EXPECT_EQ(manager
                  .Value(QStringLiteral("SELECT string_agg(id_balanca || ' ' || nome_modelo_balanca, ';' ORDER BY 1) "
                                        "FROM orvek_pcp.balanca"))
                  .toString(),
              QStringLiteral("1 TRU-TEST XR5000;2 BALANÇA CONVENCIONAL;3 PRIX TOLEDO PRT1"));
    // The demo's three models take the numbers 1 to 3, so the sequence must go on at 4; starting
    // at 1 would collide with them.
    EXPECT_EQ(manager.Value(QStringLiteral("SELECT orvek.orvek_nextval('orvek_pcp.sq_balanca')")).toInt(), 4);
    EXPECT_EQ(
        manager.Value(QStringLiteral("SELECT count(*) FROM orvek_fis.empresa WHERE logotipo IS NOT NULL")).toInt(), 1);
    // The demo's accounting rule is in force.
    EXPECT_TRUE(manager
                    .Error(QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) "
                                          "VALUES (10, 'CONTABIL')"))
                    .contains(QLatin1String("CTB_ONLINE")));
    // This session never enables the module's role; the two functions answer on a plain
    // connection.
    PgSession reader(m_database, QStringLiteral("consulta"), consulta);
    ASSERT_TRUE(reader.Connected()) << reader.LoginError().toStdString();
    EXPECT_EQ(
        reader
            .Value(QStringLiteral("SELECT orvek.pkg_orvek__get_no_update() || ' ' || orvek.pkg_orvek__get_no_delete()"))
            .toString(),
        QStringLiteral("1 1"));

    // A second run is refused and changes nothing.
    QProcess again;
    again.setProcessEnvironment(environment);
    again.start(BuiltFile(QStringLiteral("orvek-suitedb")),
                {QStringLiteral("create"), AdminUri(m_database), QStringLiteral("--demo")});
    ASSERT_TRUE(again.waitForFinished(60000));
    EXPECT_EQ(again.exitCode(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(again.readAllStandardError()).contains(QLatin1String("already holds the suite's objects")));
    // Nothing on standard output means the refused run showed no passwords that would not work.
    EXPECT_TRUE(QString::fromUtf8(again.readAllStandardOutput()).isEmpty());
}

} // namespace
} // namespace suite::test
