// orvek-suitedb run as an operator runs it.

#include "SuiteTestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace suite::test {
namespace {

struct CommandResult {
    int exitCode = -1;
    QString out;
    QString err;
};

class SuiteDbCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "suite_database_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication application(argc, argv);
        }
    }

    CommandResult Run(const QStringList& arguments, const QString& rolePassword = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("ORVEK_ROLE_PASSWORD"));
        if (!rolePassword.isEmpty())
            environment.insert(QStringLiteral("ORVEK_ROLE_PASSWORD"), rolePassword);
        process.setProcessEnvironment(environment);
        process.start(BuiltFile(QStringLiteral("orvek-suitedb")), arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    QString Path(const char* name) const { return m_folder.filePath(QLatin1String(name)); }

    QTemporaryDir m_folder;
};

QString Captured(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern).match(text).captured(1);
}

TEST_F(SuiteDbCommandTest, CreatesADemoDatabaseAndShowsItsPasswordsOnce)
{
    const CommandResult result = Run({QStringLiteral("create"), Path("plant.db"), QStringLiteral("--demo")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.isEmpty());

    const QString rolePassword = Captured(result.out, QStringLiteral("ORVEK_USER .*: ([A-Z0-9]{29})\\n"));
    const QString managerPassword = Captured(result.out, QStringLiteral("GERENTE +password: (\\S+)"));
    const QString viewerPassword = Captured(result.out, QStringLiteral("CONSULTA +password: (\\S+)"));
    ASSERT_FALSE(rolePassword.isEmpty()) << result.out.toStdString();
    ASSERT_FALSE(managerPassword.isEmpty()) << result.out.toStdString();
    ASSERT_FALSE(viewerPassword.isEmpty()) << result.out.toStdString();

    SuiteConnection db(Path("plant.db"));
    EXPECT_EQ(db.Error(QStringLiteral("SELECT ORVEK_SET_ROLE('ORVEK_USER', ?1)"), {rolePassword}), QString());
    EXPECT_EQ(db.Error(QStringLiteral("SELECT ORVEK_LOGIN('consulta', ?1)"), {viewerPassword}), QString());
    EXPECT_EQ(db.Error(QStringLiteral("SELECT ORVEK_LOGIN('gerente', ?1)"), {managerPassword}), QString());
    EXPECT_EQ(db.Value(QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP__BALANCA")).toInt(), 3);
}

TEST_F(SuiteDbCommandTest, LeavesAnExistingFileUntouchedAndSaysWhy)
{
    ASSERT_EQ(Run({QStringLiteral("create"), Path("plant.db")}).exitCode, 0);
    const auto fingerprint = [&] {
        QFile file(Path("plant.db"));
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    };
    const QByteArray before = fingerprint();

    const CommandResult again = Run({QStringLiteral("create"), Path("plant.db"), QStringLiteral("--demo")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("already exists"))) << again.err.toStdString();
    EXPECT_TRUE(again.out.isEmpty());
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(SuiteDbCommandTest, ANameThatIsNoUtf8IsRefusedAndNoFileIsCreated)
{
    // QProcess passes arguments as the locale encodes them: bytes that are
    // no UTF-8 go through a shell.
    QProcess process;
    process.setWorkingDirectory(m_folder.path());
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                              QStringLiteral("\"$0\" create \"$(printf 'plant\\377.db')\""),
                                              BuiltFile(QStringLiteral("orvek-suitedb"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("is not valid UTF-8"))) << err.toStdString();
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(SuiteDbCommandTest, NeverPrintsARolePasswordFromTheEnvironment)
{
    const QString fromEnvironment = QStringLiteral("OPERATORCHOSENPASSWORD");
    const CommandResult result = Run({QStringLiteral("create"), Path("plant.db")}, fromEnvironment);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_FALSE(result.out.contains(fromEnvironment));
    EXPECT_TRUE(result.out.contains(QStringLiteral("ORVEK_ROLE_PASSWORD")));
    SuiteConnection db(Path("plant.db"));
    EXPECT_EQ(db.Error(QStringLiteral("SELECT ORVEK_SET_ROLE('ORVEK_USER', ?1)"), {fromEnvironment}), QString());
}

TEST_F(SuiteDbCommandTest, RefusesARolePasswordTheWorkstationsCouldNotUseBeforeMakingAnything)
{
    for (const char* unusable : {"lowercase2024", "WITH SPACE", "ÇÃO123", "ABC-123", "ABC'123"}) {
        const QString rolePassword = QString::fromUtf8(unusable);
        const CommandResult result = Run({QStringLiteral("create"), Path("plant.db"), QStringLiteral("--demo")},
                                         rolePassword);
        EXPECT_EQ(result.exitCode, 1) << unusable;
        EXPECT_TRUE(result.err.contains(QStringLiteral("ORVEK_ROLE_PASSWORD")) &&
                    result.err.contains(QStringLiteral("upper-case letters (A-Z) and digits")))
            << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(rolePassword) || result.out.contains(rolePassword)) << unusable;
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList()) << unusable;
    }
}

TEST_F(SuiteDbCommandTest, RejectsWrongUsageOnStandardError)
{
    const QStringList wrongUsages[] = {
        {},
        {QStringLiteral("drop"), Path("plant.db")},
        {QStringLiteral("create")},
        {QStringLiteral("create"), Path("plant.db"), QStringLiteral("--sample")},
        {QStringLiteral("create"), Path("a.db"), Path("b.db")},
    };
    for (const QStringList& arguments : wrongUsages) {
        const CommandResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("Usage: orvek-suitedb create FILE [--demo]")));
        EXPECT_TRUE(result.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(Path("plant.db")));
}

TEST_F(SuiteDbCommandTest, ReportsAFolderThatDoesNotExist)
{
    const CommandResult result = Run({QStringLiteral("create"), Path("missing/plant.db")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("does not exist"))) << result.err.toStdString();
}

} // namespace
} // namespace suite::test
