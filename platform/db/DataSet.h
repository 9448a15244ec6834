#pragma once

#include "Component.h"
#include "DataSetTypes.h"
#include "Driver.h"
#include "Fields.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class TDataSource;
class TDataSetAccess;
class TDatabase;
class TUpdateSQL;
class RowList;
class RowArena;
class RowsAhead;
class Row;
struct RecordChanges;
class ChangesRef;

using TDataSetNotifyEvent = std::function<void(class TDataSet*)>;

// A set of records with a current one, fields, the states inactive, browse,
// edit and insert, and cached updates. Rows are fetched from the engine as
// navigation and grids need them.
class ORVEK_DB_EXPORT TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;
    QString ClassName() const override { return QStringLiteral("TDataSet"); }

    // --- opening and state
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    void Open();
    void Close();
    TDataSetState State() const { return state_; }
    // A record is being edited or inserted: Post and Cancel have work to do.
    bool Editing() const { return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert; }

    // --- fields
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const { return fields_.at(static_cast<size_t>(index)).get(); }
    // Without regard to case; FieldByName raises EDatabaseError naming the
    // missing field.
    TField* FindField(const QString& name) const;
    TField* FieldByName(const QString& name) const;
    QStringList FieldNames() const;

    // --- navigation
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    // 1-based position of the current record; 0 when there is none.
    int RecNo() const;
    // Fetches every row to count them.
    int RecordCount();

    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark bookmark) const;
    void GotoBookmark(TBookmark bookmark);

    // A forward-only dataset keeps no rows behind the current one: for
    // reading a whole result once (a printout, an export). Set before Open;
    // it refuses moving back and editing.
    bool UniDirectional() const { return uniDirectional_; }
    void SetUniDirectional(bool on);

    // --- editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Asks the data-aware controls to write what they hold into the fields.
    void UpdateRecord();
    bool CanModify() const;

    // --- cached updates
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool on);
    TUpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TUpdateSQL* updateObject) { updateObject_ = updateObject; }
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    // Runs the update object's statement for every cached change; keeps the
    // cache, so that a rolled back transaction can apply it again.
    void ApplyUpdates();
    // Forgets the cache: the records as they are now become the records as
    // read.
    void CommitUpdates();
    // Discards every cached change: the rows as read come back.
    void CancelUpdates();

    // --- grids: rows by position without moving the current record
    int FetchedCount() const;
    bool CanFetchMore() const { return cursor_ != nullptr; }
    // Fetches up to `count` more rows; returns how many came.
    int FetchMore(int count);
    QVariant ValueAt(int row, int fieldIndex) const;
    // 0-based index of the current record; -1 when there is none.
    int CurrentIndex() const { return isEmptyNow() ? -1 : current_; }
    void MoveToIndex(int row);

    void DisableControls() { ++disableCount_; }
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // --- events
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, AfterScroll;

    // The current record's value of a field by its index; null when there
    // is none.
    QVariant CurrentValue(int fieldIndex) const;

    // How many rows an open reads: a screen of fifty records, and the one
    // after them, which tells whether the screen's last record is the last.
    static constexpr int FirstFetch = 51;
    // How many rows a fetch-ahead reads at least.
    static constexpr int FetchBlock = 64;
    // The most rows reading on fetches at once.
    static constexpr int ReadAheadLimit = 4096;

protected:
    // Opens the engine cursor for the dataset's statement.
    virtual std::unique_ptr<ICursor> CreateCursor() = 0;
    // Runs one cached change through the update object (or raises).
    virtual void ApplyRecord(TUpdateKind kind, const QVector<QVariant>& values, const QVector<QVariant>& oldValues);
    virtual void InternalClose() {}
    // The row layout the engine gives decides the field classes once.
    void CreateFields(const ICursor& cursor, const QVector<QVariant>* firstRow);

private:
    // What only fields and data sources use: see DataSet_p.h.
    friend class TDataSetAccess;
    QVariant CurrentOldValue(int fieldIndex) const;
    const PackedCell* loadCells() const;
    void forgetCells() { cellsIndex_ = -1; }
    void SetCurrentValue(int fieldIndex, const QVariant& value);
    bool CurrentBlobModified(int fieldIndex) const;
    void SetCurrentBlobModified(int fieldIndex, bool modified);
    void AttachDataSource(TDataSource* source);
    void DetachDataSource(TDataSource* source);

    struct DeletedRow;

    void checkActive() const;
    void checkBrowseOrEditing(const char* action) const;
    // Starting another record first posts the one being edited.
    void postIfEditing();
    bool isEmptyNow() const;
    bool fetchRows(int count);
    bool nextForwardOnly();
    void fetchAll();
    int readAhead() const;
    void closeCursor() { cursor_.reset(); }
    void forgetRows();
    void setState(TDataSetState state);
    void scrolled();
    void changed();
    void startNewRecord(int position);
    Row makeRow(const char* packed);
    Row& currentRow();
    const Row& currentRow() const;
    RecordChanges& changesOf(Row& row);
    QVariant valueOf(const Row& row, int fieldIndex) const;
    QVector<QVariant> valuesOf(const Row& row) const;
    QVector<QVariant> originalOf(const Row& row) const;
    template <typename F> void notify(F f);
    void fire(const TDataSetNotifyEvent& event);

    TDataSetState state_ = TDataSetState::dsInactive;
    std::vector<std::unique_ptr<TField>> fields_;
    std::unique_ptr<ICursor> cursor_;
    // Fetched rows keep the engine's bytes, in the arena, until a field
    // reads them; a forward-only dataset keeps its one row as cells.
    std::unique_ptr<RowList> rows_;
    std::unique_ptr<RowArena> arena_;
    PackedRowWriter fetched_;
    // A forward-only dataset's one record and the rows it read ahead.
    std::unique_ptr<RowsAhead> ahead_;
    // The current record's values as cells while nobody wrote to it, kept
    // while the same record stays current: the fields of one record read
    // one pass over its bytes, not one each. `cellsIndex_` is the record
    // they are of (-1 for none) in the rows as they were at
    // `cellsRowsVersion_`.
    mutable std::vector<PackedCell> cells_;
    mutable const PackedCell* currentCells_ = nullptr;
    mutable int cellsIndex_ = -1;
    mutable quint64 cellsRowsVersion_ = 0;
    std::vector<DeletedRow> deleted_;
    // Records inserted or modified in the cache, in the order of their first
    // change: saving touches these, never the whole list.
    std::vector<ChangesRef> pending_;
    std::shared_ptr<RecordChanges> editBackup_;
    int current_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    TBookmark nextId_ = 1;
    bool cachedUpdates_ = false;
    bool uniDirectional_ = false;
    TUpdateSQL* updateObject_ = nullptr;
    std::vector<TDataSource*> dataSources_;
    int disableCount_ = 0;
    bool pendingNotify_ = false;
};

} // namespace db

// The classes that were declared here live in headers of their own; code
// that includes this header for them keeps compiling.
#include "Param.h"
#include "Params.h"
#include "Query.h"
#include "UpdateSQL.h"
