#pragma once

#include "HeldRows.h"
#include "db/Driver.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

struct sqlite3_stmt;
struct sqlite3_value;

namespace db::sqlite {

class SqliteConnection;
class SqliteKeyset;

// A forward cursor over one prepared statement. When the engine ends its
// read (a rollback aborts pending reads) or the connection suspends it, the
// cursor runs the statement again and goes on after the last row it gave, so
// the dataset above it goes on where it was.
//
// A select over tables (one, or a join), or a DISTINCT one, goes on by its
// key (see SqliteKeyset), in any order: exact whatever others changed
// meanwhile, so it also lets go of its read between fetches and never holds
// an old snapshot of the file while a list sits open (a sorted read sorts
// what is left again when it goes on). A row found again on going on (one
// the list saved itself, one another user moved past the place) is passed
// over: see HeldRows. Other selects (groups, compound selects) go on by
// counting the rows given and checking the last one, and keep their read
// while paused.
class SqliteCursor : public ICursor {
public:
    // `keyset` is null, or a usable plan whose read text `stmt` runs.
    SqliteCursor(SqliteConnection& connection, QByteArray text, sqlite3_stmt* stmt,
                 std::shared_ptr<const SqliteKeyset> keyset, QStringList paramNames, ParamValues params);
    ~SqliteCursor() override;

    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    ColumnInfo Column(int index) const override { return columns_.at(index); }
    bool Next(QVector<QVariant>& row) override;
    bool NextPacked(PackedRowWriter& row) override;
    bool NextCells(CellRow& row) override;
    void Pause() override;
    // The reader is writing rows of its own while on (see OwnWritesScope).
    void OwnWrites(bool on);

    // A row this connection wrote while the reader's own writes were on.
    void NoteOwnWrite(const char* table, qint64 rowid);

    // Ends the pending read; the next Next() resumes where it was.
    void Suspend();

private:
    // The subtypes the suite's routines give their texts: a date in the
    // stored form, or a text that is no date whatever its form.
    static constexpr unsigned int DateMark = 'D';
    static constexpr unsigned int PlainTextMark = 'T';

    bool step();
    // The next row the reader does not hold yet; `keeping`: the reader
    // keeps the rows it is given (a forward-only one does not).
    bool nextNewRow(bool keeping);
    bool resume();
    bool resumeByKey();
    qint64 rowIdentity() const;
    void takeKey();
    void freeKey();
    void runText(QByteArray text);
    bool skipDeliveredCount();
    bool findLastRow();
    void decideExpressionColumns();
    // Whether the expression column's value in the current row is a date.
    bool holdsDate(int column) const;
    void readRow(QVector<QVariant>& row);
    // Writes the current row's values into a PackedRowWriter or a CellRow.
    template <typename Row> void takeRow(Row& row);

    SqliteConnection& connection_;
    QByteArray text_; // of the statement now running
    sqlite3_stmt* stmt_;
    std::shared_ptr<const SqliteKeyset> keyset_;
    QStringList paramNames_;
    ParamValues params_;
    int firstKeyColumn_ = 0;  // the first hidden key column: the select's own come before
    QVector<int> keyColumns_; // where each key value is read
    QVector<int> rowidColumns_; // where the tables' rowids are read, for a keyed read
    HeldRows held_;             // the rows given, by rowIdentity()
    HeldRows ownRows_;          // the first table's rows the reader wrote itself

    bool resumedByKey_ = false;
    int firstKeyPlaceholder_ = 1;
    // The key of the last row given, taken when a keyed read is suspended.
    QVector<sqlite3_value*> key_;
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

// The row a statement stands on as cells, which give the values a cursor's
// rows give.
void ReadStatementCells(sqlite3_stmt* stmt, CellRow& cells);

} // namespace db::sqlite
