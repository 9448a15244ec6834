#pragma once

#include "FastCellDelegate.h"

#include <QTableView>

class QPainter;
class QRegion;
#include <functional>

namespace ui {

class DataSetModel;
class IndicatorHeader;

// The table both data grids draw with. It keeps its current row on the
// dataset's current record (both ways), remembers the focused column across
// model resets, reports double-clicks anywhere in it, and can show a text
// over an empty view.
class GridTableView : public QTableView {
public:
    explicit GridTableView(QWidget* parent = nullptr);

    void SetDataModel(DataSetModel* model);
    DataSetModel* DataModel() const { return dataModel_; }

    // The focused column, also while no row is current.
    int FocusedColumn() const;
    void SetFocusedColumn(int column);

    // Drawn at the top of an empty view, when not empty.
    void SetEmptyText(const QString& text);
    QString EmptyText() const { return emptyText_; }

    // Lines between rows and between columns, each on its own.
    void SetGridLines(bool betweenRows, bool betweenColumns);

    // Row height from the font, as the form library sizes rows.
    void FitRowHeight();
    // The width the column's header and fetched cells need.
    int ContentWidth(int column) const { return sizeHintForColumn(column); }

    // Per-cell colours and font for the text cells; none keeps the view's.
    void SetCellLook(FastCellDelegate::LookFunction look) { cellDelegate_->SetLook(std::move(look)); }

    std::function<void()> OnDoubleClick;
    std::function<void(int column)> OnFocusedColumnChanged;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followRecord(int row);
    void drawGridLines(QPainter& painter, const QRegion& dirty) const;
    int visibleColumnFrom(int column) const;

    FastCellDelegate* cellDelegate_ = nullptr;
    IndicatorHeader* indicatorHeader_ = nullptr;
    DataSetModel* dataModel_ = nullptr;
    QString emptyText_;
    int focusedColumn_ = 0;
    bool following_ = false;
    bool rowLines_ = true;
    bool columnLines_ = true;
};

} // namespace ui
