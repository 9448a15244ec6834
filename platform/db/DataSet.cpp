/*
 * Holds the rows of a cursor in memory, one of them current, and lets them be read, walked, edited
 * and written back. Open takes the cursor from CreateCursor and settles the fields from its first
 * row; navigation then fetches further blocks until the cursor is dropped at the end. A row's
 * values lie in packed bytes or, once written to, in a RecordChanges that readers look at first.
 * Post either passes an edit to ApplyRecord at once or queues it in pending_, as Delete does in
 * deleted_, for ApplyUpdates and then CommitUpdates or CancelUpdates. Forward-only mode keeps one
 * row standing for the current record of ahead_.
 */
#include "DataSet.h"

#include "DataSource.h"
#include "Exceptions.h"
#include "Format.h"
#include "OwnWrites_p.h"
#include "RowList_p.h"
#include "RowsAhead_p.h"

#include <algorithm>

namespace db {

// A record deleted in the cache, and where it goes back when the change is
// cancelled: before the row that followed it, wherever that row is by then.
struct TDataSet::DeletedRow {
    Row row;
    // The index at the time of deletion, used only when `next` is NoBookmark or its row is no
    // longer found.
    int position;
    // The id of the row that followed, or NoBookmark when the deleted row was the last one
    // fetched.
    TBookmark next;
};

TDataSet::TDataSet(TComponent* owner)
    : TComponent(owner), rows_(std::make_unique<RowList>()), arena_(std::make_unique<RowArena>()),
      ahead_(std::make_unique<RowsAhead>())
{
}

TDataSet::~TDataSet()
{
    // Subclasses close themselves in their own destructor; here only the
    // links are cut.
    const auto sources = dataSources_;
    // The loop walks a copy, so a source that detaches itself while it is being told does not
    // upset the iteration.
    for (TDataSource* s : sources)
        s->DataSetDestroyed();
}

// ---------------------------------------------------------------- events

template <typename F> void TDataSet::notify(F f)
{
    // While controls are disabled only the fact that something happened is kept, not what.
    // EnableControls later makes up for it with a single NotifyDataSetChanged, however many calls
    // were held back.
    if (disableCount_ > 0) {
        pendingNotify_ = true;
        return;
    }
    // A copy again: f may lead to AttachDataSource or DetachDataSource, which change dataSources_.
    const auto sources = dataSources_;
    for (TDataSource* s : sources)
        if (s->Enabled())
            f(s);
}

void TDataSet::fire(const TDataSetNotifyEvent& event)
{
    if (event)
        event(this);
}

void TDataSet::EnableControls()
{
    // Disabling nests. With disableCount_ at 2 the first call only brings it to 1, and the second
    // reaches 0 and notifies. A call at 0 does nothing, so the count cannot turn negative here.
    // The pending flag is cleared before notifying, so that a source which disables controls again
    // can set it anew.
    if (disableCount_ > 0 && --disableCount_ == 0 && pendingNotify_) {
        pendingNotify_ = false;
        notify([](TDataSource* s) { s->NotifyDataSetChanged(); });
    }
}

void TDataSet::AttachDataSource(TDataSource* source)
{
    // Attaching a source twice has no effect; otherwise it would be told of each change twice.
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void TDataSet::DetachDataSource(TDataSource* source) { std::erase(dataSources_, source); }

void TDataSet::setState(TDataSetState state)
{
    // Open, Close, Cancel and startNewRecord assign state_ directly instead of calling this,
    // because they send their notifications themselves, in their own order.
    if (state == state_)
        return;
    state_ = state;
    notify([](TDataSource* s) { s->NotifyEditingChanged(); });
}

void TDataSet::scrolled()
{
    // The sources hear of the move before AfterScroll runs. Disabled controls hold back only the
    // notification; the event still fires.
    notify([](TDataSource* s) { s->NotifyScrolled(); });
    fire(AfterScroll);
}

void TDataSet::changed()
{
    notify([](TDataSource* s) { s->NotifyDataSetChanged(); });
}

// ---------------------------------------------------------------- checks

void TDataSet::checkActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::checkBrowseOrEditing(const char* action) const
{
    checkActive();
    Q_UNUSED(action);
}

bool TDataSet::isEmptyNow() const { return rows_->empty(); }

int TDataSet::FetchedCount() const { return static_cast<int>(rows_->size()); }

Row& TDataSet::currentRow()
{
    // current_ is 0 on an empty dataset too, so the index alone would not reveal that there is no
    // row.
    if (rows_->empty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    return (*rows_)[static_cast<size_t>(current_)];
}

const Row& TDataSet::currentRow() const
{
    if (rows_->empty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    return (*rows_)[static_cast<size_t>(current_)];
}

// A row's values as QVariants, made the first time it is written to.
RecordChanges& TDataSet::changesOf(Row& row)
{
    // The first write unpacks the row once into both `values` and `original`, so the original is
    // what was fetched. The cached cells are dropped because they still describe the packed bytes,
    // which no longer count once the row has changes.
    if (!row.Changes()) {
        ChangesRef changes = ChangesRef::Make();
        changes->values = valuesOf(row);
        changes->original = changes->values;
        row.SetChanges(std::move(changes));
        forgetCells();
    }
    return *row.Changes();
}

QVariant TDataSet::valueOf(const Row& row, int fieldIndex) const
{
    // Changes win over the packed bytes. QVector::value answers an index out of range with an
    // invalid QVariant, so the range check below is needed only for the other two sources.
    if (const RecordChanges* changes = row.Changes())
        return changes->values.value(fieldIndex);
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        return QVariant();
    if (const char* packed = row.Packed())
        return PackedRow::Value(packed, fieldIndex);
    // A forward-only row is made without packed bytes, so until it has changes its values are
    // those of the record that ahead_ is on.
    if (uniDirectional_) {
        const CellRow& live = ahead_->Current();
        return fieldIndex < live.Count() ? PackedRow::CellValue(live.Cells()[fieldIndex]) : QVariant();
    }
    return QVariant();
}

QVector<QVariant> TDataSet::valuesOf(const Row& row) const
{
    if (const RecordChanges* changes = row.Changes())
        return changes->values;
    if (const char* packed = row.Packed())
        return PackedRow::Values(packed, FieldCount());
    return uniDirectional_ ? ahead_->Current().Values() : QVector<QVariant>();
}

QVector<QVariant> TDataSet::originalOf(const Row& row) const
{
    // An untouched row is its own original. A newly inserted one has an empty `original`, since
    // startNewRecord fills only `values`.
    if (const RecordChanges* changes = row.Changes())
        return changes->original;
    return valuesOf(row);
}

Row TDataSet::makeRow(const char* packed)
{
    Row r;
    r.SetPacked(packed);
    // Ids serve as bookmarks. Neither Open nor Close sets nextId_ back, so a bookmark taken before
    // a reopening does not match a different row afterwards.
    r.id = nextId_++;
    return r;
}

// ---------------------------------------------------------------- open, close

void TDataSet::Open()
{
    if (Active())
        return;
    // Fired outside the try block: an exception from the handler leaves the dataset closed with
    // nothing to undo.
    fire(BeforeOpen);
    try {
        cursor_ = CreateCursor();
        forgetRows();
        deleted_.clear();
        pending_.clear();
        current_ = 0;
        fetched_.Clear();
        const bool hasRow = uniDirectional_ ? ahead_->Start(*cursor_) : cursor_->NextPacked(fetched_);
        if (hasRow) {
            // The row layout decides the field classes: the first row tells
            // what the columns without a declared type hold.
            const QVector<QVariant> first = uniDirectional_
                                                ? ahead_->Current().Values()
                                                : PackedRow::Values(fetched_.Data(), cursor_->ColumnCount());
            CreateFields(*cursor_, &first);
            // The first row has been read already to settle the fields, so it is stored here and
            // the first block is one row shorter. A forward-only row gets no bytes of its own.
            rows_->push_back(makeRow(uniDirectional_ ? nullptr : arena_->Store(fetched_.Data(), fetched_.Size())));
            if (!uniDirectional_)
                fetchRows(FirstFetch - 1);
        } else {
            // Without rows the declared types alone decide the fields. Dropping the cursor marks
            // the result as completely read, so IsEmpty is true.
            CreateFields(*cursor_, nullptr);
            cursor_.reset();
        }
    } catch (...) {
        // state_ has not been touched yet, so the dataset stays closed and the caller gets the
        // original exception. InternalClose is reached even when CreateCursor itself raised, so a
        // subclass must cope with a half-finished opening there.
        cursor_.reset();
        forgetRows();
        fields_.clear();
        InternalClose();
        throw;
    }
    state_ = TDataSetState::dsBrowse;
    bof_ = true;
    // An empty result is at its beginning and its end at once. With even one row eof_ is false,
    // and only a Next that finds nothing more sets it.
    eof_ = rows_->empty();
    notify([](TDataSource* s) { s->NotifyActiveChanged(); });
    fire(AfterOpen);
}

void TDataSet::Close()
{
    // An edit under way is dropped and not posted, and cached updates are discarded with it.
    // Whoever wants to keep them has to write them before this, at the latest in BeforeClose.
    if (!Active())
        return;
    fire(BeforeClose);
    cursor_.reset();
    InternalClose();
    forgetRows();
    deleted_.clear();
    pending_.clear();
    editBackup_.reset();
    state_ = TDataSetState::dsInactive;
    notify([](TDataSource* s) { s->NotifyActiveChanged(); });
    // The fields go only after the sources have been told, so that field pointers they hold are
    // still valid during the notification.
    fields_.clear();
    current_ = 0;
    eof_ = bof_ = true;
    fire(AfterClose);
}

// The cells of a record hold on to its bytes: they go with the rows.
void TDataSet::forgetRows()
{
    rows_->clear();
    arena_->Clear();
    ahead_->Clear();
    forgetCells();
}

namespace {

// Declared types are read by hand: a dataset reads them at every open.
bool isAsciiSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\v');
}

void skipSpaces(QStringView text, qsizetype& at)
{
    // May leave `at` at text.size(), which is why callers check the bound again before reading a
    // character.
    while (at < text.size() && isAsciiSpace(text[at]))
        ++at;
}

// The digits at `at` as a number (0 when too large for one); false when
// there are none.
bool readDigits(QStringView text, qsizetype& at, int& number)
{
    const qsizetype from = at;
    while (at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'))
        ++at;
    // Lets callers tell a missing number from a zero: NUMBER(0) has digits, NUMBER(*) has none.
    if (at == from)
        return false;
    number = text.mid(from, at - from).toInt();
    return true;
}

// NUMBER(p) and NUMBER(p,s): p digits in all, s of them after the point.
void declaredPrecision(const QString& declared, TFloatField& field)
{
    // NUMBER(10,2) sets precision 10 and scale 2, and NUMBER(8) sets 8 and 0. A plain NUMBER,
    // another type name or a missing closing parenthesis leaves the field as it was constructed,
    // because SetPrecision is reached only after the whole form has been read.
    const QStringView text(declared);
    qsizetype at = 0;
    skipSpaces(text, at);
    qsizetype word = 0;
    // `word` becomes the length of the matching name, so that reading goes on right behind it, and
    // stays 0 when no name matches.
    for (const QLatin1String name : {QLatin1String("NUMBER"), QLatin1String("DECIMAL"), QLatin1String("NUMERIC")})
        if (text.mid(at).startsWith(name, Qt::CaseInsensitive))
            word = name.size();
    if (word == 0)
        return;
    at += word;
    skipSpaces(text, at);
    if (at >= text.size() || text[at] != QLatin1Char('('))
        return;
    ++at;
    skipSpaces(text, at);
    int precision = 0;
    int scale = 0;
    if (!readDigits(text, at, precision))
        return;
    skipSpaces(text, at);
    if (at < text.size() && text[at] == QLatin1Char(',')) {
        ++at;
        skipSpaces(text, at);
        if (!readDigits(text, at, scale))
            return;
        skipSpaces(text, at);
    }
    if (at < text.size() && text[at] == QLatin1Char(')'))
        field.SetPrecision(precision, scale);
}

// The first number in parentheses: VARCHAR2(40) is 40.
int declaredSize(const QString& declared)
{
    const QStringView text(declared);
    // A parenthesis without digits behind it is passed over and the next one tried. VARCHAR2(40
    // CHAR) also gives 40, since reading stops at the last digit. The result is 0 when no size is
    // declared.
    for (qsizetype open = text.indexOf(QLatin1Char('(')); open >= 0; open = text.indexOf(QLatin1Char('('), open + 1)) {
        qsizetype at = open + 1;
        skipSpaces(text, at);
        int size = 0;
        if (readDigits(text, at, size))
            return size;
    }
    return 0;
}

enum class Kind { String, Float, Integer, DateTime, Blob, Memo };

Kind kindFromDeclared(const QString& declaredType, bool& known)
{
    // The tests are made on prefixes in upper case, so varchar2(40) is found by VARCHAR and
    // INTEGER by INT. LONG and TEXT must match whole: LONG RAW has to become a blob, not a memo.
    const QString t = declaredType.trimmed().toUpper();
    known = true;
    if (t.startsWith(QLatin1String("NUMBER")) || t.startsWith(QLatin1String("FLOAT")) ||
        t.startsWith(QLatin1String("DECIMAL")) || t.startsWith(QLatin1String("NUMERIC")) ||
        t.startsWith(QLatin1String("REAL")) || t.startsWith(QLatin1String("DOUBLE")))
        return Kind::Float;
    if (t.startsWith(QLatin1String("INT")) || t.startsWith(QLatin1String("SMALLINT")) ||
        t.startsWith(QLatin1String("BIGINT")))
        return Kind::Integer;
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("NVARCHAR")) ||
        t.startsWith(QLatin1String("CHAR")) || t.startsWith(QLatin1String("NCHAR")) || t == QLatin1String("TEXT"))
        return Kind::String;
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIMESTAMP")))
        return Kind::DateTime;
    if (t.startsWith(QLatin1String("BLOB")) || t.contains(QLatin1String("RAW")) || t == QLatin1String("BYTEA"))
        return Kind::Blob;
    if (t.startsWith(QLatin1String("CLOB")) || t == QLatin1String("LONG"))
        return Kind::Memo;
    // String is only a stopgap here. With `known` false CreateFields goes by the first row's
    // value, if there is a row.
    known = false;
    return Kind::String;
}

Kind kindFromValue(const QVariant& v)
{
    // A null tells nothing about its column's type, so the column is treated as text.
    if (VarIsNull(v))
        return Kind::String;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        // Numbers of expressions read as the engine's NUMBER: floats.
        return Kind::Float;
    case QMetaType::QDateTime: return Kind::DateTime;
    case QMetaType::QByteArray: return Kind::Blob;
    default: return Kind::String;
    }
}

} // namespace

void TDataSet::CreateFields(const ICursor& cursor, const QVector<QVariant>* firstRow)
{
    fields_.clear();
    // Field i belongs to column i of the cursor. The value methods rely on this when they use a
    // field's index as the position in a row.
    const int count = cursor.ColumnCount();
    for (int i = 0; i < count; ++i) {
        const ColumnInfo info = cursor.Column(i);
        QString name = info.Name;
        // Repeated column names are numbered so that each field can be found: three columns ID
        // become ID, ID_1 and ID_2. FindField ignores case, so Id and ID count as the same name.
        for (int n = 1; FindField(name); ++n)
            name = info.Name + QLatin1Char('_') + QString::number(n);
        bool known = false;
        Kind kind = kindFromDeclared(info.DeclaredType, known);
        int size = declaredSize(info.DeclaredType);
        // A declared type takes precedence over the value. When the type is unknown and there is
        // no row either, the field stays a string.
        if (!known && firstRow) {
            const QVariant& v = firstRow->at(i);
            kind = kindFromValue(v);
            if (kind == Kind::String)
                size = static_cast<int>(VarToStr(v).size());
        }
        std::unique_ptr<TField> field;
        switch (kind) {
        case Kind::Float: {
            auto number = std::make_unique<TFloatField>(this, i, name);
            declaredPrecision(info.DeclaredType, *number);
            field = std::move(number);
            break;
        }
        case Kind::Integer: field = std::make_unique<TIntegerField>(this, i, name); break;
        case Kind::DateTime: field = std::make_unique<TDateTimeField>(this, i, name); break;
        case Kind::Blob: field = std::make_unique<TBlobField>(this, i, name); break;
        case Kind::Memo: field = std::make_unique<TMemoField>(this, i, name); break;
        case Kind::String: field = std::make_unique<TStringField>(this, i, name, size); break;
        }
        fields_.push_back(std::move(field));
    }
}

bool TDataSet::fetchRows(int count)
{
    // No cursor means that the result has been read to its end or that the dataset is closed, so
    // there is nothing to add.
    if (!cursor_ || count <= 0)
        return false;
    const int first = FetchedCount();
    int added = 0;
    try {
        for (; added < count; ++added) {
            fetched_.Clear();
            if (!cursor_->NextPacked(fetched_)) {
                // Dropping the cursor is how the rest of the class learns that all rows are here;
                // fetchAll, IsEmpty and MoveBy test for it.
                cursor_.reset();
                break;
            }
            rows_->push_back(makeRow(arena_->Store(fetched_.Data(), fetched_.Size())));
        }
    } catch (...) {
        // A cursor that failed is not read again. The rows stored before the failure stay in
        // rows_, and the caller gets the exception.
        cursor_.reset();
        throw;
    }
    // The rows asked for are here: until more are wanted, the engine need
    // not keep the read open.
    if (cursor_)
        cursor_->Pause();
    // The sources get the index of the first new row and the number added: 20 rows after 50
    // fetched ones are reported as 50 and 20.
    if (added > 0)
        notify([=](TDataSource* s) { s->NotifyRowsFetched(first, added); });
    return added > 0;
}

void TDataSet::fetchAll()
{
    // Ends because fetchRows drops the cursor once it runs out, and raises if reading fails.
    while (cursor_)
        fetchRows(ReadAheadLimit);
}

// Reading on past the fetched rows fetches as many again as are fetched,
// from one block up to a limit: a long read pauses and resumes its cursor
// a few hundred times, not thousands, and a short one reads little ahead.
int TDataSet::readAhead() const { return std::clamp(FetchedCount(), FetchBlock, ReadAheadLimit); }

int TDataSet::FetchMore(int count)
{
    // The growth is measured because fetchRows only says whether something came. The answer is
    // smaller than `count` at the end of the result, and 0 when nothing is left.
    const int before = FetchedCount();
    fetchRows(count);
    return FetchedCount() - before;
}

// ---------------------------------------------------------------- fields

TField* TDataSet::FindField(const QString& name) const
{
    // Returns the first match regardless of case, and null when there is none; FieldByName raises
    // in that case.
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    if (TField* f = FindField(name))
        return f;
    const QString who = Name().isEmpty() ? QString() : Name() + QStringLiteral(": ");
    throw EDatabaseError(QStringLiteral("%1Field '%2' not found").arg(who, name));
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& f : fields_)
        names << f->FieldName();
    return names;
}

QVariant TDataSet::CurrentValue(int fieldIndex) const
{
    // A closed or empty dataset answers with an invalid QVariant instead of raising, so the value
    // may be asked for at any time.
    if (rows_->empty() || !Active())
        return QVariant();
    return valueOf((*rows_)[static_cast<size_t>(current_)], fieldIndex);
}

const PackedCell* TDataSet::loadCells() const
{
    if (rows_->empty() || !Active())
        return nullptr;
    const Row& r = (*rows_)[static_cast<size_t>(current_)];
    // A changed row keeps its values as QVariants, not as cells; null tells the caller that there
    // are no cells to read from.
    if (r.Changes())
        return nullptr;
    if (const char* packed = r.Packed()) {
        cells_.resize(fields_.size());
        PackedRow::Cells(packed, FieldCount(), cells_.data());
        currentCells_ = cells_.data();
    } else if (uniDirectional_) {
        // A forward-only dataset's one record is its current row of cells.
        currentCells_ = ahead_->Current().Cells();
    } else {
        return nullptr;
    }
    // Both parts say which row the cells belong to. The index alone would not do: after a delete
    // the same index can mean another row.
    cellsIndex_ = current_;
    cellsRowsVersion_ = rows_->Version();
    return currentCells_;
}

QVariant TDataSet::CurrentOldValue(int fieldIndex) const
{
    if (rows_->empty() || !Active())
        return QVariant();
    const Row& r = (*rows_)[static_cast<size_t>(current_)];
    const RecordChanges* changes = r.Changes();
    if (!changes)
        return valueOf(r, fieldIndex);
    // A record not yet in the database has no old value. For an untouched row, above, old and
    // current value are the same.
    if (changes->status == TUpdateStatus::usInserted)
        return QVariant();
    return changes->original.value(fieldIndex);
}

void TDataSet::SetCurrentValue(int fieldIndex, const QVariant& value)
{
    if (!Editing())
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    RecordChanges& r = changesOf(currentRow());
    // fieldIndex has to be that of an existing field; the row is only made long enough for the
    // fields there are.
    if (r.values.size() < FieldCount())
        r.values.resize(FieldCount());
    r.values[fieldIndex] = value;
    TField* field = Fields(fieldIndex);
    if (field->DataType() == TFieldType::ftBlob || field->DataType() == TFieldType::ftMemo ||
        field->DataType() == TFieldType::ftGraphic) {
        // The flags are allocated when first needed. CurrentBlobModified accordingly takes an
        // index beyond their end as unmodified.
        r.blobModified.resize(static_cast<size_t>(FieldCount()), false);
        r.blobModified[static_cast<size_t>(fieldIndex)] = true;
    }
    // Names the one field that changed; Post passes null instead, when the record as a whole is
    // concerned.
    notify([field](TDataSource* s) { s->NotifyRecordChanged(field); });
}

bool TDataSet::CurrentBlobModified(int fieldIndex) const
{
    if (rows_->empty() || !Active())
        return false;
    const Row& row = (*rows_)[static_cast<size_t>(current_)];
    if (!row.Changes())
        return false;
    const RecordChanges& r = *row.Changes();
    return static_cast<size_t>(fieldIndex) < r.blobModified.size() && r.blobModified[static_cast<size_t>(fieldIndex)];
}

void TDataSet::SetCurrentBlobModified(int fieldIndex, bool modified)
{
    // Unlike SetCurrentValue this does not ask for an edit mode, but it does give the row its
    // RecordChanges if it had none. An empty dataset raises in currentRow.
    RecordChanges& r = changesOf(currentRow());
    r.blobModified.resize(static_cast<size_t>(FieldCount()), false);
    r.blobModified[static_cast<size_t>(fieldIndex)] = modified;
}

QVariant TDataSet::ValueAt(int row, int fieldIndex) const
{
    // Looks at fetched rows only and does not fetch: an index past them gives an invalid QVariant
    // even if the cursor still has more.
    if (row < 0 || row >= FetchedCount())
        return QVariant();
    return valueOf((*rows_)[static_cast<size_t>(row)], fieldIndex);
}

// ---------------------------------------------------------------- navigation

namespace {

// A forward-only dataset keeps no row behind its record: whatever needs one
// is refused rather than answered wrong.
[[noreturn]] void refuseOnForwardOnly()
{
    throw EDatabaseError(QStringLiteral("Operation not allowed on a forward-only dataset"));
}

} // namespace

// No rows in memory is not enough: after all fetched rows were deleted, an open cursor may still
// deliver more.
bool TDataSet::IsEmpty() const { return rows_->empty() && !cursor_; }

int TDataSet::RecNo() const { return rows_->empty() || !Active() ? 0 : current_ + 1; }

int TDataSet::RecordCount()
{
    checkActive();
    if (uniDirectional_)
        refuseOnForwardOnly();
    // The count is known only after the rest of the result has been read into memory, which can
    // take long on a large one.
    fetchAll();
    return FetchedCount();
}

void TDataSet::First()
{
    checkActive();
    // A forward-only dataset may still be sent to its first record as long as it has not left it.
    if (uniDirectional_ && !bof_)
        refuseOnForwardOnly();
    postIfEditing();
    if (rows_->empty())
        fetchRows(FetchBlock);
    current_ = 0;
    bof_ = true;
    eof_ = rows_->empty();
    scrolled();
}

void TDataSet::SetUniDirectional(bool on)
{
    // The direction decides how Open reads and stores the rows, so it has to stay the same until
    // Close.
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot change a dataset's direction while it is open"));
    uniDirectional_ = on;
}

bool TDataSet::nextForwardOnly()
{
    // The one record is overwritten in place: no row is kept behind it, no
    // memory grows with the result.
    if (!ahead_->Next(cursor_))
        return false;
    (*rows_)[0].ForgetChanges();
    // The cells belong to the record just replaced, and current_ is still 0, so the index would
    // not show that they are out of date.
    forgetCells();
    return true;
}

void TDataSet::Next()
{
    checkActive();
    if (uniDirectional_ && !rows_->empty()) {
        if (nextForwardOnly()) {
            bof_ = false;
            scrolled();
        } else {
            eof_ = true;
        }
        return;
    }
    postIfEditing();
    if (rows_->empty() && !fetchRows(FetchBlock)) {
        eof_ = true;
        return;
    }
    // Fetches only when the current row is the last one in memory. With three rows, two calls
    // reach index 2 with eof_ still false; the third stays there, sets eof_ and fires no
    // AfterScroll.
    if (current_ + 1 < FetchedCount() || fetchRows(readAhead())) {
        ++current_;
        bof_ = false;
        eof_ = false;
        scrolled();
    } else {
        eof_ = true;
    }
}

void TDataSet::Prior()
{
    checkActive();
    if (uniDirectional_)
        refuseOnForwardOnly();
    postIfEditing();
    if (current_ > 0) {
        --current_;
        bof_ = false;
        eof_ = false;
        scrolled();
    } else {
        bof_ = true;
    }
}

void TDataSet::Last()
{
    checkActive();
    postIfEditing();
    if (uniDirectional_) {
        // Reads through the remaining records, with one scroll notification at the end instead of
        // one for each. An empty result stops at once, as it has no row to reuse.
        while (!rows_->empty() && nextForwardOnly())
            bof_ = false;
        eof_ = true;
        scrolled();
        return;
    }
    fetchAll();
    current_ = std::max(0, FetchedCount() - 1);
    eof_ = true;
    bof_ = rows_->empty();
    scrolled();
}

int TDataSet::MoveBy(int distance)
{
    if (uniDirectional_) {
        checkActive();
        if (distance < 0)
            refuseOnForwardOnly();
        // The record is overwritten in place, so steps are counted by the
        // records read, not by the position.
        int moved = 0;
        while (moved < distance && !rows_->empty()) {
            Next();
            if (eof_)
                break;
            ++moved;
        }
        return moved;
    }
    int moved = 0;
    // The result is the number of rows really moved, negative when going back. From index 3 of
    // five rows MoveBy(4) reaches index 4 and returns 1, and MoveBy(-10) returns -3.
    while (distance > 0 && !(eof_ && current_ + 1 >= FetchedCount() && !cursor_)) {
        const int before = current_;
        Next();
        // Next stayed where it was, so the end has been reached.
        if (current_ == before)
            break;
        ++moved;
        --distance;
    }
    while (distance < 0 && current_ > 0) {
        Prior();
        --moved;
        ++distance;
    }
    return moved;
}

void TDataSet::MoveToIndex(int row)
{
    checkActive();
    postIfEditing();
    while (row >= FetchedCount() && fetchRows(FetchBlock)) {
    }
    // An index beyond the result leaves the position alone without an error, though an edit under
    // way has been posted by then.
    if (row < 0 || row >= FetchedCount())
        return;
    current_ = row;
    bof_ = eof_ = false;
    scrolled();
}

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || rows_->empty())
        return NoBookmark;
    // The id and not the index, so the bookmark still finds its row after others were inserted or
    // deleted before it.
    return (*rows_)[static_cast<size_t>(current_)].id;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const
{
    return rows_->find([=](const Row& r) { return r.id == bookmark; }) >= 0;
}

void TDataSet::GotoBookmark(TBookmark bookmark)
{
    checkActive();
    postIfEditing();
    // Searching the fetched rows is enough, since a row gets its id only when it is fetched or
    // inserted.
    const long long found = rows_->find([=](const Row& r) { return r.id == bookmark; });
    if (found >= 0) {
        current_ = static_cast<int>(found);
        bof_ = eof_ = false;
        scrolled();
        return;
    }
    throw EDatabaseError(QStringLiteral("Record not found"));
}

// ---------------------------------------------------------------- editing

bool TDataSet::CanModify() const { return !uniDirectional_ && (cachedUpdates_ || updateObject_ != nullptr); }

void TDataSet::SetCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    // Without the cache Post writes just its own record, so changes already queued would be left
    // behind.
    if (Active() && UpdatesPending())
        throw EDatabaseError(QStringLiteral("Cannot change cached updates while updates are pending"));
    cachedUpdates_ = on;
}

void TDataSet::UpdateRecord()
{
    // Post calls this before BeforePost, so that what the sources write into the fields is there
    // when the handler runs.
    if (Editing())
        notify([](TDataSource* s) { s->NotifyUpdateData(); });
}

void TDataSet::startNewRecord(int position)
{
    Row r = makeRow(nullptr);
    ChangesRef changes = ChangesRef::Make();
    changes->values.resize(FieldCount());
    changes->status = TUpdateStatus::usInserted;
    r.SetChanges(std::move(changes));
    rows_->insert(static_cast<size_t>(position), std::move(r));
    current_ = position;
    // No backup is needed, because cancelling an insertion removes the row instead of restoring
    // it.
    editBackup_.reset();
    bof_ = eof_ = false;
    // Set before changed(), so that sources redrawing the rows already find the dataset inserting.
    state_ = TDataSetState::dsInsert;
    changed();
    notify([](TDataSource* s) { s->NotifyEditingChanged(); });
}

void TDataSet::Insert()
{
    checkActive();
    postIfEditing();
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    fire(BeforeInsert);
    // The new record takes the current row's index and pushes that row down by one.
    startNewRecord(rows_->empty() ? 0 : current_);
    fire(AfterInsert);
}

void TDataSet::Append()
{
    checkActive();
    postIfEditing();
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    fire(BeforeInsert);
    // Fetched rows are added at the end of rows_, so any read later would land behind the new
    // record.
    fetchAll();
    startNewRecord(FetchedCount());
    fire(AfterInsert);
}

void TDataSet::Edit()
{
    checkActive();
    if (Editing())
        return;
    // Editing a dataset without any row turns into an insertion, but only after the cursor has
    // been asked for more.
    if (rows_->empty() && !fetchRows(FetchBlock)) {
        Insert();
        return;
    }
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    fire(BeforeEdit);
    // A separate copy, since the row's own object takes the edits from here on. It includes the
    // status, so cancelling a second edit of a cached change returns to the first one and not to
    // the fetched values.
    editBackup_ = std::make_shared<RecordChanges>(changesOf(currentRow()));
    setState(TDataSetState::dsEdit);
    fire(AfterEdit);
}

void TDataSet::Post()
{
    checkActive();
    // Posting a record that is not being edited has nothing to do.
    if (!Editing())
        return;
    UpdateRecord();
    fire(BeforePost);
    // Taken only after the notification and the event, since a handler may change the rows and
    // leave an earlier reference dangling.
    Row& row = currentRow();
    RecordChanges& r = changesOf(row);
    const bool inserting = state_ == TDataSetState::dsInsert;
    if (cachedUpdates_) {
        // A cached insertion that is edited again stays usInserted, so ApplyUpdates sends one
        // insert with the latest values.
        if (!inserting && r.status == TUpdateStatus::usUnmodified)
            r.status = TUpdateStatus::usModified;
        // The flag keeps a record that is posted several times from being queued more than once.
        // The queue holds the same object as the row, so later edits show up there too.
        if (!r.pending) {
            r.pending = true;
            pending_.push_back(row.HoldChanges());
        }
    } else {
        // Without a cache the change goes to the database at once; a failure
        // leaves the record in its editing state.
        const OwnWritesScope own(cursor_.get());
        // If this raises, the state and editBackup_ are untouched, and the user can correct the
        // record and post again or cancel.
        ApplyRecord(inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify, r.values, r.original);
        // What has just been written is now what the database holds, so the next change starts
        // from it.
        r.original = r.values;
        r.status = TUpdateStatus::usUnmodified;
        r.blobModified.clear();
    }
    editBackup_.reset();
    setState(TDataSetState::dsBrowse);
    notify([](TDataSource* s) { s->NotifyRecordChanged(nullptr); });
    fire(AfterPost);
}

void TDataSet::postIfEditing()
{
    if (Editing())
        Post();
}

void TDataSet::Cancel()
{
    if (!Editing())
        return;
    fire(BeforeCancel);
    if (state_ == TDataSetState::dsInsert) {
        // Only Post queues a record, so an insertion that is cancelled is not in pending_ and
        // nothing else has to be undone.
        rows_->erase(static_cast<size_t>(current_));
        if (current_ >= FetchedCount())
            current_ = std::max(0, FetchedCount() - 1);
    } else if (editBackup_) {
        // Assigned into the existing object rather than replacing it, because pending_ may hold
        // that same object from an earlier Post.
        changesOf(currentRow()) = *editBackup_;
    }
    editBackup_.reset();
    state_ = TDataSetState::dsBrowse;
    eof_ = rows_->empty();
    changed();
    notify([](TDataSource* s) { s->NotifyEditingChanged(); });
    fire(AfterCancel);
}

void TDataSet::Delete()
{
    checkActive();
    // The record was not posted yet, so cancelling is all there is to do; BeforeDelete and
    // AfterDelete do not fire.
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (rows_->empty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    // The edit is undone first, so that the deletion works with the values from before it.
    if (state_ == TDataSetState::dsEdit)
        Cancel();
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    fire(BeforeDelete);
    // A copy, because the row is erased below and still needed for deleted_. Its changes are the
    // same object as in the queue, which is why the queue can be searched by address.
    const Row r = currentRow();
    if (!cachedUpdates_) {
        // Written before the row leaves memory: if the database refuses, the row is still there.
        ApplyRecord(TUpdateKind::ukDelete, valuesOf(r), originalOf(r));
    } else {
        RecordChanges* changes = r.Changes();
        if (changes && changes->pending) {
            // A queued modification must not be written as well once its record is to be deleted.
            changes->pending = false;
            std::erase_if(pending_, [changes](const ChangesRef& c) { return c.get() == changes; });
        }
        // A record inserted in the cache and not committed is simply forgotten, as the database
        // has no row to delete.
        if (!changes || changes->status != TUpdateStatus::usInserted)
            deleted_.push_back(
                {r, current_,
                 current_ + 1 < FetchedCount() ? (*rows_)[static_cast<size_t>(current_) + 1].id : NoBookmark});
    }
    rows_->erase(static_cast<size_t>(current_));
    // All fetched rows are gone, but the cursor may have more, and one of them can become current.
    if (rows_->empty())
        fetchRows(FetchBlock);
    // The following row has moved up to the deleted one's index and becomes current; only after
    // the last row does the position step back.
    if (current_ >= FetchedCount())
        current_ = std::max(0, FetchedCount() - 1);
    eof_ = rows_->empty();
    bof_ = current_ == 0;
    changed();
    fire(AfterDelete);
}

// ---------------------------------------------------------------- cached updates

bool TDataSet::UpdatesPending() const { return !deleted_.empty() || !pending_.empty(); }

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (!Active() || rows_->empty())
        return TUpdateStatus::usUnmodified;
    const Row& r = currentRow();
    return r.Changes() ? r.Changes()->status : TUpdateStatus::usUnmodified;
}

void TDataSet::ApplyRecord(TUpdateKind, const QVector<QVariant>&, const QVector<QVariant>&)
{
    // A dataset that can write overrides this. Callers pass the kind of change, the values as they
    // are now and the original ones.
    throw EDatabaseError(QStringLiteral("Dataset '%1' cannot write its changes").arg(Name()));
}

void TDataSet::ApplyUpdates()
{
    checkActive();
    postIfEditing();
    const OwnWritesScope own(cursor_.get());
    // Deletions go first, so that a new record may reuse the key of a deleted one. Neither list is
    // cleared here: after a failure or a rollback the same changes can be applied again or
    // cancelled.
    for (const DeletedRow& d : deleted_)
        ApplyRecord(TUpdateKind::ukDelete, valuesOf(d.row), originalOf(d.row));
    for (const auto& r : pending_) {
        if (r->status == TUpdateStatus::usInserted)
            ApplyRecord(TUpdateKind::ukInsert, r->values, r->original);
        else if (r->status == TUpdateStatus::usModified)
            ApplyRecord(TUpdateKind::ukModify, r->values, r->original);
    }
}

void TDataSet::CommitUpdates()
{
    // Writes nothing itself. It belongs after an ApplyUpdates that succeeded, since it makes the
    // cache forget what was still to be written.
    deleted_.clear();
    // These objects are shared with the rows, so the rows become unmodified here as well.
    for (const auto& r : pending_) {
        r->original = r->values;
        r->status = TUpdateStatus::usUnmodified;
        r->blobModified.clear();
        r->pending = false;
    }
    pending_.clear();
}

void TDataSet::CancelUpdates()
{
    if (!Active())
        return;
    // An unfinished edit or insertion is undone first, so that only posted changes remain to be
    // dealt with.
    Cancel();
    bool inserted = false;
    for (const auto& r : pending_) {
        r->pending = false;
        if (r->status == TUpdateStatus::usInserted) {
            // Inserted rows stay for now, since a deleted row may have to go back in front of one
            // of them.
            inserted = true;
            continue;
        }
        r->values = r->original;
        r->status = TUpdateStatus::usUnmodified;
    }
    pending_.clear();
    // Deleted records go back first, latest first, each before the row that
    // followed it (an inserted one too, which leaves after them): positions
    // alone would be off by every insert made since.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        if (RecordChanges* changes = it->row.Changes()) {
            changes->status = TUpdateStatus::usUnmodified;
            changes->blobModified.clear();
        }
        const TBookmark next = it->next;
        // Of the rows A, B, C, D first B is deleted (next is C), then C (next is D). Going
        // backwards, C returns before D and B then finds C. In the order of deletion B would look
        // for a row that is still missing.
        const long long before = next == NoBookmark ? -1 : rows_->find([next](const Row& r) { return r.id == next; });
        // Without a following row the old index serves, limited to the rows there are now.
        const int at = before >= 0 ? static_cast<int>(before) : std::min(it->position, FetchedCount());
        rows_->insert(static_cast<size_t>(at), it->row);
    }
    deleted_.clear();
    if (inserted)
        rows_->eraseIf([](const Row& r) { return r.Changes() && r.Changes()->status == TUpdateStatus::usInserted; });
    // Goes over all rows, not just the queued ones, because SetCurrentBlobModified can set flags
    // on a row that was not posted.
    rows_->forEach([](const Row& r) {
        if (RecordChanges* changes = r.Changes())
            changes->blobModified.clear();
    });
    // Removing the inserted rows may have left the position beyond the end.
    if (current_ >= FetchedCount())
        current_ = std::max(0, FetchedCount() - 1);
    eof_ = rows_->empty();
    changed();
}

} // namespace db
