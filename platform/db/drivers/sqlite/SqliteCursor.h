#pragma once

#include "db/Driver.h"

#include <QByteArray>

struct sqlite3_stmt;

namespace db::sqlite {

class SqliteConnection;

// A forward cursor over one prepared statement. When the engine ends its
// read (a rollback aborts pending reads) or the connection suspends it, the
// cursor runs the statement again and goes on after the last row it gave, so
// the dataset above it goes on where it was.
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
    bool skipDeliveredCount();
    bool findLastRow();
    void decideExpressionColumns();
    void readRow(QVector<QVariant>& row);
    QVariant value(int column) const;

    SqliteConnection& connection_;
    QByteArray text_;
    sqlite3_stmt* stmt_;
    QVector<ColumnInfo> columns_;
    QVector<bool> dateColumn_;
    // An expression has no declared type: whether its text holds dates is
    // decided once, by its first value that is not null, as the dataset
    // decides the field's class by the first row.
    QVector<bool> undecided_;
    bool allDecided_ = false;
    qint64 delivered_ = 0;
    // The last row given, taken when the read is suspended: where a re-run
    // goes on. Nothing is kept while reading, so reads cost nothing extra.
    QVector<QVariant> lastRow_;
    bool lastRowKnown_ = false;
    bool done_ = false;
    bool suspended_ = false;
};

} // namespace db::sqlite
