#include "RenderedPage.h"

#include "ReportUnits.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStringList>

namespace report {

QStringList RenderedPage::AllText() const
{
    QStringList all;
    for (const Text& t : texts)
        all << t.text;
    return all;
}

namespace {

// The painter's scale also scales the text; a font of `points` on a device
// of `dpi` must therefore be given in points of the report surface.
QFont deviceFont(const QFont& font, double dpi)
{
    QFont f(font);
    f.setPointSizeF(font.pointSizeF() * ReportDpi / dpi);
    return f;
}

} // namespace

void PaintPage(QPainter& painter, const RenderedPage& page, double scale)
{
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    for (const auto& f : page.fills)
        painter.fillRect(f.box, f.color);
    for (const auto& p : page.pictures)
        painter.drawImage(p.box, p.image);
    for (const auto& f : page.frames) {
        painter.setPen(QPen(f.pen, f.penWidth));
        painter.setBrush(f.brush.isValid() ? QBrush(f.brush) : Qt::NoBrush);
        painter.drawRect(f.box);
    }
    painter.setBrush(Qt::NoBrush);
    for (const auto& l : page.lines) {
        painter.setPen(QPen(l.color, l.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(l.from, l.to);
    }

    const double dpi = painter.device() ? painter.device()->logicalDpiY() : ReportDpi;
    QFont current;
    bool haveFont = false;
    QColor currentColor;
    for (const auto& t : page.texts) {
        if (!haveFont || !(t.font == current)) {
            current = t.font;
            painter.setFont(deviceFont(t.font, dpi));
            haveFont = true;
        }
        if (t.color != currentColor) {
            currentColor = t.color;
            painter.setPen(t.color);
        }
        if (t.clip.isEmpty()) {
            painter.drawText(t.baseline, t.text);
            continue;
        }
        painter.save();
        painter.setClipRect(t.clip, Qt::IntersectClip);
        painter.drawText(t.baseline, t.text);
        painter.restore();
    }
    painter.restore();
}

} // namespace report
