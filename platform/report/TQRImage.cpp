#include "TQRImage.h"

#include "RenderedPage.h"

namespace report {

void TQRImage::Print(const PrintContext&, RenderedPage& page, const QRectF& band) const
{
    const QRectF box = BoxOnPage(band, Width());
    PrintBackground(page, box);
    if (picture_.isNull())
        return;
    if (stretch_) {
        page.pictures.push_back({box, picture_});
        return;
    }
    // At its own size in report pixels, cut to the box.
    QSizeF size(picture_.width(), picture_.height());
    size = size.boundedTo(box.size());
    QPointF corner = box.topLeft();
    if (center_)
        corner += QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
    page.pictures.push_back({QRectF(corner, size), picture_.copy(0, 0, int(size.width()), int(size.height()))});
}

} // namespace report
