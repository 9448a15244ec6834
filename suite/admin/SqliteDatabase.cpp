/*
 * Opens one SQLite file, runs scripts on it and turns error codes into SuiteDatabaseError. Close
 * reports a failure, while the destructor closes silently whatever is still open.
 */
#include "SqliteDatabase.h"

#include "SuiteDatabaseError.h"

namespace suite {

SqliteDatabase::SqliteDatabase(const QString& path) : path_(path)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new database.
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        const QString reason = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
        // SQLite may hand out a handle even when opening fails; the destructor does not run after
        // a throwing constructor, so it is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw SuiteDatabaseError(QStringLiteral("Cannot open %1: %2").arg(path, reason));
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDatabase::~SqliteDatabase()
{
    // Closing with a transaction open rolls it back, so a failure half-way
    // leaves nothing written.
    sqlite3_close_v2(db_);
}

void SqliteDatabase::Execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(message ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        throw SuiteDatabaseError(QStringLiteral("%1: %2").arg(path_, reason));
    }
}

void SqliteDatabase::Close()
{
    if (!db_)
        return;
    // Fails while a statement is unfinalized; the handle then stays open for the message and the
    // destructor.
    if (sqlite3_close(db_) != SQLITE_OK)
        Fail(QStringLiteral("closing the database"));
    db_ = nullptr;
}

void SqliteDatabase::Fail(const QString& doing) const
{
    throw SuiteDatabaseError(
        QStringLiteral("%1: %2 failed: %3").arg(path_, doing, QString::fromUtf8(sqlite3_errmsg(db_))));
}

} // namespace suite
