#pragma once

#include <QString>

#include <sqlite3.h>

namespace suite {

// One SQLite connection, closed on every way out. Failures raise
// SuiteDatabaseError with SQLite's message and the file's path.
class SqliteDatabase {
public:
    // Opens an existing file for reading and writing (SQLite takes an empty
    // file for an empty database).
    explicit SqliteDatabase(const QString& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs one or more statements that return nothing.
    void Execute(const char* sql);

    // Closes now and reports a failure to close, which the destructor cannot.
    void Close();

    sqlite3* Handle() const { return db_; }
    const QString& Path() const { return path_; }

    [[noreturn]] void Fail(const QString& doing) const;

private:
    QString path_;
    sqlite3* db_ = nullptr;
};

} // namespace suite
