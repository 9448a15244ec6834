#include "GridTableView.h"

#include "DataSetModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

// The column titles' header measures every title each time the view lays
// itself out, which a re-sort does after every reopening although the titles
// did not change. It measures again only when the titles or the font did.
class TitleHeader : public QHeaderView {
public:
    explicit TitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    QSize sizeHint() const override
    {
        const QString key = titlesKey();
        if (key != key_ || !hint_.isValid()) {
            key_ = key;
            hint_ = QHeaderView::sizeHint();
        }
        return hint_;
    }

private:
    QString titlesKey() const
    {
        QString key = font().key();
        if (QAbstractItemModel* m = model()) {
            for (int i = 0; i < m->columnCount(); ++i) {
                key += QChar(0x1f);
                key += m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                key += isSectionHidden(i) ? QLatin1Char('h') : QLatin1Char('v');
            }
        }
        return key;
    }

    mutable QString key_;
    mutable QSize hint_;
};

} // namespace

GridTableView::GridTableView(QWidget* parent) : QTableView(parent), cellDelegate_(new FastCellDelegate(this))
{
    setHorizontalHeader(new TitleHeader(this));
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

void GridTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (emptyText_.isEmpty() || !model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QRect area = viewport()->rect().adjusted(4, 4, -4, -4);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, emptyText_);
}

} // namespace ui
