#include "TQRShape.h"

#include "RenderedPage.h"

namespace report {

void TQRShape::Print(const PrintContext&, RenderedPage& page, const QRectF& band) const
{
    const QRectF box = BoxOnPage(band, Width());
    auto line = [&](QPointF from, QPointF to) { page.lines.push_back({from, to, penWidth_, penColor_}); };
    const double middleY = box.top() + box.height() / 2;
    const double middleX = box.left() + box.width() / 2;
    switch (shape_) {
    case qrsRectangle: page.frames.push_back({box, penWidth_, penColor_, brushColor_}); break;
    case qrsHorLine: line({box.left(), middleY}, {box.right(), middleY}); break;
    case qrsVertLine: line({middleX, box.top()}, {middleX, box.bottom()}); break;
    case qrsTopAndBottom:
        line(box.topLeft(), box.topRight());
        line(box.bottomLeft(), box.bottomRight());
        break;
    case qrsRightAndLeft:
        line(box.topLeft(), box.bottomLeft());
        line(box.topRight(), box.bottomRight());
        break;
    }
}

} // namespace report
