#pragma once

#include "ui/WinControl.h"

#include <QRect>

namespace db {
class TDataSource;
}

namespace ui {

class CtrlGridFrame;
class DataSetModel;

// One panel per record, RowCount panels stacked from the top. The controls
// placed on the grid (SetParent(grid)) sit on the panel of the current
// record and edit it; the other visible records are drawn with each data
// control showing that record's value (data-aware controls draw
// themselves, other controls are drawn as they are). Clicking a drawn
// record makes it current and moves the panel there; the scroll bar, the
// mouse wheel and the Up / Down / Page keys move the current record. Insert
// and Ctrl+Delete insert and delete records when allowed.
class TDBCtrlGrid : public TWinControl {
public:
    explicit TDBCtrlGrid(db::TComponent* owner);
    ~TDBCtrlGrid() override;
    QString ClassName() const override { return QStringLiteral("TDBCtrlGrid"); }

    db::TDataSource* DataSource() const;
    void SetDataSource(db::TDataSource* source);

    // The current record's panel: child controls are placed here.
    QWidget* ClientWidget() const override;

    int PanelWidth() const { return panelWidth_; }
    void SetPanelWidth(int width);
    int PanelHeight() const { return panelHeight_; }
    void SetPanelHeight(int height);
    // How many panels are visible at once.
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);

    bool AllowInsert() const { return allowInsert_; }
    void SetAllowInsert(bool allow) { allowInsert_ = allow; }
    bool AllowDelete() const { return allowDelete_; }
    void SetAllowDelete(bool allow) { allowDelete_ = allow; }

    // The record shown in the first panel.
    int TopRow() const { return topRow_; }
    // The panel (0-based from the top) holding the current record.
    int PanelIndex() const;
    // A panel's rectangle in the grid widget's coordinates.
    QRect PanelRect(int panel) const;

    DataSetModel* Model() const { return model_; }

private:
    friend class CtrlGridFrame;
    friend class CtrlGridPanel;
    friend class CtrlGridRows;
    void relayout();
    void ensureCurrentVisible();
    void syncScrollBar();
    void scrolledTo(int row);
    void moveBy(int distance);
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void clickedAt(const QPoint& position);
    void paintRows(class QPainter& painter);
    void paintRecord(QPainter& painter, const QRect& slot, int row);
    CtrlGridFrame* frame() const;

    DataSetModel* model_ = nullptr;
    int panelWidth_ = 200;
    int panelHeight_ = 72;
    int rowCount_ = 3;
    int topRow_ = 0;
    bool allowInsert_ = true;
    bool allowDelete_ = true;
    bool syncing_ = false;
};

} // namespace ui
