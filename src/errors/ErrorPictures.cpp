#include "ErrorPictures.h"

#include <QFont>
#include <QPainter>

namespace error_pictures {

namespace {
const QColor Blue(0x1F, 0x4E, 0x9A);
const QColor Navy(0x00, 0x00, 0x80);
} // namespace

QImage Background(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int band = 120;
    p.fillRect(0, 0, band, height, Blue);
    p.setPen(QPen(Blue, 4));
    p.drawRect(QRectF(2, 2, width - 4, height - 4));
    // The suite's name, written upwards along the band.
    p.save();
    p.translate(band / 2.0 + 14, height - 18);
    p.rotate(-90);
    QFont name(QStringLiteral("Verdana"));
    name.setPixelSize(34);
    name.setBold(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(0, 0, QStringLiteral("Orvek"));
    p.restore();
    QFont tag(QStringLiteral("Verdana"));
    tag.setPixelSize(10);
    p.setFont(tag);
    p.setPen(QColor(0xDD, 0xE6, 0xF5));
    p.drawText(QRect(6, 8, band - 12, 40), Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("Gestão industrial"));
    return image;
}

QImage Exclamation(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = std::min(width, height) - 2;
    const QRectF disc((width - d) / 2.0, (height - d) / 2.0, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(Navy);
    p.drawEllipse(disc);
    p.setBrush(Qt::white);
    const qreal cx = disc.center().x();
    const qreal barWidth = d * 0.14;
    p.drawRoundedRect(QRectF(cx - barWidth / 2, disc.top() + d * 0.18, barWidth, d * 0.42), barWidth / 2, barWidth / 2);
    p.drawEllipse(QPointF(cx, disc.top() + d * 0.76), barWidth * 0.62, barWidth * 0.62);
    return image;
}

} // namespace error_pictures
