// One suite file shared by several programs: a new file is born in
// write-ahead-log mode, so that its very first reader does not wait for a
// writer; and a file this user may only read still lists, while a save says
// plainly why it cannot be done.

#include "support/OtherWriter.h"
#include "SuiteEngineFixture.h"

#include "db/Exceptions.h"
#include "db/Session.h"
#include "db/drivers/sqlite/SqliteDriver.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace suite_engine {
namespace {

QString JournalMode(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return mode;
}

// Takes the right to write a file or folder away for the life of a test.
// Root writes whatever the permissions say: for root only the immutable
// attribute binds, where the file system has one. Holds() tells whether
// writing is really refused.
class WriteRefused {
public:
    explicit WriteRefused(QString path) : path_(std::move(path)), permissions_(QFile::permissions(path_))
    {
        QFile::setPermissions(path_, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup |
                                                      QFile::WriteOther));
        if (!Holds())
            immutable_ = SetImmutable(true);
    }
    ~WriteRefused()
    {
        if (immutable_)
            SetImmutable(false);
        QFile::setPermissions(path_, permissions_);
    }
    WriteRefused(const WriteRefused&) = delete;
    WriteRefused& operator=(const WriteRefused&) = delete;

    bool Holds() const { return ::access(QFile::encodeName(path_).constData(), W_OK) != 0; }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString path_;
    QFile::Permissions permissions_;
    bool immutable_ = false;
};

using SharedFileTest = SuiteEngineTest;

TEST_F(SharedFileTest, ANewFileIsInWriteAheadLogModeAndItsFirstReaderDoesNotWaitForAWriter)
{
    EXPECT_EQ(JournalMode(DemoDatabase().Path), QStringLiteral("wal"));
    OtherWriter writer(path);
    writer.Run("BEGIN IMMEDIATE");
    writer.Run("UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = 'EM ESCRITA' WHERE ID_BALANCA = 1");
    // A short wait: a first connection that had to wait would fail at once.
    database->SetParams(database->Params() + QStringList{QStringLiteral("BUSY TIMEOUT=100")});
    const QStringList beingWritten{
        QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP.BALANCA WHERE NOME_MODELO_BALANCA = 'EM ESCRITA'")};
    EXPECT_EQ(Value(beingWritten).toInt(), 0);
    writer.Run("COMMIT");
    EXPECT_EQ(Value(beingWritten).toInt(), 1);
}

class ReadOnlyFileTest : public SuiteEngineTest {
protected:
    // Lists the models, and refuses a save in the engine's words, which the
    // suite words for the user, with the reason.
    void ExpectListedButNotSaved(const QString& reason)
    {
        EXPECT_EQ(Value({QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP.BALANCA")}).toInt(), 3);
        EXPECT_TRUE(db::sqlite::ReadOnlyReason(database->Params()).contains(reason))
            << db::sqlite::ReadOnlyReason(database->Params()).toStdString();
        const QString refused = DatabaseErrorOf([&] { database->StartTransaction(); });
        EXPECT_TRUE(refused.startsWith(QStringLiteral("attempt to write a readonly database"))) << refused.toStdString();
        EXPECT_TRUE(refused.contains(reason)) << refused.toStdString();
        EXPECT_TRUE(Wording(refused).contains(QStringLiteral("somente para leitura"))) << Wording(refused).toStdString();
        EXPECT_FALSE(database->InTransaction());
    }
};

TEST_F(ReadOnlyFileTest, OpenedForReadingOnly)
{
    database->SetParams(database->Params() + QStringList{QStringLiteral("OPEN MODE=READ ONLY")});
    ExpectListedButNotSaved(QStringLiteral("opened for reading only"));
}

TEST_F(ReadOnlyFileTest, AFileThisUserMayNotWrite)
{
    WriteRefused readOnly(path);
    if (!readOnly.Holds())
        GTEST_SKIP() << "this user writes the file whatever its permissions, and its file system has no immutable flag";
    ExpectListedButNotSaved(QStringLiteral("may not write the database file"));
}

TEST_F(ReadOnlyFileTest, AFileInAFolderThisUserMayNotWrite)
{
    ASSERT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
    WriteRefused readOnly(folder.path());
    if (!readOnly.Holds())
        GTEST_SKIP() << "this user writes the folder whatever its permissions, and its file system has no immutable flag";
    ExpectListedButNotSaved(QStringLiteral("may not write the folder"));
}

} // namespace
} // namespace suite_engine
