#include "TQRPrintable.h"

#include "RenderedPage.h"
#include "TQRBand.h"

namespace report {

TQRPrintable::TQRPrintable(db::TComponent* owner) : db::TComponent(owner) {}

TQRPrintable::~TQRPrintable() { SetParent(nullptr); }

void TQRPrintable::SetParent(TQRBand* band)
{
    if (parent_ == band)
        return;
    if (parent_)
        parent_->removePrintable(this);
    parent_ = band;
    if (parent_)
        parent_->addPrintable(this);
}

void TQRPrintable::SetBounds(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

QRectF TQRPrintable::BoxOnPage(const QRectF& band, double width) const
{
    double left = band.left() + left_;
    if (alignToBand_) {
        switch (alignment_) {
        case TAlignment::taLeftJustify: left = band.left(); break;
        case TAlignment::taRightJustify: left = band.right() - width; break;
        case TAlignment::taCenter: left = band.left() + (band.width() - width) / 2; break;
        }
    }
    return {left, band.top() + top_, width, Height()};
}

void TQRPrintable::PrintBackground(RenderedPage& page, const QRectF& box) const
{
    // The paper is white already.
    if (!transparent_ && color_.isValid() && color_ != QColor(Qt::white))
        page.fills.push_back({box, color_});
}

} // namespace report
