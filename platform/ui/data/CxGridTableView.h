#pragma once

#include "CxGridColumn.h"
#include "CxStyles.h"

#include "ui/WinControl.h"

#include <functional>
#include <memory>

class QLabel;
class QPainter;

namespace db {
class TDataSet;
class TDataSource;
} // namespace db

namespace ui {

class CxGridFooter;
class CxViewFrame;
class DataSetModel;
class GridTableView;
class TcxGridDBTableView;
class TcxGridDBTableViewPrivate;
class TcxGridLevel;

// The view's link to its data.
class TcxGridDBDataController {
public:
    // Made by the view it belongs to.
    explicit TcxGridDBDataController(TcxGridDBTableViewPrivate& view) : d_(view) {}

    db::TDataSource* DataSource() const;
    void SetDataSource(db::TDataSource* source);
    // The dataset while it is open; null otherwise.
    db::TDataSet* DataSet() const;

private:
    TcxGridDBTableViewPrivate& d_;
};

// The focused record and column.
class TcxGridTableController {
public:
    // Made by the view it belongs to.
    explicit TcxGridTableController(TcxGridDBTableViewPrivate& view) : d_(view) {}

    TcxGridDBColumn* FocusedColumn() const;
    void SetFocusedColumn(TcxGridDBColumn* column);
    TcxGridDBColumn* FocusedItem() const { return FocusedColumn(); }
    void SetFocusedItem(TcxGridDBColumn* column) { SetFocusedColumn(column); }
    // The current record's row; -1 when there is none.
    int FocusedRecordIndex() const;
    void SetFocusedRecordIndex(int row);

private:
    TcxGridDBTableViewPrivate& d_;
};

// What the user may do to the data in the view (all on unless switched off).
class TcxGridTableOptionsData {
public:
    // Made by the view it belongs to.
    explicit TcxGridTableOptionsData(TcxGridDBTableViewPrivate& view) : d_(view) {}

    bool Editing() const { return editing_; }
    void SetEditing(bool on);
    // Insert adds a record.
    bool Inserting() const { return inserting_; }
    void SetInserting(bool on) { inserting_ = on; }
    // Ctrl+Delete deletes the current record.
    bool Deleting() const { return deleting_; }
    void SetDeleting(bool on) { deleting_ = on; }
    bool DeletingConfirmation() const { return deletingConfirmation_; }
    void SetDeletingConfirmation(bool on) { deletingConfirmation_ = on; }

private:
    TcxGridDBTableViewPrivate& d_;
    bool editing_ = true;
    bool inserting_ = true;
    bool deleting_ = true;
    bool deletingConfirmation_ = true;
};

// How the view looks.
class TcxGridTableOptionsView {
public:
    // Made by the view it belongs to.
    explicit TcxGridTableOptionsView(TcxGridDBTableViewPrivate& view) : d_(view) {}

    // The strip above the headers (grouping is not offered: it only
    // carries its caption).
    bool GroupByBox() const { return groupByBox_; }
    void SetGroupByBox(bool on);
    bool Header() const { return header_; }
    void SetHeader(bool on);
    // The row header with the current row's mark.
    bool Indicator() const { return indicator_; }
    void SetIndicator(bool on);
    // Columns share the view's width in proportion to their widths.
    bool ColumnAutoWidth() const { return columnAutoWidth_; }
    void SetColumnAutoWidth(bool on);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool on);
    // An empty view shows GridNoDataInfoText.
    bool NoDataToDisplayInfoText() const { return noDataText_; }
    void SetNoDataToDisplayInfoText(bool on);
    // The row under the records with the footer summaries.
    bool Footer() const { return footer_; }
    void SetFooter(bool on);

private:
    TcxGridDBTableViewPrivate& d_;
    bool groupByBox_ = true;
    bool header_ = true;
    bool indicator_ = false;
    bool columnAutoWidth_ = false;
    bool gridLines_ = true;
    bool noDataText_ = true;
    bool footer_ = false;
};

class TcxGridTableOptionsCustomize {
public:
    // Made by the view it belongs to.
    explicit TcxGridTableOptionsCustomize(TcxGridDBTableViewPrivate& view) : d_(view) {}

    // A header click marks the column's sort order (none or descending
    // becomes ascending, ascending becomes descending; the other columns'
    // marks are cleared) once the click handler has run.
    bool ColumnSorting() const { return columnSorting_; }
    void SetColumnSorting(bool on) { columnSorting_ = on; }
    bool ColumnSizing() const { return columnSizing_; }
    void SetColumnSizing(bool on);

private:
    TcxGridDBTableViewPrivate& d_;
    bool columnSorting_ = true;
    bool columnSizing_ = true;
};

using TcxGridColumnEvent = std::function<void(TcxGridDBTableView* view, TcxGridDBColumn* column)>;
// Answers the content style of one cell; null keeps the view's styles.
using TcxGridGetContentStyleEvent =
    std::function<TcxStyle*(TcxGridDBTableView* view, int recordIndex, TcxGridDBColumn* column)>;

// A rich grid's table view over a data source: columns by field name with
// captions, widths, sort marks and alignments; a focused record and
// column; styles (own ones, or a style sheet's) with striped rows; a
// header click callback. It is a component of its own with a name; a
// level of a TcxGrid shows it.
class TcxGridDBTableView : public TWinControl {
public:
    explicit TcxGridDBTableView(db::TComponent* owner);
    ~TcxGridDBTableView() override;
    QString ClassName() const override { return QStringLiteral("TcxGridDBTableView"); }

    TcxGridDBDataController& DataController() { return dataController_; }
    TcxGridTableController& Controller() { return controller_; }
    const TcxGridTableController& Controller() const { return controller_; }
    TcxGridTableOptionsData& OptionsData() { return optionsData_; }
    TcxGridTableOptionsView& OptionsView() { return optionsView_; }
    TcxGridTableOptionsCustomize& OptionsCustomize() { return optionsCustomize_; }
    TcxGridTableViewStyles& Styles() { return styles_; }

    // A new last column, owned by owner (the view's owner when none).
    TcxGridDBColumn* CreateColumn(db::TComponent* owner = nullptr);
    int ColumnCount() const;
    TcxGridDBColumn* Columns(int index) const;
    TcxGridDBColumn* GetColumnByFieldName(const QString& fieldName) const;
    // The columns that show, in column order.
    int VisibleColumnCount() const;
    TcxGridDBColumn* VisibleColumns(int index) const;

    TcxGridLevel* Level() const;

    // The footer row and its summaries; shown while OptionsView().Footer().
    CxGridFooter& Footer();

    // Sizes every shown column to its header and the rows fetched so far.
    void ApplyBestFit(TcxGridDBColumn* column = nullptr);

    // As a click on a column's header: focuses the column, runs
    // OnColumnHeaderClick, then marks the sort order. Without a handler the
    // view orders its rows by that column itself (reading all of them).
    void HeaderClick(TcxGridDBColumn* column);

    TNotifyEvent OnDblClick;
    TcxGridColumnEvent OnColumnHeaderClick;
    TcxGridGetContentStyleEvent OnGetContentStyle;
    TcxGridColumnEvent OnFocusedItemChanged;

    GridTableView* Table() const;
    DataSetModel* Model() const;
    // The look of one cell, as it is drawn.
    struct CellLook {
        QColor Background;
        QColor Text;
        QFont Font;
    };
    CellLook ContentLook(int row, int column, bool selected) const;

protected:
    // The banded view makes its own kind of column.
    virtual TcxGridDBColumn* NewColumn(db::TComponent* owner);
    void ColumnsChanged();
    void LayoutChanged();
    CxViewFrame* Frame() const;
    // The strip between the group-by box and the column headers; shown
    // while it has a painter.
    void SetBandStripPainter(std::function<void(QPainter&)> painter);
    void UpdateBandStrip();
    // A column header's place, in the strip's coordinates.
    QRect HeaderSectionRect(int column) const;
    bool WidgetEvent(QEvent* event) override;
    void ApplyColor(const QColor& color) override;

private:
    // The view's state and what its parts reach of it: see CxGridTableView_p.h.
    friend class TcxGridDBTableViewPrivate;

    void applyLayout();
    void applyAutoWidth();
    void applyOptions();
    void applyStyles();
    void applyTexts();
    void headerSectionClicked(int section);
    void sectionResized(int section, int size);
    void showHeaderMenu(const QPoint& position);
    bool tableEvent(QEvent* event);
    bool dataKey(int key, Qt::KeyboardModifiers modifiers);
    void applyOwnSort();
    QFont contentFont() const;

    std::unique_ptr<TcxGridDBTableViewPrivate> d_;
    TcxGridDBDataController dataController_;
    TcxGridTableController controller_;
    TcxGridTableOptionsData optionsData_;
    TcxGridTableOptionsView optionsView_;
    TcxGridTableOptionsCustomize optionsCustomize_;
    TcxGridTableViewStyles styles_;
};

} // namespace ui
