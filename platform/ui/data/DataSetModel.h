#pragma once

#include "RowOrder.h"
#include "db/DataSource.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class TComponent;
class TDataSet;
class TField;
} // namespace db

namespace ui {

// What one column of a grid shows: a field by name, with the grid's own
// caption and alignments. A check-box column shows the field as a check
// mark, ticked when the value's text equals ValueChecked.
struct TDataColumnSpec {
    QString FieldName;
    QString Caption;                        // empty: the field's display label
    std::optional<Qt::Alignment> Alignment; // unset: the field's own
    Qt::Alignment HeaderAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool Editable = false;
    bool CheckBox = false;
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");

    bool operator==(const TDataColumnSpec& other) const = default;
};

// The one Qt item model every grid reads a dataset through. Rows are the
// rows the dataset has fetched so far; the view asks for more as it scrolls
// (canFetchMore/fetchMore), so a view over a huge result shows its first
// screen at once. The current row follows the dataset's current record both
// ways: SelectRow moves the record, and a record that moves by itself is
// announced with currentRowChanged. Reopening the dataset replaces the rows
// in place and keeps the columns, so a view keeps their widths, its
// scrolling sideways and its current cell; only a change of the columns
// resets the model.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // errorSender is the control whose guard reports failed edits and moves.
    explicit DataSetModel(db::TComponent* errorSender, QObject* parent = nullptr);
    ~DataSetModel() override;

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    // The dataset when it is open and its source enabled; null otherwise.
    db::TDataSet* ActiveDataSet() const;

    void SetColumns(std::vector<TDataColumnSpec> columns);
    const std::vector<TDataColumnSpec>& Columns() const { return columns_; }
    // The field a column shows while the dataset is open; null when none.
    db::TField* ColumnField(int column) const;

    // Whether cells may be edited at all (the grid's own switch); a cell is
    // editable only if its column is, and the dataset and field allow it.
    void SetEditingAllowed(bool allowed);
    bool EditingAllowed() const { return editingAllowed_; }

    // 0-based current record; -1 when there is none.
    int CurrentRow() const;
    // Makes a row the current record (posting a pending edit first, as
    // moving always does). Failures go through the guard and the current
    // row stays where it was; false then.
    bool SelectRow(int row);

    // The rows in the order of one column's values (a view's own sorting)
    // instead of the dataset's; column -1 goes back to the dataset's order.
    // Ordering reads every row of the dataset first, and keeps the order
    // when the dataset is reopened or its rows change.
    void SortRows(int column, Qt::SortOrder order);
    int SortColumn() const { return sortColumn_; }
    // The dataset's record shown at a row of the model, under its order.
    int RecordIndex(int row) const { return dataSetRow(row); }

    // Shown in the row header: the current row's mark.
    bool ShowsIndicator() const { return showIndicator_; }
    void SetShowsIndicator(bool show);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The dataset's current record moved (or the rows were reread).
    void currentRowChanged(int row);
    // The dataset opened or closed; emitted before the rows are replaced.
    void activeChanged(bool active);
    // The dataset entered or left edit or insert state.
    void editingChanged();
    // The mark in the row header of `row` changed (see headerData).
    void indicatorChanged(int row);

private:
    class Link;
    friend class Link;

    void replaceRows();
    void orderRows();
    void fetchAll();
    int dataSetRow(int row) const { return order_.ToDataSet(row); }
    void clearRowsLater();
    void rowsFetched(int first, int count);
    void recordChanged(db::TField* field);
    void syncRowCount();
    void resolveFields();
    void emitCurrentRowChanged();
    void announceIndicator();
    bool cellEditable(int column) const;
    QVariant checkState(int row, int column) const;
    bool writeCell(int row, int column, const QString& text);
    QString indicatorMark(int row) const;

    class Link : public db::TDataLink {
    public:
        explicit Link(DataSetModel& model) : model_(model) {}
        void ActiveChanged() override;
        void DataSetChanged() override;
        void DataSetScrolled() override;
        void RecordChanged(db::TField* field) override;
        void EditingChanged() override;
        void RowsFetched(int first, int count) override;

    private:
        DataSetModel& model_;
    };

    db::TComponent* errorSender_;
    std::vector<TDataColumnSpec> columns_;
    std::vector<int> fieldIndexes_; // per column; -1 when the field is unknown
    QStringList titles_;            // the column titles as last announced
    int rows_ = 0;
    bool clearPending_ = false; // closed: the rows go when the event loop runs
    int markedRow_ = -1;        // the row whose header shows the mark
    int sortColumn_ = -1;       // the column the rows are ordered by; -1: none
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    RowOrder order_;
    bool fetchingAll_ = false;
    bool editingAllowed_ = false;
    bool showIndicator_ = false;
    Link link_;
};

} // namespace ui
