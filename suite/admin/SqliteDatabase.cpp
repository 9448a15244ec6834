#include "SqliteDatabase.h"

#include "SuiteDatabaseError.h"

namespace suite {

SqliteDatabase::SqliteDatabase(const QString& path) : m_path(path)
{
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        const QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SuiteDatabaseError(QStringLiteral("Cannot open %1: %2").arg(path, reason));
    }
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteDatabase::~SqliteDatabase()
{
    // Closing with a transaction open rolls it back, so a failure half-way
    // leaves nothing written.
    sqlite3_close_v2(m_db);
}

void SqliteDatabase::Execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        throw SuiteDatabaseError(QStringLiteral("%1: %2").arg(m_path, reason));
    }
}

void SqliteDatabase::Close()
{
    if (!m_db)
        return;
    if (sqlite3_close(m_db) != SQLITE_OK)
        Fail(QStringLiteral("closing the database"));
    m_db = nullptr;
}

void SqliteDatabase::Fail(const QString& doing) const
{
    throw SuiteDatabaseError(QStringLiteral("%1: %2 failed: %3").arg(m_path, doing, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

} // namespace suite
