#pragma once

#include <QVariant>

#include <sqlite3.h>

namespace suite {

class SqliteDatabase;

// A prepared statement, finalized on every way out. Values bind from
// QVariant: null, integers, doubles, QString as text, QByteArray as a blob.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, const QVariant& value);

    // Steps once: true when a row is ready, false when done.
    bool Step();
    // Runs to the end and makes the statement ready for new bindings.
    void Run();
    // A column of the row that Step made ready, as an integer; 0 for null.
    qint64 IntegerColumn(int column) const;

private:
    SqliteDatabase& database_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace suite
