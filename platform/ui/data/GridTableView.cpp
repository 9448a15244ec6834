#include "GridTableView.h"

#include "DataSetModel.h"
#include "GridHeaders.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The application's style, less one step: the table asks the style to draw
// every cell's row panel before the cell, and the styles of the common
// family draw nothing there for a row that is neither selected nor striped,
// after working out their palette of shades each time.
class GridStyle : public QProxyStyle {
public:
    explicit GridStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelItemViewRow) {
            const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            if (item && !item->state.testFlag(State_Selected) &&
                !item->features.testFlag(QStyleOptionViewItem::Alternate))
                return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // A style of the common family, for which the step above holds.
    static QStyle* For(QWidget* owner)
    {
        const QString name = QApplication::style() ? QApplication::style()->name() : QString();
        if (name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0)
            return nullptr;
        QStyle* base = QStyleFactory::create(name);
        if (!base)
            return nullptr;
        auto* style = new GridStyle(base);
        style->setParent(owner);
        return style;
    }
};

// Where the lines between a header's shown sections fall, from the section
// at `from` to the one at `to`: the last pixel of each section, or its
// first where sections run right to left.
std::vector<int> sectionEdges(const QHeaderView* header, int from, int to, bool lastPixel)
{
    std::vector<int> edges;
    const int first = std::max(0, header->visualIndexAt(from));
    int last = header->visualIndexAt(to);
    if (last < 0)
        last = header->count() - 1;
    for (int visual = first; visual <= last; ++visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section))
            continue;
        const int start = header->sectionViewportPosition(section);
        edges.push_back(lastPixel ? start + header->sectionSize(section) - 1 : start);
    }
    return edges;
}

} // namespace

GridTableView::GridTableView(QWidget* parent) : QTableView(parent), cellDelegate_(new FastCellDelegate(this))
{
    setHorizontalHeader(new TitleHeader(this));
    indicatorHeader_ = new IndicatorHeader(this);
    setVerticalHeader(indicatorHeader_);
    // The grid lines are drawn by this view (see drawGridLines).
    QTableView::setShowGrid(false);
    if (QStyle* style = GridStyle::For(this))
        setStyle(style);
    setItemDelegate(cellDelegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    FitRowHeight();
}

void GridTableView::SetDataModel(DataSetModel* model)
{
    dataModel_ = model;
    setModel(model);
    if (!model)
        return;
    QObject::connect(model, &DataSetModel::currentRowChanged, this, [this](int row) { followRecord(row); });
    QObject::connect(model, &DataSetModel::indicatorChanged, this,
                     [this](int row) { indicatorHeader_->RepaintRow(row); });
    // The rows are replaced in place when the dataset opens or closes: an
    // editor open on a cell would otherwise write into another record.
    QObject::connect(model, &DataSetModel::activeChanged, this, [this] {
        if (state() == QAbstractItemView::EditingState)
            closePersistentEditor(currentIndex());
    });
}

void GridTableView::FitRowHeight()
{
    const int height = fontMetrics().height() + 4;
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
}

int GridTableView::visibleColumnFrom(int column) const
{
    const int count = model() ? model()->columnCount() : 0;
    for (int i = 0; i < count; ++i) {
        const int candidate = (column + i) % count;
        if (!isColumnHidden(candidate))
            return candidate;
    }
    return -1;
}

int GridTableView::FocusedColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : focusedColumn_;
}

void GridTableView::SetFocusedColumn(int column)
{
    if (column < 0)
        return;
    const bool changed = column != FocusedColumn();
    focusedColumn_ = column;
    const QModelIndex current = currentIndex();
    if (current.isValid() && model() && column < model()->columnCount()) {
        following_ = true;
        setCurrentIndex(model()->index(current.row(), column));
        following_ = false;
    }
    if (changed && OnFocusedColumnChanged)
        OnFocusedColumnChanged(column);
}

void GridTableView::followRecord(int row)
{
    if (!model())
        return;
    following_ = true;
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else {
        int column = focusedColumn_ < model()->columnCount() ? focusedColumn_ : 0;
        if (isColumnHidden(column))
            column = std::max(0, visibleColumnFrom(column));
        const QModelIndex target = model()->index(row, column);
        if (currentIndex() != target)
            setCurrentIndex(target);
        else if (!selectionModel()->isSelected(target))
            selectionModel()->select(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    }
    following_ = false;
    viewport()->update();
}

void GridTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid() && current.column() != focusedColumn_) {
        focusedColumn_ = current.column();
        if (OnFocusedColumnChanged && !following_)
            OnFocusedColumnChanged(focusedColumn_);
    }
    if (following_ || !dataModel_ || !current.isValid())
        return;
    if (current.row() != dataModel_->CurrentRow())
        dataModel_->SelectRow(current.row());
}

void GridTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (OnDoubleClick && event->button() == Qt::LeftButton)
        OnDoubleClick();
}

void GridTableView::SetEmptyText(const QString& text)
{
    emptyText_ = text;
    viewport()->update();
}

void GridTableView::SetGridLines(bool betweenRows, bool betweenColumns)
{
    if (rowLines_ == betweenRows && columnLines_ == betweenColumns)
        return;
    rowLines_ = betweenRows;
    columnLines_ = betweenColumns;
    viewport()->update();
}

// The lines lie on the last pixel row of each row and the last pixel column
// of each column, and end where the rows and columns end. Drawn as filled
// one-pixel rectangles: a pen's line is stroked pixel by pixel, which made
// the lines cost a third of a grid's repaint.
void GridTableView::drawGridLines(QPainter& painter, const QRegion& dirty) const
{
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    const int contentBottom = rows->length() - rows->offset();
    const int contentRight = columns->length() - columns->offset();
    const bool rightToLeft = isRightToLeft();
    const QRect viewportRect = viewport()->rect();
    const QRect content = rightToLeft ? QRect(QPoint(viewportRect.right() - contentRight + 1, 0),
                                              QPoint(viewportRect.right(), contentBottom - 1))
                                      : QRect(0, 0, contentRight, contentBottom);
    const QRect area = dirty.boundingRect() & content;
    if (area.isEmpty())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    painter.setClipRegion(dirty);
    if (rowLines_)
        for (const int y : sectionEdges(rows, area.top(), area.bottom(), true))
            painter.fillRect(QRect(area.left(), y, area.width(), 1), color);
    if (columnLines_)
        for (const int x : rightToLeft ? sectionEdges(columns, area.right(), area.left(), false)
                                       : sectionEdges(columns, area.left(), area.right(), true))
            painter.fillRect(QRect(x, area.top(), 1, area.height()), color);
}

void GridTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (rowLines_ || columnLines_) {
        QPainter painter(viewport());
        drawGridLines(painter, event->region());
    }
    if (emptyText_.isEmpty() || !model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QRect area = viewport()->rect().adjusted(4, 4, -4, -4);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, emptyText_);
}

} // namespace ui
