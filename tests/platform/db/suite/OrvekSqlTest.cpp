// orvek-sql as a user runs it on a suite database: what it prints, what it
// refuses, and that a failure stops the statements after it.

#include "SuiteEngineFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <sqlite3.h>

namespace suite_engine {
namespace {

// Takes the folder from ORVEK_BIN_DIR and, when that is unset or empty, falls back to the folder
// of the running test binary. The /proc/self/exe link gives that folder, so the fallback needs
// Linux. canonicalFilePath follows the link to the real binary before its folder is taken.
QString OrvekSqlProgram()
{
    QString folder = qEnvironmentVariable("ORVEK_BIN_DIR");
    if (folder.isEmpty())
        folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    return QDir(folder).filePath(QStringLiteral("orvek-sql"));
}

// What one run of the tool left behind. exitCode stays -1 unless the process ended by itself, so a
// run that hung or crashed cannot pass for an expected 0, 1 or 2.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Each test gets its own copy of the demo database in a temporary folder, so updates made by the
// tool reach neither the shared demo file nor another test.
class OrvekSqlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test starts without its
        // folder and its copy.
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("suite.db"));
        ASSERT_TRUE(QFile::copy(DemoDatabase().Path, path));
    }

    // Runs orvek-sql with the arguments; ORVEK_PASSWORD set only when given.
    ToolRun RunTool(const QStringList& arguments, const QString& password = QString())
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A password inherited from the developer's shell would hide the case in which none is
        // given, so it is taken out first.
        environment.remove(QStringLiteral("ORVEK_PASSWORD"));
        // Null and empty differ here: QString() leaves the variable unset, while an empty but
        // non-null password would be set as an empty variable.
        if (!password.isNull())
            environment.insert(QStringLiteral("ORVEK_PASSWORD"), password);
        process.setProcessEnvironment(environment);
        // With the null device as input, a read from standard input ends at once instead of
        // waiting for a terminal.
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(OrvekSqlProgram(), arguments);
        ToolRun run;
        // Both a run longer than 60 seconds and a death by signal are reported here. The caller
        // then gets the default ToolRun, whose -1 makes its own exit code check fail as well.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "orvek-sql did not finish: " << process.errorString().toStdString();
            return run;
        }
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Runs the statements without a user or a password. Each one is an argument of its own after
    // the database path, which is how the tool tells them apart and can number them in its
    // messages.
    ToolRun RunOnDatabase(const QStringList& statements)
    {
        return RunTool(QStringList{QStringLiteral("--database"), path} + statements);
    }

    QTemporaryDir folder;
    QString path;
};

const QString ScaleNames =
    QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA, ROTINA FROM ORVEK_PCP.BALANCA ORDER BY ID_BALANCA");

TEST_F(OrvekSqlTest, PrintsAHeaderAndTabSeparatedRows)
{
    // The C++ escape puts a real tab into the second value. It must come out as a backslash and a
    // t, because a raw tab separates columns. NULL prints as an empty cell, so the row begins
    // directly with the separator.
    const ToolRun run = RunOnDatabase({ScaleNames, QStringLiteral("SELECT NULL VAZIO, 'a\tb' TAB FROM DUAL")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("ID_BALANCA\tNOME_MODELO_BALANCA\tROTINA\n"
                                      "1\tTRU-TEST XR5000\tG\n"
                                      "2\tBALANÇA CONVENCIONAL\tF\n"
                                      "3\tPRIX TOLEDO PRT1\tG\n"
                                      "VAZIO\tTAB\n"
                                      "\ta\\tb\n"));
    EXPECT_EQ(run.err, QString());
}

TEST_F(OrvekSqlTest, WritesNumbersForMachines)
{
    // Whatever the module's decimal comma: a point, no grouping, and a
    // whole number in its digits however many zeros it ends in.
    const ToolRun run = RunOnDatabase(
        {QStringLiteral("SELECT 2.5 MEIO, 1234567.25 GRANDE, -3 NEGATIVO, 1000000 MILHAO, -900000 NOVECENTOS, "
                        "0.0001 PEQUENO FROM DUAL")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A short number format would turn 1000000 into 1e+06, so the round values check that no
    // exponent appears, with and without a sign.
    EXPECT_EQ(run.out, QStringLiteral("MEIO\tGRANDE\tNEGATIVO\tMILHAO\tNOVECENTOS\tPEQUENO\n"
                                      "2.5\t1234567.25\t-3\t1000000\t-900000\t0.0001\n"));
}

TEST_F(OrvekSqlTest, EscapesEverySpecialByteOfACellAndKeepsTheRestWhole)
{
    const ToolRun run = RunOnDatabase({QStringLiteral(
        "SELECT 'x\\y' || char(9) || 'ção' || char(13) || char(10) || '\\' A, 1000001 B, -70 C, 0.1 D FROM DUAL")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Cell A holds x, a backslash, y, a tab, ção, carriage return, line feed and a last backslash.
    // Each backslash comes out doubled and each control character as a backslash and its letter,
    // while the two-byte letters of ção pass through unchanged.
    EXPECT_EQ(run.out, QStringLiteral("A\tB\tC\tD\nx\\\\y\\tção\\r\\n\\\\\t1000001\t-70\t0.1\n"));
}

TEST_F(OrvekSqlTest, PrintsNothingForAnUpdateAndKeepsIt)
{
    const ToolRun update =
        RunOnDatabase({QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET ROTINA = 'F' WHERE ID_BALANCA = 1")});
    EXPECT_EQ(update.exitCode, 0) << update.err.toStdString();
    EXPECT_EQ(update.out, QString());
    EXPECT_EQ(update.err, QString());
    // The second run is a new process with its own connection, so it can read F only if the first
    // run committed its update.
    EXPECT_EQ(RunOnDatabase({QStringLiteral("SELECT ROTINA FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = 1")}).out,
              QStringLiteral("ROTINA\nF\n"));
}

TEST_F(OrvekSqlTest, AFailingStatementUndoesTheRunOrKeepsWhatWasCommittedOneAtATime)
{
    // The middle statement fails on a missing table. Its repeated spaces and its condition are
    // there for the message, which must show it with single spaces and cut after WHERE.
    const QStringList statements = {QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET ROTINA = 'F' WHERE ID_BALANCA = 1"),
                                    QStringLiteral("SELECT  *   FROM ORVEK_PCP.NAO_EXISTE WHERE 1 = 1"),
                                    QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET ROTINA = 'F' WHERE ID_BALANCA = 3")};
    // kept is the text that must tell the user what became of the earlier statements; routines is
    // what rows 1 and 3 must hold afterwards.
    struct Case {
        const char* what;
        QStringList options;
        QString kept;
        QString routines;
    };
    // Both rows start as G. All or nothing takes back the update of row 1, which leaves G and G.
    // One at a time keeps it, which leaves F and G. Row 3 stays G in both cases because the third
    // statement must not run.
    const Case cases[] = {
        {"all or nothing", {}, QStringLiteral("nothing was committed"), QStringLiteral("ROTINA\nG\nG\n")},
        {"one at a time",
         {QStringLiteral("--one-at-a-time")},
         QStringLiteral("the statements before it stay committed"),
         QStringLiteral("ROTINA\nF\nG\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that an update left by one case cannot decide the result
        // of the next.
        ASSERT_TRUE(QFile::remove(path) && QFile::copy(DemoDatabase().Path, path));
        const ToolRun run = RunTool(QStringList{QStringLiteral("--database"), path} + c.options + statements);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("statement 2 (SELECT * FROM ORVEK_PCP.NAO_EXISTE WHERE ...)")))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.kept)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("no such table"))) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(RunOnDatabase({QStringLiteral("SELECT ROTINA FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA IN (1, 3) "
                                                "ORDER BY ID_BALANCA")})
                      .out,
                  c.routines);
    }
}

TEST_F(OrvekSqlTest, LogsInWithThePasswordFromTheEnvironment)
{
    // The three values belong to the session's user, so the row shows who was logged in as well as
    // that the login worked. NVL prints 0 where a function gives NULL.
    const QString rights = QStringLiteral(
        "SELECT NVL(orvek.pkg_orvek.get_NO_INSERT,0) NO_INSERT, NVL(orvek.pkg_orvek.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(orvek.pkg_orvek.get_NO_DELETE,0) NO_DELETE from DUAL");
    const QStringList arguments = {QStringLiteral("--database"), path, QStringLiteral("--user"), LimitedUser, rights};

    const ToolRun right = RunTool(arguments, DemoPassword(LimitedUser));
    EXPECT_EQ(right.exitCode, 0) << right.err.toStdString();
    EXPECT_EQ(right.out, QStringLiteral("NO_INSERT\tNO_UPDATE\tNO_DELETE\n0\t1\t1\n"));

    const QString wrongPassword = QStringLiteral("NotThePassword1");
    // The null QString makes RunTool leave the variable unset, so a missing password has to fail
    // with the same error as a wrong one.
    for (const QString& password : {wrongPassword, QString()}) {
        const ToolRun wrong = RunTool(arguments, password);
        EXPECT_EQ(wrong.exitCode, 1);
        EXPECT_EQ(wrong.out, QString());
        EXPECT_TRUE(wrong.err.contains(QStringLiteral("ORA-01017"))) << wrong.err.toStdString();
        // Error output often ends up in logs, so the password tried must not be repeated there.
        EXPECT_FALSE(wrong.err.contains(wrongPassword));
    }
}

TEST_F(OrvekSqlTest, RefusesAMissingFileWithoutCreatingIt)
{
    const QString missing = folder.filePath(QStringLiteral("nao-existe.db"));
    const ToolRun run = RunTool({QStringLiteral("--database"), missing, QStringLiteral("SELECT 1 FROM DUAL")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("does not exist"))) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    // SQLite creates a missing file when it opens one with its default flags, so a mistyped path
    // could leave an empty database behind. The path must still be free after the run.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(OrvekSqlTest, AFileThatIsNoSuiteDatabaseIsNamedSoAndLeftAsItWas)
{
    // Three ways of being the wrong file: one of zero bytes, which SQLite accepts as an empty
    // database; a sound SQLite database with a foreign table; and 8192 letters that are no
    // database at all.
    const QString empty = folder.filePath(QStringLiteral("vazio.db"));
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString plain = folder.filePath(QStringLiteral("outro.db"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(plain).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (A); INSERT INTO T VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const QString text = folder.filePath(QStringLiteral("texto.db"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    }
    for (const QString& file : {empty, plain, text}) {
        SCOPED_TRACE(file.toStdString());
        QFile before(file);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        // The whole content is kept for a byte by byte comparison after the run. The file is
        // closed in between and opened again, so the second read starts at the beginning.
        const QByteArray bytes = before.readAll();
        before.close();
        const ToolRun run = RunTool({QStringLiteral("--database"), file, QStringLiteral("--user"), FullUser,
                                     QStringLiteral("SELECT 1 FROM DUAL")},
                                    DemoPassword(FullUser));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("is not a suite database"))) << run.err.toStdString();
        // A user and a password are given, yet the message must blame the file. A login error
        // would send the user looking for the wrong mistake.
        EXPECT_FALSE(run.err.contains(QStringLiteral("ORA-01017"))) << run.err.toStdString();
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        EXPECT_EQ(before.readAll(), bytes);
        // SQLite keeps its write-ahead log beside the database under this suffix, so none may be
        // left next to a file that was refused.
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    }
}

TEST_F(OrvekSqlTest, AnArgumentThatIsNoUtf8IsRefused)
{
    // QProcess passes arguments as the locale encodes them; bytes that are
    // no UTF-8 go through a shell of their own.
    const QString program = OrvekSqlProgram();
    QProcess process;
    // The shell receives the program as $0 and the database path as $1, both quoted so that spaces
    // survive. printf turns the octal 377 into the byte 0xFF, which never occurs in UTF-8. It
    // stands behind an SQL comment mark, so the statement itself gives no other cause for refusal.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("\"$0\" --database \"$1\" \"$(printf 'SELECT 1 FROM DUAL -- \\377')\""),
                   program, path});
    ASSERT_TRUE(process.waitForFinished(60000));
    // Code 2 marks arguments the tool would not take, apart from the 1 that the other tests expect
    // when a statement, a login or a file fails.
    EXPECT_EQ(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("is not valid UTF-8"))) << err.toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
}

} // namespace
} // namespace suite_engine
