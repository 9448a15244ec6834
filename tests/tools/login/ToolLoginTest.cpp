// orvek-sql and orvek-report log a suite user in as the host does, on the
// embedded file and on the server, and what they run meets the user's rights.

#include "DemoDatabase.h"
#include "DemoSuite.h"
#include "PdfText.h"
#include "TestEngine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace {

using test_engine::Engine;

// The exit code stays -1 unless the tool ended normally, so a run that hung or crashed matches
// neither an expected 0 nor an expected 1.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// A postgresql:// URI for a libpq connection string, as a plant names its
// server to the tools.
QString UriFor(const QString& connectionString)
{
    QUrlQuery query;
    QString database;
    PQconninfoOption* options = PQconninfoParse(connectionString.toUtf8().constData(), nullptr);
    // libpq returns its whole option table, ended by an entry with a null keyword, and an option
    // the string did not set has a null value. If the string cannot be parsed, options is null and
    // the loop is skipped.
    for (PQconninfoOption* option = options; option && option->keyword; ++option) {
        const QString keyword = QString::fromLatin1(option->keyword);
        if (!option->val)
            continue;
        if (keyword == QLatin1String("dbname"))
            database = QString::fromUtf8(option->val);
        else if (keyword == QLatin1String("host") || keyword == QLatin1String("port"))
            query.addQueryItem(keyword, QString::fromUtf8(option->val));
    }
    PQconninfoFree(options);
    // Both values go into one arg call, so a percent sign in the encoded query is not taken for a
    // place marker.
    return QStringLiteral("postgresql:///%1?%2").arg(database, query.toString(QUrl::FullyEncoded));
}

// Starts the real tools as child processes, with an environment built in SetUp, and checks their
// exit code, output and effect on the database. The engine is the test parameter.
class ToolLogin : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing directory.
        ASSERT_TRUE(config.isValid() && output.isValid());
        database = std::make_unique<demo_suite::DemoDatabase>(GetParam());
        environment = QProcessEnvironment::systemEnvironment();
        // The settings of the machine running the tests play no part.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("ORVEK_ROLE_PASSWORD"), database->RolePassword());
        // Without these two the tools have to manage with no X display and no platform chosen by
        // the test run, even for writing a PDF.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }

    // Runs a tool as a demo user, the password in ORVEK_PASSWORD.
    ToolRun Run(const QString& tool, const QString& demoLogin, const QStringList& arguments,
                const QString& databaseName = QString())
    {
        // The password goes into a copy, so one test can run tools as different users without one
        // user's password staying behind in the shared environment.
        QProcessEnvironment asUser = environment;
        asUser.insert(QStringLiteral("ORVEK_PASSWORD"), database->Password(demoLogin));
        QProcess process;
        process.setProcessEnvironment(asUser);
        // A tool that tried to read its input would get end of file at once instead of waiting
        // until the time-out.
        process.setStandardInputFile(QProcess::nullDevice());
        // The connection options come first and the caller's arguments last. An empty databaseName
        // means the demo database under its own name.
        process.start(QDir(qEnvironmentVariable("ORVEK_BIN_DIR")).filePath(tool),
                      QStringList{QStringLiteral("--database"),
                                  databaseName.isEmpty() ? database->ServerName() : databaseName,
                                  QStringLiteral("--user"), database->Login(demoLogin)} +
                          arguments);
        ToolRun run;
        // A crash counts as a failure just like a time-out of 60 seconds. The failure is recorded
        // here, and the caller gets a ToolRun with exit code -1.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << tool.toStdString() << " did not finish: " << process.errorString().toStdString();
            return run;
        }
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    ToolRun Sql(const QString& demoLogin, const QString& statement)
    {
        return Run(QStringLiteral("orvek-sql"), demoLogin, {statement});
    }

    // The model names, read through a connection of the test's own.
    QString Names() const
    {
        // One string shows both kinds of change: the name that sorts last and the number of rows.
        // After Rename it is "ZZ/3", because ZZ sorts after the other names; a deleted row lowers
        // the count.
        const db::HDBIDB reader = database->OpenAsHost(demo_suite::FullUser);
        const QString names = demo_suite::Scalar(
            reader, QStringLiteral("SELECT MAX(NOME_MODELO_BALANCA) || '/' || COUNT(*) FROM ORVEK_PCP.BALANCA"));
        db::Session().CloseConnection(reader);
        return names;
    }

    QTemporaryDir config;
    QTemporaryDir output;
    // A pointer because the database depends on the test parameter and is built only in SetUp,
    // after the directories are checked.
    std::unique_ptr<demo_suite::DemoDatabase> database;
    QProcessEnvironment environment;
};

const QString Rename = QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET NOME_MODELO_BALANCA = 'ZZ' WHERE ID_BALANCA = 1");
// DELETE without FROM is Oracle's form, which neither SQLite nor PostgreSQL accepts as it stands,
// so this statement also shows that the tool takes Oracle SQL on both engines.
const QString Remove = QStringLiteral("DELETE ORVEK_PCP.BALANCA WHERE ID_BALANCA = 1");

TEST_P(ToolLogin, ManagerReadsListsAndChangesThroughBothTools)
{
    // The output is a line with the column name, here the alias N, followed by a line for the row.
    const ToolRun count = Sql(demo_suite::FullUser, QStringLiteral("SELECT COUNT(*) N FROM ORVEK_PCP.BALANCA"));
    EXPECT_EQ(count.exitCode, 0) << count.err.toStdString();
    EXPECT_EQ(count.out, QStringLiteral("N\n3\n"));

    const QString pdf = output.filePath(QStringLiteral("modelos.pdf"));
    // The server named as a plant names it, a URI; the file by its path.
    const QString name = GetParam() == Engine::PostgreSQL ? UriFor(database->ServerName()) : QString();
    const ToolRun report = Run(QStringLiteral("orvek-report"), demo_suite::FullUser,
                               {QStringLiteral("--title"), QStringLiteral("Modelos"), QStringLiteral("--output"), pdf,
                                QStringLiteral("SELECT NOME_MODELO_BALANCA FROM ORVEK_PCP.BALANCA ORDER BY 1")},
                               name);
    // Fatal, as is the page count below: without a report there is no PDF to read, and pages[0]
    // needs a page to exist.
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    const QStringList pages = uitest::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("PRIX TOLEDO PRT1"))) << pages[0].toStdString();

    // Both statements act on row 1, so the rename has to come first. Deleting the row then takes
    // ZZ away again, which leaves two rows and PRIX TOLEDO PRT1 as the last name.
    const ToolRun rename = Sql(demo_suite::FullUser, Rename);
    EXPECT_EQ(rename.exitCode, 0) << rename.err.toStdString();
    EXPECT_EQ(Names(), QStringLiteral("ZZ/3"));
    const ToolRun remove = Sql(demo_suite::FullUser, Remove);
    EXPECT_EQ(remove.exitCode, 0) << remove.err.toStdString();
    EXPECT_EQ(Names(), QStringLiteral("PRIX TOLEDO PRT1/2"));
}

TEST_P(ToolLogin, AViewersUpdateAndDeleteAreRefusedAndChangeNothing)
{
    // Read before the attempts, so the final comparison holds whatever rows the demo database
    // starts with.
    const QString before = Names();
    // Each statement is paired with the word the refusal must use for the missing right, so a
    // delete refused as an update would fail the test.
    for (const auto& [statement, right] : {std::pair{Rename, QStringLiteral("update")},
                                           std::pair{Remove, QStringLiteral("delete")}}) {
        const ToolRun run = Sql(demo_suite::LimitedUser, statement);
        EXPECT_EQ(run.exitCode, 1);
        // The message is matched in two pieces because the user's login, which differs between
        // databases, stands between them.
        EXPECT_TRUE(run.err.contains(QStringLiteral("ORA-01031: insufficient privileges: user ")) &&
                    run.err.contains(QStringLiteral("has no right to ") + right))
            << run.err.toStdString();
    }
    EXPECT_EQ(Names(), before);
}

// The name generator puts the engine at the end of each test name, as in
// Engines/ToolLogin.ManagerReadsListsAndChangesThroughBothTools/PostgreSQL, and CTest goes by that
// name to start the server.
INSTANTIATE_TEST_SUITE_P(Engines, ToolLogin, test_engine::BothEngines(), test_engine::EngineName);

// A wrong role password on a workstation is said with the setting to fix,
// wherever it came from; never the password itself.
class ToolLoginOnPostgreSQL : public ToolLogin {};

// Tries the same wrong password from two places in turn, the environment and the settings file.
// Each time the error has to name the place it came from.
TEST_P(ToolLoginOnPostgreSQL, AWrongRolePasswordNamesTheSettingToFix)
{
    const QString wrong = QStringLiteral("OUTRA123");
    environment.insert(QStringLiteral("ORVEK_ROLE_PASSWORD"), wrong);
    ToolRun run = Sql(demo_suite::FullUser, QStringLiteral("SELECT 1 FROM DUAL"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("ORVEK_ROLE_PASSWORD"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(wrong)) << run.err.toStdString();

    // Removed so that the settings file is the only place left that gives a role password.
    environment.remove(QStringLiteral("ORVEK_ROLE_PASSWORD"));
    // SetUp pointed XDG_CONFIG_HOME at this directory, so the tool looks for orvek/orvek.conf here
    // and not in the real user's settings.
    QDir(config.path()).mkpath(QStringLiteral("orvek"));
    QFile settings(QDir(config.path()).filePath(QStringLiteral("orvek/orvek.conf")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("ROLE PASSWORD=" + wrong.toUtf8() + "\n");
    // Closing writes out the buffered line before the tool opens the file.
    settings.close();
    settings.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    run = Sql(demo_suite::FullUser, QStringLiteral("SELECT 1 FROM DUAL"));
    EXPECT_EQ(run.exitCode, 1);
    // The message needs both the key and the full path, so that the reader knows which line of
    // which file to change.
    EXPECT_TRUE(run.err.contains(QStringLiteral("ROLE PASSWORD")) && run.err.contains(settings.fileName()))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(wrong)) << run.err.toStdString();
}

// A suite of its own, since ToolLogin is instantiated for both engines and this test is meant for
// PostgreSQL alone.
INSTANTIATE_TEST_SUITE_P(Server, ToolLoginOnPostgreSQL, ::testing::Values(Engine::PostgreSQL),
                         test_engine::EngineName);

} // namespace
