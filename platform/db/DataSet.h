#pragma once

#include "Component.h"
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
class TDatabase;
class TUpdateSQL;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum class TUpdateKind { ukModify, ukInsert, ukDelete };

// A bookmark names a record for as long as the dataset stays open.
using TBookmark = qint64;
constexpr TBookmark NoBookmark = -1;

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
    int FetchedCount() const { return static_cast<int>(records_.size()); }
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

    // --- used by fields and data sources
    QVariant CurrentValue(int fieldIndex) const;
    QVariant CurrentOldValue(int fieldIndex) const;
    void SetCurrentValue(int fieldIndex, const QVariant& value);
    bool CurrentBlobModified(int fieldIndex) const;
    void SetCurrentBlobModified(int fieldIndex, bool modified);
    void AttachDataSource(TDataSource* source);
    void DetachDataSource(TDataSource* source);

    // How many rows an open or a fetch-ahead reads at once.
    static constexpr int FetchBlock = 64;

protected:
    // Opens the engine cursor for the dataset's statement.
    virtual std::unique_ptr<ICursor> CreateCursor() = 0;
    // Runs one cached change through the update object (or raises).
    virtual void ApplyRecord(TUpdateKind kind, const QVector<QVariant>& values,
                             const QVector<QVariant>& oldValues);
    virtual void InternalClose() {}
    // The row layout the engine gives decides the field classes once.
    void CreateFields(const ICursor& cursor, const QVector<QVariant>* firstRow);

private:
    struct Record {
        QVector<QVariant> values;
        QVector<QVariant> original;
        std::vector<bool> blobModified;
        TUpdateStatus status = TUpdateStatus::usUnmodified;
        TBookmark id = NoBookmark;
        bool pending = false; // listed in pending_
    };
    struct DeletedRecord {
        std::shared_ptr<Record> record;
        int position;
    };

    void checkActive() const;
    void checkBrowseOrEditing(const char* action) const;
    bool isEmptyNow() const { return records_.empty(); }
    bool fetchRows(int count);
    bool nextForwardOnly();
    void fetchAll();
    void closeCursor() { cursor_.reset(); }
    void setState(TDataSetState state);
    void scrolled();
    void changed();
    void startNewRecord(int position);
    void applyOne(const Record& record, TUpdateKind kind);
    std::shared_ptr<Record> newRecord();
    Record& current();
    const Record& current() const;
    template <typename F> void notify(F f);
    void fire(const TDataSetNotifyEvent& event);

    TDataSetState state_ = TDataSetState::dsInactive;
    std::vector<std::unique_ptr<TField>> fields_;
    std::unique_ptr<ICursor> cursor_;
    std::vector<std::shared_ptr<Record>> records_;
    std::vector<DeletedRecord> deleted_;
    // Records inserted or modified in the cache, in the order of their first
    // change: saving touches these, never the whole list.
    std::vector<std::shared_ptr<Record>> pending_;
    std::shared_ptr<Record> editBackup_;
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

// A parameter of a statement, parsed from ":name" in its text.
class ORVEK_DB_EXPORT TParam {
public:
    explicit TParam(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    TFieldType DataType() const { return type_; }
    void SetDataType(TFieldType type) { type_ = type; }
    // Whether a value (null included) was given.
    bool Bound() const { return bound_; }

    QVariant Value() const { return value_; }
    void SetValue(const QVariant& value);
    void SetAsString(const QString& value);
    void SetAsFloat(double value);
    void SetAsInteger(qint64 value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsBlob(const QByteArray& value);
    void Clear();
    bool IsNull() const { return !value_.isValid() || value_.isNull(); }
    QString AsString() const;
    double AsFloat() const;

private:
    QString name_;
    TFieldType type_ = TFieldType::ftUnknown;
    QVariant value_;
    bool bound_ = false;
};

class ORVEK_DB_EXPORT TParams {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam& Items(int index) { return *items_.at(static_cast<size_t>(index)); }
    const TParam& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TParam* FindParam(const QString& name) const;
    // Raises EDatabaseError naming the missing parameter.
    TParam& ParamByName(const QString& name) const;
    // Rebuilds the list from the names in a statement, in order of first
    // appearance; every value is reset.
    void Assign(const QStringList& names);
    // The values for the engine; raises EDatabaseError for a parameter that
    // was never given a value.
    ParamValues Values() const;

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

// The statements that write a dataset's cached changes. Their parameters are
// the dataset's fields by name; OLD_NAME is the field's value as read. A
// statement that holds only a comment does nothing.
class ORVEK_DB_EXPORT TUpdateSQL : public TComponent {
public:
    explicit TUpdateSQL(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TUpdateSQL() override;
    QString ClassName() const override { return QStringLiteral("TUpdateSQL"); }

    QStringList ModifySQL, InsertSQL, DeleteSQL;
    const QStringList& SQL(TUpdateKind kind) const;
};

// A statement on a database named by name (compared without regard to
// case). Changing the SQL closes the query and rebuilds its parameters.
class ORVEK_DB_EXPORT TQuery : public TDataSet {
public:
    explicit TQuery(TComponent* owner = nullptr);
    ~TQuery() override;
    QString ClassName() const override { return QStringLiteral("TQuery"); }

    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);
    // The database the name reaches; raises EDatabaseError when none does.
    TDatabase& Database() const;

    const QStringList& SQL() const { return sql_; }
    void SetSQL(const QStringList& lines);
    void SetSQL(const QString& text) { SetSQL(text.split(QLatin1Char('\n'))); }
    void AddSQL(const QString& line);
    void ClearSQL() { SetSQL(QStringList{}); }
    QString Text() const { return sql_.join(QLatin1Char('\n')); }

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    TParam& ParamByName(const QString& name) { return params_.ParamByName(name); }
    int ParamCount() const { return params_.Count(); }

    // Runs a statement that returns no rows.
    void ExecSQL();
    qint64 RowsAffected() const { return rowsAffected_; }
    void Prepare() {}
    void UnPrepare() {}

protected:
    std::unique_ptr<ICursor> CreateCursor() override;
    void ApplyRecord(TUpdateKind kind, const QVector<QVariant>& values,
                     const QVector<QVariant>& oldValues) override;
    void InternalClose() override;

private:
    // What an update statement needs, worked out once per statement text.
    struct UpdatePlan {
        QString text;
        QStringList params;
        bool nothingToRun = false;
        bool expectsOneRow = false;
    };
    const UpdatePlan& updatePlan(TUpdateKind kind, const QStringList& sql);

    QString databaseName_;
    QStringList sql_;
    TParams params_;
    UpdatePlan plans_[3];
    qint64 rowsAffected_ = -1;
    TDatabase* openOn_ = nullptr;
};

} // namespace db
