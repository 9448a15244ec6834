#include "CxGridFooter.h"

#include "CxGridColumn.h"
#include "CxGridTableView.h"
#include "GridTableView.h"

#include "db/DataSet.h"
#include "db/Format.h"

#include <QHeaderView>
#include <QPainter>
#include <QTimer>

namespace ui {

namespace {

constexpr int Padding = 3;

} // namespace

CxGridFooter::CxGridFooter(TcxGridDBTableView& view, QWidget* parent) : QWidget(parent), view_(view)
{
    setAutoFillBackground(false);
}

void CxGridFooter::Add(const TcxGridFooterSummaryItem& item)
{
    items_.push_back(item);
    texts_.emplace_back();
    Refresh();
}

void CxGridFooter::Refresh()
{
    update();
    if (pending_ || counting_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] { recount(); });
}

void CxGridFooter::recount()
{
    pending_ = false;
    counting_ = true;
    db::TDataSet* data = view_.DataController().DataSet();
    const int records = data ? data->RecordCount() : 0;
    for (size_t i = 0; i < items_.size(); ++i)
        texts_[i] = db::FormatFloat(items_[i].Format.isEmpty() ? QStringLiteral("0") : items_[i].Format, records);
    counting_ = false;
    update();
}

QSize CxGridFooter::sizeHint() const { return {100, fontMetrics().height() + 2 * Padding + 2}; }

void CxGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor background = palette().color(QPalette::Button);
    QColor text = palette().color(QPalette::ButtonText);
    QFont font = this->font();
    if (TcxStyle* style = view_.Styles().Footer()) {
        if (style->AssignedValues().testFlag(svColor))
            background = style->Color();
        if (style->AssignedValues().testFlag(svTextColor))
            text = style->TextColor();
        if (style->AssignedValues().testFlag(svFont))
            font = style->Font().ToQFont();
    }
    painter.fillRect(rect(), background);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    GridTableView* table = view_.Table();
    if (!table)
        return;
    QHeaderView* header = table->horizontalHeader();
    const int origin = header->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
    painter.setFont(font);
    painter.setPen(text);
    for (size_t i = 0; i < items_.size(); ++i) {
        int index = -1;
        for (int c = 0; c < view_.ColumnCount(); ++c)
            if (view_.Columns(c) == items_[i].Column)
                index = c;
        if (index < 0 || header->isSectionHidden(index))
            continue;
        const QRect cell(origin + header->sectionViewportPosition(index) + Padding, 1,
                         header->sectionSize(index) - 2 * Padding, height() - 1);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, texts_[i]);
    }
}

} // namespace ui
