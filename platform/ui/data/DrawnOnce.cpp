/*
 * Runs a drawing callback on an off-screen pixmap set up like another painter.
 */
#include "DrawnOnce.h"

#include <QPainter>
#include <QPaintDevice>

namespace ui {

QPixmap DrawnOnce(QSize size, const QPainter& like, const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = like.device()->devicePixelRatioF();
    // At ratio 1.5 a 20 by 10 size gets 30 by 15 pixels.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(like.font());
    painter.setRenderHints(like.renderHints());
    draw(painter);
    return pixmap;
}

} // namespace ui
