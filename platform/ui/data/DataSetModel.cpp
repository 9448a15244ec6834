/*
 * Presents a dataset to Qt views as a table, with columns from the column specs and rows from the
 * records fetched so far. Dataset events arrive through Link and end in replaceRows, rowsFetched
 * or a repaint of the current row; edits go the other way through setData and writeCell. rows_ is
 * the count the views have been told, which can differ from the fetched count until the two are
 * brought together. View rows and dataset rows differ while order_ is active, so they are
 * converted at each crossing.
 */
#include "DataSetModel.h"

#include "FieldText.h"

#include "ui/Guard.h"

#include "db/DataSet.h"
#include "db/Fields.h"

namespace ui {

namespace {

Qt::Alignment toQt(db::TAlignment alignment)
{
    switch (alignment) {
    case db::TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case db::TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case db::TAlignment::taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

// ---------------------------------------------------------------- link

void DataSetModel::Link::ActiveChanged()
{
    const bool active = model_.ActiveDataSet() != nullptr;
    // Listeners hear of the change before the rows do; on closing, the old row count is still in
    // place at this point.
    emit model_.activeChanged(active);
    if (active)
        model_.replaceRows();
    else
        model_.clearRowsLater();
}

void DataSetModel::Link::DataSetChanged() { model_.replaceRows(); }
void DataSetModel::Link::DataSetScrolled() { model_.emitCurrentRowChanged(); }
void DataSetModel::Link::RecordChanged(db::TField* field) { model_.recordChanged(field); }
void DataSetModel::Link::RowsFetched(int first, int count) { model_.rowsFetched(first, count); }

void DataSetModel::Link::EditingChanged()
{
    // The row header's mark tells browsing, editing and inserting apart.
    model_.announceIndicator();
    // A saved record takes its place in the view's own order.
    db::TDataSet* ds = model_.ActiveDataSet();
    // During an edit or insert the rows stay where they are, so the record does not move away
    // while it is being typed in.
    if (model_.order_.Active() && ds && ds->State() == db::TDataSetState::dsBrowse)
        model_.replaceRows();
    emit model_.editingChanged();
}

// ---------------------------------------------------------------- model

DataSetModel::DataSetModel(db::TComponent* errorSender, QObject* parent)
    : QAbstractTableModel(parent), errorSender_(errorSender), link_(*this)
{
}

DataSetModel::~DataSetModel() = default;

// Null also when a dataset is attached but the link is not active, so callers need only this one
// check.
db::TDataSet* DataSetModel::ActiveDataSet() const { return link_.Active() ? link_.DataSet() : nullptr; }

void DataSetModel::SetColumns(std::vector<TDataColumnSpec> columns)
{
    // Equal columns cause no reset, so the views keep their selection and the sort stays; only the
    // field positions are looked up again.
    if (columns == columns_) {
        resolveFields();
        return;
    }
    beginResetModel();
    columns_ = std::move(columns);
    resolveFields();
    titles_.clear();
    // The sort column is a position in the old layout and means nothing in the new one.
    sortColumn_ = -1;
    order_.Clear();
    endResetModel();
    emitCurrentRowChanged();
}

void DataSetModel::resolveFields()
{
    // Positions are kept rather than field pointers, and -1 marks a column whose field was not
    // found. ColumnField checks the position against the dataset's current field count on each
    // use.
    fieldIndexes_.assign(columns_.size(), -1);
    db::TDataSet* ds = ActiveDataSet();
    if (!ds)
        return;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (db::TField* field = ds->FindField(columns_[i].FieldName))
            fieldIndexes_[i] = field->Index();
}

db::TField* DataSetModel::ColumnField(int column) const
{
    db::TDataSet* ds = ActiveDataSet();
    if (!ds || column < 0 || column >= static_cast<int>(fieldIndexes_.size()))
        return nullptr;
    const int index = fieldIndexes_[static_cast<size_t>(column)];
    return index >= 0 && index < ds->FieldCount() ? ds->Fields(index) : nullptr;
}

void DataSetModel::SetEditingAllowed(bool allowed)
{
    if (editingAllowed_ == allowed)
        return;
    editingAllowed_ = allowed;
    if (rows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

void DataSetModel::SetShowsIndicator(bool show)
{
    showIndicator_ = show;
    // Set without announceIndicator, since the header change below covers all rows, including the
    // one that had the mark.
    markedRow_ = show ? CurrentRow() : -1;
    if (rows_ > 0)
        emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

int DataSetModel::CurrentRow() const
{
    db::TDataSet* ds = ActiveDataSet();
    // The dataset counts in its own order, so the index is converted to the row the views show.
    return ds ? order_.ToView(ds->CurrentIndex()) : -1;
}

void DataSetModel::SortRows(int column, Qt::SortOrder order)
{
    // A column past the end counts as no sorting, the same as a negative one.
    if (column >= columnCount())
        column = -1;
    if (column == sortColumn_ && order == sortOrder_)
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    replaceRows();
}

// Sorting needs the full set of records, so this reads until the dataset has no more. An error
// ends the loop through the guard, and the rows read up to then are what gets sorted.
void DataSetModel::fetchAll()
{
    db::TDataSet* ds = ActiveDataSet();
    if (!ds || !ds->CanFetchMore())
        return;
    // Makes rowsFetched ignore the blocks read here; replaceRows, which started this, announces
    // them all in one step afterwards.
    fetchingAll_ = true;
    Guarded(errorSender_, [ds] {
        while (ds->CanFetchMore())
            ds->FetchMore(16 * db::TDataSet::FetchBlock);
    });
    fetchingAll_ = false;
}

void DataSetModel::orderRows()
{
    db::TDataSet* ds = ActiveDataSet();
    db::TField* field = sortColumn_ >= 0 ? ColumnField(sortColumn_) : nullptr;
    // Without a sort column, or with one whose field is missing, the rows go back to the dataset's
    // own order.
    if (!ds || !field) {
        order_.Clear();
        return;
    }
    fetchAll();
    order_.Build(*ds, field->Index(), sortOrder_);
}

// Returns true only when the dataset really stands on the requested record. Asking for the row it
// is already on succeeds without a move.
bool DataSetModel::SelectRow(int viewRow)
{
    db::TDataSet* ds = ActiveDataSet();
    if (!ds || viewRow < 0)
        return false;
    const int row = dataSetRow(viewRow);
    if (row == ds->CurrentIndex())
        return true;
    const bool moved = Guarded(errorSender_, [ds, row] { ds->MoveToIndex(row); });
    // A move can end without an error and still land elsewhere, so the position is checked as
    // well.
    if (!moved || ds->CurrentIndex() != row) {
        // The views asked for a row the record did not reach: put them back.
        emitCurrentRowChanged();
        return false;
    }
    return true;
}

// The rows a view already has become the new rows in place; only the
// difference in count is removed or added. A view keeps its current cell,
// its selection and its row header, and repaints only the cells.
void DataSetModel::replaceRows()
{
    // Cancels a clearing that is still queued: the rows are brought up to date here.
    clearPending_ = false;
    resolveFields();
    // Must come before the count is taken, because sorting can fetch more records.
    orderRows();
    db::TDataSet* ds = ActiveDataSet();
    const int fetched = ds ? ds->FetchedCount() : 0;
    // Surplus rows go first, so the repaint below covers only rows that still exist. Going from
    // 100 rows to 60 removes 60 to 99 and repaints 0 to 59; going from 100 to 150 repaints 0 to 99
    // and then inserts 100 to 149.
    if (fetched < rows_) {
        beginRemoveRows(QModelIndex(), fetched, rows_ - 1);
        rows_ = fetched;
        endRemoveRows();
    }
    if (rows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    if (fetched > rows_) {
        beginInsertRows(QModelIndex(), rows_, fetched - 1);
        rows_ = fetched;
        endInsertRows();
    }
    // Titles without a caption of their own come from the fields: a header
    // is told only when one of them reads differently now.
    QStringList titles;
    titles.reserve(columnCount());
    for (int column = 0; column < columnCount(); ++column)
        titles.append(headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    if (titles != titles_) {
        titles_ = titles;
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    emitCurrentRowChanged();
}

// A dataset that closes is mostly reopened at once, with a new order or a
// new filter. Its rows leave the views only if it is still closed when the
// event loop comes back, so that the reopening replaces them in place; in
// between, the rows read as empty (there is no dataset to read).
void DataSetModel::clearRowsLater()
{
    // With no rows on show there is nothing to keep in place, so the update need not wait.
    if (rows_ == 0) {
        replaceRows();
        return;
    }
    clearPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // If the dataset reopened in the meantime, replaceRows has cleared the flag and this
            // call does nothing.
            if (clearPending_ && !ActiveDataSet())
                replaceRows();
        },
        Qt::QueuedConnection);
}

void DataSetModel::rowsFetched(int first, int count)
{
    db::TDataSet* ds = ActiveDataSet();
    if (!ds || fetchingAll_)
        return; // rows read while opening or ordering: that step tells the views
    // Only a block that starts right after the known rows can be appended. With 50 rows, first 50
    // and count 50 insert rows 50 to 99; a gap, an overlap or an active sort rebuilds the rows
    // instead.
    if (first != rows_ || count <= 0 || order_.Active()) {
        replaceRows();
        return;
    }
    beginInsertRows(QModelIndex(), first, first + count - 1);
    rows_ += count;
    endInsertRows();
}

void DataSetModel::syncRowCount()
{
    // A dataset with its controls disabled fetches without telling anyone.
    db::TDataSet* ds = ActiveDataSet();
    const int fetched = ds ? ds->FetchedCount() : 0;
    // In a sorted view new records can belong anywhere, so appending at the end would be wrong.
    // When rowsFetched has already counted the rows, the numbers agree and nothing happens here.
    if (order_.Active() && fetched != rows_) {
        replaceRows();
    } else if (fetched > rows_) {
        beginInsertRows(QModelIndex(), rows_, fetched - 1);
        rows_ = fetched;
        endInsertRows();
    } else if (fetched < rows_) {
        replaceRows();
    }
}

void DataSetModel::recordChanged(db::TField*)
{
    const int row = CurrentRow();
    if (row < 0 || row >= rows_ || columns_.empty())
        return;
    // The whole row is announced, whichever field changed.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::emitCurrentRowChanged()
{
    announceIndicator();
    emit currentRowChanged(CurrentRow());
}

// Only the current row carries a mark: the row that had it and the row that
// has it now are the ones to draw again. Not told as a change of header
// data, which makes every view of the model lay itself out again.
void DataSetModel::announceIndicator()
{
    const int current = showIndicator_ ? CurrentRow() : -1;
    // When the mark moves from row 3 to row 5, both are announced. When it stays on row 5, that
    // row is announced once, since its sign may have changed with the dataset's state.
    if (markedRow_ >= 0 && markedRow_ < rows_ && markedRow_ != current)
        emit indicatorChanged(markedRow_);
    if (current >= 0 && current < rows_)
        emit indicatorChanged(current);
    markedRow_ = current;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    // After a close, rows_ can still be above zero while no dataset is there; such cells pass this
    // test and then read as empty because ColumnField gives null.
    if (!index.isValid() || index.row() >= rows_)
        return QVariant();
    const TDataColumnSpec& columnLayout = columns_[static_cast<size_t>(index.column())];
    db::TField* field = ColumnField(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A check box column shows only its box, never the text behind it.
        if (columnLayout.CheckBox || !field)
            return QVariant();
        return FieldDisplayText(field, FieldValueAt(field, dataSetRow(index.row())));
    case Qt::EditRole: return field ? FieldEditText(field, FieldValueAt(field, dataSetRow(index.row()))) : QString();
    case Qt::TextAlignmentRole:
        // The column's own alignment wins over the field's.
        if (columnLayout.Alignment)
            return QVariant::fromValue(*columnLayout.Alignment);
        return QVariant::fromValue(field ? toQt(field->Alignment()) : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole: return columnLayout.CheckBox ? checkState(index.row(), index.column()) : QVariant();
    default: return QVariant();
    }
}

QVariant DataSetModel::checkState(int row, int column) const
{
    db::TField* field = ColumnField(column);
    const QString text = field ? FieldEditText(field, FieldValueAt(field, dataSetRow(row))) : QString();
    // Letter case is ignored, so y counts as checked when ValueChecked is Y. Text that matches
    // neither value reads as unchecked.
    const bool checked = text.compare(columns_[static_cast<size_t>(column)].ValueChecked, Qt::CaseInsensitive) == 0;
    return checked ? Qt::Checked : Qt::Unchecked;
}

QString DataSetModel::indicatorMark(int row) const
{
    db::TDataSet* ds = ActiveDataSet();
    // The row comes from the view, so it is converted before it is compared with the dataset's
    // position.
    if (!ds || dataSetRow(row) != ds->CurrentIndex())
        return QString();
    switch (ds->State()) {
    case db::TDataSetState::dsInsert: return QStringLiteral("*");
    case db::TDataSetState::dsEdit: return QStringLiteral("I");
    default: return QStringLiteral("\u25B6");
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return showIndicator_ ? indicatorMark(section) : QString();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant();
    }
    if (section < 0 || section >= columnCount())
        return QVariant();
    const TDataColumnSpec& columnLayout = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) {
        // The title is the column's caption, else the field's label, else the bare field name,
        // which also serves while the dataset is closed.
        if (!columnLayout.Caption.isEmpty())
            return columnLayout.Caption;
        if (db::TField* field = ColumnField(section))
            return field->DisplayLabel();
        return columnLayout.FieldName;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnLayout.HeaderAlignment);
    return QVariant();
}

// The grid, the column, the dataset and the field must all permit the change; one refusal is
// enough. flags and setData both ask here, so what a view offers and what the model accepts agree.
bool DataSetModel::cellEditable(int column) const
{
    if (!editingAllowed_ || column < 0 || column >= columnCount() || !columns_[static_cast<size_t>(column)].Editable)
        return false;
    db::TDataSet* ds = ActiveDataSet();
    db::TField* field = ColumnField(column);
    return ds && field && ds->CanModify() && !field->ReadOnly();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A check box column is checkable but not editable, so views toggle it and open no text
    // editor.
    if (cellEditable(index.column()))
        flags |= columns_[static_cast<size_t>(index.column())].CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rows_ || !cellEditable(index.column()))
        return false;
    const TDataColumnSpec& columnLayout = columns_[static_cast<size_t>(index.column())];
    // Each kind of column takes only its own role: a check state for check boxes, text for the
    // others. A partly checked state is written as ValueUnchecked.
    if (role == Qt::CheckStateRole && columnLayout.CheckBox) {
        const bool checked = value.toInt() == Qt::Checked;
        return writeCell(index.row(), index.column(),
                         checked ? columnLayout.ValueChecked : columnLayout.ValueUnchecked);
    }
    if (role == Qt::EditRole && !columnLayout.CheckBox)
        return writeCell(index.row(), index.column(), value.toString());
    return false;
}

bool DataSetModel::writeCell(int row, int column, const QString& text)
{
    db::TDataSet* ds = ActiveDataSet();
    db::TField* field = ColumnField(column);
    if (!ds || !field)
        return false;
    // Converted before the move, so a reordering set off by the move cannot turn the write to
    // another record.
    const int recordRow = dataSetRow(row);
    return Guarded(errorSender_, [=] {
        // Edit and SetAsString act on the current record, so the dataset has to stand on the right
        // one first.
        if (ds->CurrentIndex() != recordRow)
            ds->MoveToIndex(recordRow);
        // An edit or insert already under way is continued, so several cells can change in one
        // record. Nothing is posted here.
        if (ds->State() == db::TDataSetState::dsBrowse)
            ds->Edit();
        field->SetAsString(text);
    });
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    db::TDataSet* ds = ActiveDataSet();
    // A sorted view has already read everything through fetchAll, so it does not ask for more
    // while scrolling.
    return !parent.isValid() && ds && !order_.Active() && ds->CanFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    db::TDataSet* ds = ActiveDataSet();
    if (parent.isValid() || !ds)
        return;
    Guarded(errorSender_, [ds] { ds->FetchMore(db::TDataSet::FetchBlock); });
    // Runs even if the fetch failed, so that records which did arrive are still shown.
    syncRowCount();
}

} // namespace ui
