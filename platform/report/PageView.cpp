#include "PageView.h"

#include "RenderedPage.h"

#include <QPainter>

namespace report {

namespace {
constexpr int Desk = 12;
}

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette desk = palette();
    desk.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(desk);
}

void PageView::SetPage(const RenderedPage* page, double zoom)
{
    page_ = page;
    zoom_ = zoom;
    const QSize sheet = page ? (page->size * zoom).toSize() : QSize();
    setFixedSize(sheet + QSize(2 * Desk, 2 * Desk));
    update();
}

void PageView::paintEvent(QPaintEvent*)
{
    if (!page_)
        return;
    QPainter painter(this);
    const QRectF sheet(Desk, Desk, page_->size.width() * zoom_, page_->size.height() * zoom_);
    painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(sheet, Qt::white);
    painter.translate(sheet.topLeft());
    PaintPage(painter, *page_, zoom_);
    painter.end();
    if (OnPainted)
        OnPainted();
}

} // namespace report
