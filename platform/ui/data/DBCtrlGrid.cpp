/*
 * Shows several records as stacked slots with a single set of real controls. These sit on a live
 * panel over the current record's slot, and paintRows draws the other slots from the model's rows.
 * Clicks, wheel, scroll bar and movement keys lead to the model's SelectRow; its signals then run
 * ensureCurrentVisible, which adjusts topRow_, and relayout, which places the panel and repaints.
 * That order matters, because the panel's position is computed from topRow_.
 */
#include "DBCtrlGrid.h"

#include "DataRowPainter.h"
#include "DataSetModel.h"

#include "ui/Guard.h"

#include "db/DataSet.h"

#include <QChildEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace ui {

namespace {

// Modifiers must match exactly, so Shift+Insert and plain Delete stay with the focused control.
bool isRecordCommand(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) ||
           (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier);
}

} // namespace

// The panel that carries the child controls. Insert and Ctrl+Delete reach
// the grid before any control sees them (an edit would take Ctrl+Delete
// for itself); arrows and page keys that the controls leave unused move
// through the records.
class CtrlGridPanel : public QWidget {
public:
    using QWidget::QWidget;
    TDBCtrlGrid* grid = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Controls can gain inner widgets later, such as a combo box's line edit when it becomes
        // editable; these need the filter too.
        if (event->type() == QEvent::ChildAdded)
            watch(static_cast<QChildEvent*>(event)->child());
        if (event->type() == QEvent::KeyPress && grid && isRecordCommand(static_cast<QKeyEvent*>(event))) {
            auto* key = static_cast<QKeyEvent*>(event);
            // False, for instance when inserting is not allowed, lets the control have the key
            // after all.
            return grid->keyPressed(key->key(), key->modifiers());
        }
        return QWidget::eventFilter(watched, event);
    }

protected:
    void childEvent(QChildEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            watch(event->child());
        QWidget::childEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void watch(QObject* object)
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            return;
        // A widget can be reached more than once, since both watch and findChildren go down the
        // tree; removing first keeps a single filter.
        widget->removeEventFilter(this);
        widget->installEventFilter(this);
        for (QWidget* inner : widget->findChildren<QWidget*>())
            watch(inner);
    }
};

// The area the panels are drawn in; the live panel sits on top of it.
class CtrlGridRows : public QWidget {
public:
    using QWidget::QWidget;
    TDBCtrlGrid* grid = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class CtrlGridFrame : public QFrame {
public:
    CtrlGridFrame()
    {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        rows = new CtrlGridRows(this);
        // As a child of rows, the panel shares the coordinates of the painted slots and covers the
        // one it lies on.
        panel = new CtrlGridPanel(rows);
        panel->setFocusPolicy(Qt::ClickFocus);
        // Without a background of its own the panel would let the rows area show through.
        panel->setAutoFillBackground(true);
        scrollBar = new QScrollBar(Qt::Vertical, this);
    }
    void SetGrid(TDBCtrlGrid* owner)
    {
        grid = owner;
        rows->grid = owner;
        panel->grid = owner;
    }

    TDBCtrlGrid* grid = nullptr;
    CtrlGridRows* rows = nullptr;
    CtrlGridPanel* panel = nullptr;
    QScrollBar* scrollBar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        // grid is null until SetGrid and again once the grid is being destroyed; resizes at those
        // times are ignored.
        if (grid)
            grid->relayout();
    }
};

void CtrlGridPanel::keyPressEvent(QKeyEvent* event)
{
    // Qt passes a key the focused control ignored up to its parent, which is how unused arrows get
    // here.
    if (grid && grid->keyPressed(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void CtrlGridRows::paintEvent(QPaintEvent*)
{
    if (!grid)
        return;
    QPainter painter(this);
    grid->paintRows(painter);
}

void CtrlGridRows::mousePressEvent(QMouseEvent* event)
{
    if (grid && event->button() == Qt::LeftButton)
        grid->clickedAt(event->position().toPoint());
}

void CtrlGridRows::wheelEvent(QWheelEvent* event)
{
    if (!grid)
        return;
    // Qt reports 120 for one notch of a usual wheel. Turning it away from the user gives +1, so
    // moveBy(-1) goes to the previous record.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        grid->moveBy(-steps);
    // Accepted even without a move, so a scrolling parent does not react as well.
    event->accept();
}

// ---------------------------------------------------------------- grid

TDBCtrlGrid::TDBCtrlGrid(db::TComponent* owner) : TWinControl(owner, new CtrlGridFrame)
{
    CtrlGridFrame* f = frame();
    f->SetGrid(this);
    model_ = new DataSetModel(this);
    QObject::connect(model_, &DataSetModel::currentRowChanged, f, [this] {
        ensureCurrentVisible();
        relayout();
    });
    QObject::connect(model_, &QAbstractItemModel::modelReset, f, [this] {
        ensureCurrentVisible();
        relayout();
    });
    // A changed row count alters the scroll range and the number of filled slots, even if the
    // current row stays the same.
    QObject::connect(model_, &QAbstractItemModel::rowsInserted, f, [this] { relayout(); });
    QObject::connect(model_, &QAbstractItemModel::rowsRemoved, f, [this] { relayout(); });
    QObject::connect(f->scrollBar, &QScrollBar::valueChanged, f, [this](int value) { scrolledTo(value); });
    // Comes last because relayout reads model_.
    SetPanelWidth(panelWidth_);
}

TDBCtrlGrid::~TDBCtrlGrid()
{
    // Cuts the widgets off before the model is deleted, so later paint, resize or key events find
    // no grid.
    if (CtrlGridFrame* f = frame())
        f->SetGrid(nullptr);
    delete model_;
}

CtrlGridFrame* TDBCtrlGrid::frame() const { return static_cast<CtrlGridFrame*>(Widget()); }

db::TDataSource* TDBCtrlGrid::DataSource() const { return model_->DataSource(); }

void TDBCtrlGrid::SetDataSource(db::TDataSource* source) { model_->SetDataSource(source); }

QWidget* TDBCtrlGrid::ClientWidget() const
{
    CtrlGridFrame* f = frame();
    return f ? f->panel : nullptr;
}

void TDBCtrlGrid::SetPanelWidth(int width)
{
    panelWidth_ = std::max(1, width);
    if (CtrlGridFrame* f = frame(); f && Align() == alNone) {
        // With the default 200 x 72 panels, three rows, a frame of 2 and a bar of 16, the widget
        // becomes 200 + 16 + 4 = 220 wide and 216 + 4 = 220 high. An aligned grid keeps its size.
        const int frameWidth = f->frameWidth() * 2;
        f->resize(panelWidth_ + f->scrollBar->sizeHint().width() + frameWidth, panelHeight_ * rowCount_ + frameWidth);
    }
    // Needed besides resizeEvent, which does not come when the size stays the same.
    relayout();
}

void TDBCtrlGrid::SetPanelHeight(int height)
{
    // At least 1, because clickedAt divides by it.
    panelHeight_ = std::max(1, height);
    // Passes the width unchanged: SetPanelWidth also works out the frame's height.
    SetPanelWidth(panelWidth_);
}

void TDBCtrlGrid::SetRowCount(int count)
{
    rowCount_ = std::max(1, count);
    SetPanelWidth(panelWidth_);
}

// A negative current row counts as 0, which puts the panel in the first slot when there are no
// records. With topRow_ 4 and three slots, row 6 gives 2 and row 7 gives -1.
int TDBCtrlGrid::PanelIndex() const
{
    const int current = std::max(0, model_->CurrentRow());
    const int index = current - topRow_;
    return index >= 0 && index < rowCount_ ? index : -1;
}

QRect TDBCtrlGrid::PanelRect(int panel) const
{
    CtrlGridFrame* f = frame();
    if (!f)
        return QRect();
    // Slots are measured from the rows area; adding its position converts them to the grid
    // widget's coordinates.
    return QRect(f->rows->pos() + QPoint(0, panel * panelHeight_), QSize(panelWidth_, panelHeight_));
}

// Scrolls no further than needed: with three slots from row 0, going to row 5 makes topRow_ 3, so
// rows 3 to 5 show.
void TDBCtrlGrid::ensureCurrentVisible()
{
    const int current = std::max(0, model_->CurrentRow());
    if (current < topRow_)
        topRow_ = current;
    else if (current >= topRow_ + rowCount_)
        topRow_ = current - rowCount_ + 1;
    const int rows = model_->rowCount();
    // Keeps the slots filled when rows vanish: with 5 rows and three slots topRow_ is at most 2.
    topRow_ = std::clamp(topRow_, 0, std::max(0, rows - rowCount_));
    topRow_ = std::min(topRow_, std::max(0, current));
}

void TDBCtrlGrid::relayout()
{
    CtrlGridFrame* f = frame();
    if (!f || !f->grid)
        return;
    const QRect inside = f->contentsRect();
    const int barWidth = f->scrollBar->sizeHint().width();
    // QRect's right() is the last column inside, hence the + 1: for columns 0 to 99 and a bar of
    // 16 the bar starts at 84.
    f->scrollBar->setGeometry(inside.right() + 1 - barWidth, inside.top(), barWidth, inside.height());
    f->rows->setGeometry(inside.left(), inside.top(), std::max(0, inside.width() - barWidth), inside.height());
    const int panel = PanelIndex();
    f->panel->setGeometry(0, std::max(0, panel) * panelHeight_, panelWidth_, panelHeight_);
    // The panel is hidden when the current record has no visible slot; the max above only keeps
    // its position from going negative.
    f->panel->setVisible(panel >= 0);
    syncScrollBar();
    f->rows->update();
}

void TDBCtrlGrid::syncScrollBar()
{
    CtrlGridFrame* f = frame();
    if (!f)
        return;
    // setRange and setValue can emit valueChanged; without the flag scrolledTo would take that for
    // the user and select a row.
    syncing_ = true;
    const int rows = model_->rowCount();
    // The bar stands for the current record, not the top row: ten rows give 0 to 9.
    f->scrollBar->setRange(0, std::max(0, rows - 1));
    f->scrollBar->setPageStep(rowCount_);
    f->scrollBar->setValue(std::max(0, model_->CurrentRow()));
    syncing_ = false;
}

void TDBCtrlGrid::scrolledTo(int row)
{
    if (syncing_)
        return;
    model_->SelectRow(row);
    // At the end of what was read so far: read on.
    if (row >= model_->rowCount() - 1 && model_->canFetchMore(QModelIndex()))
        model_->fetchMore(QModelIndex());
    // If the row was not selected, this puts the bar back on the current record.
    relayout();
}

void TDBCtrlGrid::moveBy(int distance)
{
    const int rows = model_->rowCount();
    if (rows == 0)
        return;
    // From row 18 of 20, moving by 3 aims at 21 and reads on. If that brings enough rows, 21 is
    // selected; if none come, the last row, 19.
    const int target = std::max(0, model_->CurrentRow() + distance);
    if (target >= rows && model_->canFetchMore(QModelIndex()))
        model_->fetchMore(QModelIndex());
    model_->SelectRow(std::min(target, model_->rowCount() - 1));
}

// True means the key is used up. Movement keys are used up even at the first or last record, so
// they do not go on to a parent.
bool TDBCtrlGrid::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    db::TDataSet* ds = model_->ActiveDataSet();
    if (!ds)
        return false;
    switch (key) {
    case Qt::Key_Up: moveBy(-1); return true;
    case Qt::Key_Down: moveBy(1); return true;
    case Qt::Key_PageUp: moveBy(-rowCount_); return true;
    case Qt::Key_PageDown: moveBy(rowCount_); return true;
    case Qt::Key_Insert:
        if (!allowInsert_ || modifiers != Qt::NoModifier)
            return false;
        Guarded(this, [ds] { ds->Insert(); });
        // Used up even if the insert failed, so the control does not act on the key too.
        return true;
    case Qt::Key_Delete:
        if (!allowDelete_ || modifiers != Qt::ControlModifier)
            return false;
        Guarded(this, [ds] { ds->Delete(); });
        return true;
    default: return false;
    }
}

// The position is relative to the rows area. With slots of 72 and topRow_ 4, y = 150 is slot 2,
// row 6, and lies 6 below the slot's top.
void TDBCtrlGrid::clickedAt(const QPoint& position)
{
    CtrlGridFrame* f = frame();
    if (!f || position.x() >= panelWidth_)
        return;
    const int panel = position.y() / panelHeight_;
    const int row = topRow_ + panel;
    if (panel >= rowCount_ || row >= model_->rowCount())
        return;
    // Selecting moves the panel through the model's signal; the child lookup below is only valid
    // once the panel is in the clicked slot.
    if (!model_->SelectRow(row) || PanelIndex() != panel)
        return;
    // The click lands on the control under the mouse, now live there.
    const QPoint inPanel = position - QPoint(0, panel * panelHeight_);
    if (QWidget* target = f->panel->childAt(inPanel); target && target->focusPolicy() != Qt::NoFocus)
        target->setFocus(Qt::MouseFocusReason);
    else
        f->panel->setFocus(Qt::MouseFocusReason);
}

void TDBCtrlGrid::paintRows(QPainter& painter)
{
    const int rows = model_->rowCount();
    const int livePanel = PanelIndex();
    for (int panel = 0; panel < rowCount_; ++panel) {
        const int row = topRow_ + panel;
        // With fewer records than slots the remaining area stays unpainted.
        if (row >= rows)
            break;
        if (panel == livePanel)
            continue;
        paintRecord(painter, QRect(0, panel * panelHeight_, panelWidth_, panelHeight_), row);
    }
}

void TDBCtrlGrid::paintRecord(QPainter& painter, const QRect& slot, int row)
{
    CtrlGridFrame* f = frame();
    painter.fillRect(slot, f->panel->palette().color(QPalette::Window));
    for (QObject* child : f->panel->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isHidden tells whether the control itself was hidden; isVisible would also be false for
        // all of them while the panel is hidden.
        if (!widget || widget->isHidden())
            continue;
        // Controls are placed relative to the panel, so a control at y = 5 is drawn at 149 in the
        // slot that starts at 144.
        const QRect where = widget->geometry().translated(slot.topLeft());
        TControl* control = TControl::FromWidget(widget);
        // The control must own this very widget to draw the row's value; otherwise the widget is
        // rendered as it stands.
        if (auto* painterControl = dynamic_cast<const TDataRowPainter*>(control);
            painterControl && control->Widget() == widget) {
            painterControl->PaintRowValue(painter, where, row);
        } else {
            // DrawChildren alone leaves out the widget's window background, so the slot's fill
            // stays visible behind it.
            widget->render(&painter, where.topLeft(), QRegion(), QWidget::DrawChildren);
        }
    }
    // Keeps the separator's pen from carrying over into the next slot.
    painter.save();
    painter.setPen(f->palette().color(QPalette::Mid));
    painter.drawLine(slot.bottomLeft(), slot.bottomRight());
    painter.restore();
}

} // namespace ui
