#include "SqliteCursor.h"

#include "SqliteConnection.h"
#include "SqliteKeyset.h"
#include "db/Exceptions.h"

#include <QDateTime>
#include <algorithm>
#include <sqlite3.h>
#include <utility>

namespace db::sqlite {

namespace {

// Asked for every column of every row a save reads back: no copy of the
// text is made.
bool declaredAsDate(const char* decl)
{
    if (!decl)
        return false;
    while (*decl == ' ' || *decl == '\t' || *decl == '\n' || *decl == '\r')
        ++decl;
    return qstrnicmp(decl, "DATE", 4) == 0 || qstrnicmp(decl, "TIMESTAMP", 9) == 0;
}

// The engine's bytes as they are: texts stay UTF-8 and dates ISO text until
// a field reads them. The value is read through its sqlite3_value: one call
// into the engine per value instead of three.
template <typename Row> void addValue(Row& row, sqlite3_value* value, bool dateColumn)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: row.AddInteger(sqlite3_value_int64(value)); break;
    case SQLITE_FLOAT: row.AddFloat(sqlite3_value_double(value)); break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int n = sqlite3_value_bytes(value);
        if (dateColumn)
            row.AddDateText(text, n);
        else
            row.AddText(text, n);
        break;
    }
    case SQLITE_BLOB: row.AddBlob(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)); break;
    default: row.AddNull(); break;
    }
}

// Only the full form that the suite's date routines write (SYSDATE,
// TO_DATE, a DATE column through NVL or DECODE) makes an expression's
// column a date column: TO_CHAR's text, or a name typed as "2026-12-15",
// stays text.
bool holdsDateText(sqlite3_stmt* stmt, int column)
{
    return sqlite3_column_type(stmt, column) == SQLITE_TEXT && sqlite3_column_bytes(stmt, column) == 19 &&
           PackedRow::LooksLikeIsoDate(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), 19);
}

} // namespace

void ReadStatementCells(sqlite3_stmt* stmt, CellRow& cells)
{
    cells.Clear();
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) {
        const char* decl = sqlite3_column_decltype(stmt, i);
        addValue(cells, sqlite3_column_value(stmt, i), decl ? declaredAsDate(decl) : holdsDateText(stmt, i));
    }
}

SqliteCursor::SqliteCursor(SqliteConnection& connection, QByteArray text, sqlite3_stmt* stmt,
                           std::shared_ptr<const SqliteKeyset> keyset, QStringList paramNames, ParamValues params)
    : connection_(connection), text_(std::move(text)), stmt_(stmt), keyset_(std::move(keyset)),
      paramNames_(std::move(paramNames)), params_(std::move(params))
{
    const int n = sqlite3_column_count(stmt_) - (keyset_ ? keyset_->HiddenCount() : 0);
    firstKeyColumn_ = n;
    if (keyset_) {
        for (int i = 0; i < keyset_->KeyCount(); ++i)
            keyColumns_.push_back(keyset_->KeyColumn(i, n));
        for (int term : keyset_->RowidTerms())
            rowidColumns_.push_back(keyColumns_.at(term));
    }
    firstKeyPlaceholder_ = sqlite3_bind_parameter_count(stmt_) + 1;
    columns_.reserve(n);
    dateColumn_.reserve(n);
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(stmt_, i);
        columns_.push_back(
            {QString::fromUtf8(sqlite3_column_name(stmt_, i)), decl ? QString::fromUtf8(decl) : QString()});
        dateColumn_.push_back(declaredAsDate(decl));
        undecided_.push_back(columns_.last().DeclaredType.isEmpty());
    }
    connection_.AddCursor(this);
}

SqliteCursor::~SqliteCursor()
{
    freeKey();
    connection_.RemoveCursor(this);
    connection_.Release(text_, stmt_);
}

void SqliteCursor::Pause()
{
    // Even a read that had to sort its rows lets go: kept open while a list
    // sits on screen it would pin the file's log, which then grows with every
    // commit of every other user. Going on sorts what is left again.
    if (keyset_)
        Suspend();
}

void SqliteCursor::OwnWrites(bool on)
{
    if (keyset_)
        connection_.SetOwnWriter(on ? this : nullptr);
}

void SqliteCursor::NoteOwnWrite(const char* table, qint64 rowid)
{
    if (QString::fromUtf8(table).compare(keyset_->Table(), Qt::CaseInsensitive) == 0)
        ownRows_.Add(rowid);
}

void SqliteCursor::Suspend()
{
    if (done_ || suspended_)
        return;
    // The statement still stands on the last row it gave.
    lastRowKnown_ = delivered_ > 0;
    if (lastRowKnown_) {
        if (keyset_)
            takeKey();
        else
            readRow(lastRow_);
    }
    sqlite3_reset(stmt_);
    suspended_ = true;
}

void SqliteCursor::takeKey()
{
    freeKey();
    for (int column : std::as_const(keyColumns_)) {
        sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(stmt_, column));
        if (!v)
            throw std::bad_alloc();
        key_.push_back(v);
    }
}

void SqliteCursor::freeKey()
{
    for (sqlite3_value* v : key_)
        sqlite3_value_free(v);
    key_.clear();
}

// Swaps the running statement for another text of the same columns, bound
// with the select's own parameters.
void SqliteCursor::runText(QByteArray text)
{
    sqlite3_stmt* next = connection_.Prepare(text);
    try {
        BindParams(connection_, next, paramNames_, params_);
    } catch (...) {
        connection_.Release(text, next);
        throw;
    }
    connection_.Release(text_, stmt_);
    text_ = std::move(text);
    stmt_ = next;
}

bool SqliteCursor::resumeByKey()
{
    QVector<bool> isNull;
    for (sqlite3_value* v : key_)
        isNull.push_back(sqlite3_value_type(v) == SQLITE_NULL);
    runText(keyset_->ResumeText(isNull, firstKeyPlaceholder_).toUtf8());
    resumedByKey_ = true;
    int placeholder = firstKeyPlaceholder_;
    for (sqlite3_value* v : key_)
        if (sqlite3_value_type(v) != SQLITE_NULL && sqlite3_bind_value(stmt_, placeholder++, v) != SQLITE_OK)
            connection_.RaiseError();
    return true;
}

bool SqliteCursor::resume()
{
    suspended_ = false;
    sqlite3_reset(stmt_);
    if (delivered_ == 0)
        return true;
    if (keyset_ && lastRowKnown_) {
        try {
            return resumeByKey();
        } catch (const EDatabaseError&) {
            // A select the engine takes as it stands but not with the key's
            // condition added: go on by counting, as for any other select.
            lastRowKnown_ = false;
        }
    }
    // The re-run reads the database as it is now. Usually nothing moved and
    // the count of rows given finds the place; when other users added or
    // removed rows before it, the last row given marks the place instead,
    // so nothing is skipped or repeated.
    const bool counted = skipDeliveredCount();
    if (!lastRowKnown_)
        return counted;
    if (counted) {
        QVector<QVariant> here;
        readRow(here);
        if (here == lastRow_)
            return true;
    }
    if (findLastRow())
        return true;
    return skipDeliveredCount();
}

bool SqliteCursor::findLastRow()
{
    sqlite3_reset(stmt_);
    QVector<QVariant> row;
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            connection_.RaiseError();
        readRow(row);
        if (row == lastRow_)
            return true;
    }
}

bool SqliteCursor::skipDeliveredCount()
{
    sqlite3_reset(stmt_);
    for (qint64 skipped = 0; skipped < delivered_; ++skipped) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            connection_.RaiseError();
    }
    return true;
}

bool SqliteCursor::step()
{
    if (suspended_ && !resume()) {
        done_ = true;
        return false;
    }
    int rc = sqlite3_step(stmt_);
    if ((rc & 0xff) == SQLITE_ABORT) {
        // A rollback ended the read under us (the connection suspends its
        // cursors first, so this is the last resort): run it again from
        // where we were, by the count of rows given.
        lastRowKnown_ = false;
        freeKey();
        if (!resume()) {
            done_ = true;
            return false;
        }
        rc = sqlite3_step(stmt_);
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        done_ = true;
        sqlite3_reset(stmt_);
        return false;
    }
    connection_.RaiseError();
}

bool SqliteCursor::nextNewRow(bool keeping)
{
    while (step()) {
        if (rowidColumns_.isEmpty() || !keeping)
            return true;
        const qint64 identity = rowIdentity();
        if (resumedByKey_ &&
            (held_.Contains(identity) || ownRows_.Contains(sqlite3_column_int64(stmt_, rowidColumns_.first()))))
            continue;
        held_.Add(identity);
        return true;
    }
    return false;
}

// A table's row is its rowid. A row of a join is known by a 64-bit digest
// of its tables' rowids (null where an outer join found none): two rows of
// a list share one only by a chance far below any other fault's.
qint64 SqliteCursor::rowIdentity() const
{
    if (rowidColumns_.size() == 1)
        return sqlite3_column_int64(stmt_, rowidColumns_.first());
    quint64 digest = 0x9e3779b97f4a7c15ull;
    for (int column : rowidColumns_) {
        quint64 x = sqlite3_column_type(stmt_, column) == SQLITE_NULL
                        ? 0x8000000000000000ull
                        : static_cast<quint64>(sqlite3_column_int64(stmt_, column));
        x += digest + 0x9e3779b97f4a7c15ull;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        digest = x ^ (x >> 31);
    }
    return static_cast<qint64>(digest);
}

bool SqliteCursor::holdsDate(int column) const
{
    // The suite's routines mark what they give: a date (SYSDATE, TO_DATE, a
    // DATE column through NVL or DECODE), or a text of any form (TO_CHAR's,
    // a literal). A value that lost its mark to a sort, or a column of a
    // subquery, is judged by its form: only the full form that the date
    // routines write makes a date, so a name typed as "2026-12-15" stays
    // text.
    switch (sqlite3_value_subtype(sqlite3_column_value(stmt_, column))) {
    case DateMark: return true;
    case PlainTextMark: return false;
    default: break;
    }
    return holdsDateText(stmt_, column);
}

void SqliteCursor::decideExpressionColumns()
{
    if (allDecided_)
        return;
    allDecided_ = true;
    for (int i = 0; i < undecided_.size(); ++i) {
        if (!undecided_[i])
            continue;
        const int type = sqlite3_column_type(stmt_, i);
        if (type == SQLITE_NULL) {
            allDecided_ = false;
            continue;
        }
        dateColumn_[i] = type == SQLITE_TEXT && holdsDate(i);
        undecided_[i] = false;
    }
}

// Each value is taken once from the statement, on the thread that stepped it.
template <typename Row> void SqliteCursor::takeRow(Row& row)
{
    decideExpressionColumns();
    for (int i = 0; i < firstKeyColumn_; ++i)
        addValue(row, sqlite3_column_value(stmt_, i), std::as_const(dateColumn_)[i]);
}

// The row as values, converted as a dataset's fields read the packed row.
void SqliteCursor::readRow(QVector<QVariant>& row)
{
    PackedRowWriter packed;
    takeRow(packed);
    row = PackedRow::Values(packed.Data(), firstKeyColumn_);
}

bool SqliteCursor::NextPacked(PackedRowWriter& row)
{
    if (done_ || !nextNewRow(true))
        return false;
    takeRow(row);
    ++delivered_;
    return true;
}

bool SqliteCursor::NextCells(CellRow& row)
{
    if (done_ || !nextNewRow(false))
        return false;
    row.Clear();
    takeRow(row);
    ++delivered_;
    return true;
}

bool SqliteCursor::Next(QVector<QVariant>& row)
{
    if (done_ || !nextNewRow(false))
        return false;
    readRow(row);
    ++delivered_;
    return true;
}

} // namespace db::sqlite
