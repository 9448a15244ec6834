#pragma once

#include "db/Driver.h"

#include <QByteArray>

struct sqlite3_stmt;

namespace db::sqlite {

class SqliteConnection;

// A forward cursor over one prepared statement. When the engine ends its
// read (a rollback aborts pending reads) or the connection suspends it, the
// cursor runs the statement again and skips the rows it already gave, so the
// dataset above it goes on where it was.
class SqliteCursor : public ICursor {
public:
    SqliteCursor(SqliteConnection& connection, QByteArray text, sqlite3_stmt* stmt);
    ~SqliteCursor() override;

    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    ColumnInfo Column(int index) const override { return columns_.at(index); }
    bool Next(QVector<QVariant>& row) override;

    // Ends the pending read; the next Next() resumes by re-running.
    void Suspend();

private:
    bool step();
    bool resume();
    QVariant value(int column) const;

    SqliteConnection& connection_;
    QByteArray text_;
    sqlite3_stmt* stmt_;
    QVector<ColumnInfo> columns_;
    QVector<bool> dateColumn_;
    qint64 delivered_ = 0;
    bool done_ = false;
    bool suspended_ = false;
};

} // namespace db::sqlite
