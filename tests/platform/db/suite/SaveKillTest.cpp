// A writer saving the way the registration saves, killed at random moments,
// many times over: after each kill the file is sound, every save reported as
// committed is there whole, and nothing half-written is. More rounds:
// ORVEK_KILL_ROUNDS=500 (scripts/kill-test).

#include "SuiteEngineFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>

namespace suite_engine {
namespace {

// The writer is looked for beside the running test binary unless ORVEK_BIN_DIR names another
// folder.
QString ProgramBesideUs(const QString& name)
{
    const QString here = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    return qEnvironmentVariable("ORVEK_BIN_DIR", here) + QLatin1Char('/') + name;
}

// The rows a plain connection reads, each row's columns joined by "|".
QStringList RawRows(const QString& path, const char* sql)
{
    // Reads through SQLite alone, so the check does not rest on the database layer that did the
    // saving. A failure to open or prepare gives an empty list, which cannot equal the "ok"
    // expected of the integrity check.
    sqlite3* db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                QStringList columns;
                for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                    columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                rows << columns.join(QLatin1Char('|'));
            }
        }
        sqlite3_finalize(stmt);
    }
    // Runs after a failed open too, since SQLite usually hands out a connection even then and it
    // has to be released.
    sqlite3_close_v2(db);
    return rows;
}

using SaveKillTest = SuiteEngineTest;

TEST_F(SaveKillTest, AWriterKilledAtAnyMomentLeavesEveryCommittedSaveWholeAndNothingHalfWritten)
{
    const int rounds =
        qEnvironmentVariableIsSet("ORVEK_KILL_ROUNDS") ? qEnvironmentVariableIntValue("ORVEK_KILL_ROUNDS") : 8;
    // The seed appears in the trace of a failure, so the same draws can be repeated, though the
    // exact moment of a kill still depends on the machine.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(QStringLiteral("seed %1").arg(seed).toStdString());
    Value({QStringLiteral("SELECT 1 FROM DUAL")}); // the file in write-ahead-log mode, as in use
    database->Close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVEK_PASSWORD"), DemoPassword(FullUser));
    environment.insert(QStringLiteral("ORVEK_ROLE_PASSWORD"), DemoDatabase().RolePassword);
    // Keys pile up over all rounds and the file is never reset, so a save from round 1 is checked
    // again after each later kill.
    QStringList reported;
    int kills = 0;
    QStringList lost;
    for (int round = 0; round < rounds; ++round) {
        QProcess writer;
        writer.setProcessEnvironment(environment);
        writer.start(ProgramBesideUs(QStringLiteral("orvek_save_until_killed")), {path, FullUser});
        ASSERT_TRUE(writer.waitForStarted(5000));
        // Some saves first, then a random moment inside the next ones.
        const int saves = static_cast<int>(random.bounded(1, 12));
        QByteArray out;
        // Each committed save is one line, so newlines count saves. The check of the state ends
        // the loop if the writer stops by itself.
        while (out.count('\n') < saves && writer.state() == QProcess::Running)
            if (writer.waitForReadyRead(5000))
                out += writer.readAllStandardOutput();
        // Up to 3999 microseconds more, so that the kill can fall in any step of a save.
        QThread::usleep(random.bounded(0, 4000));
        // SIGKILL cannot be caught, so the writer gets no chance to roll back or close the file.
        if (::kill(static_cast<pid_t>(writer.processId()), SIGKILL) == 0)
            ++kills;
        writer.waitForFinished(5000);
        // QProcess calls a death by signal CrashExit. A writer that gave up with an error would
        // count as NormalExit, and its message is shown.
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();
        // Lines written between the last read and the kill are still in the pipe; they report
        // commits too and must be checked.
        out += writer.readAllStandardOutput();
        for (const QByteArray& line : out.split('\n'))
            if (!line.isEmpty())
                reported << QString::fromLatin1(line);

        ASSERT_EQ(RawRows(path, "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")}) << "round " << round;
        const QStringList stored = RawRows(path, "SELECT ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, CARACTER_INICIO, "
                                                 "TAMANHO_PESO FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA > 3");
        for (const QString& row : stored) {
            const QString key = row.section(QLatin1Char('|'), 0, 0);
            // Only the form of a stored row is checked here, not that it was reported, because the
            // kill can fall between the commit and the printed line. Key 7 must read 7|SALVO
            // 7|G|STX|6.
            EXPECT_EQ(row, QStringLiteral("%1|SALVO %1|G|STX|6").arg(key)) << "round " << round;
        }
        for (const QString& key : reported) {
            const bool there = stored.contains(QStringLiteral("%1|SALVO %1|G|STX|6").arg(key));
            EXPECT_TRUE(there) << "save " << key.toStdString() << " reported committed is missing after round "
                               << round;
            // A missing key fails again in each later round but counts once as lost.
            if (!there && !lost.contains(key))
                lost << key;
        }
    }
    EXPECT_GE(reported.size(), rounds);
    // The figures scripts/kill-test reports.
    std::printf("kill test: %d rounds, %d kills, %lld commits verified, %lld records lost\n", rounds, kills,
                static_cast<long long>(reported.size()), static_cast<long long>(lost.size()));
    std::fflush(stdout);
}

} // namespace
} // namespace suite_engine
