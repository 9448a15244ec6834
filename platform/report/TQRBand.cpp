#include "TQRBand.h"

#include "RenderedPage.h"
#include "TQRPartAcross.h"
#include "TQRPrintable.h"
#include "TQuickRep.h"

#include <algorithm>

namespace report {

TQRBand::TQRBand(db::TComponent* owner, TQuickRep* report, TQRBandType type)
    : db::TComponent(owner), report_(report), type_(type)
{
    if (report_)
        report_->addBand(this);
}

TQRBand::~TQRBand()
{
    for (TQRPrintable* p : printables_)
        p->parent_ = nullptr;
    if (report_)
        report_->removeBand(this);
}

int TQRBand::Width() const { return report_ ? report_->Page().PrintableWidth() : 0; }

QFont TQRBand::Font() const
{
    if (ownFont_ || !report_)
        return font_;
    return report_->Font();
}

void TQRBand::SetFont(const QFont& font)
{
    font_ = font;
    ownFont_ = true;
}

double TQRBand::NextFreeLeft() const
{
    if (printables_.empty())
        return 1;
    double rightmost = 0;
    for (const TQRPrintable* p : printables_)
        rightmost = std::max(rightmost, p->Right());
    return rightmost + 10;
}

void TQRBand::removePrintable(TQRPrintable* printable)
{
    printables_.erase(std::remove(printables_.begin(), printables_.end(), printable), printables_.end());
}

void TQRBand::Prepare(const PrintContext& context)
{
    for (TQRPrintable* p : printables_)
        p->Prepare(context);
}

double TQRBand::StretchedHeight(const PrintContext& context) const
{
    double height = height_;
    for (const TQRPrintable* p : printables_)
        if (p->Enabled())
            height = std::max(height, p->NeededHeight(context));
    return height;
}

bool TQRBand::WantsToPrint()
{
    if (!enabled_)
        return false;
    bool print = true;
    if (BeforePrint)
        BeforePrint(this, print);
    return print;
}

void TQRBand::Print(const PrintContext& context, RenderedPage& page, double left, double top, double height,
                    const TQRPartAcross* part) const
{
    const QRectF box(left, top, Width(), height);
    if (color_.isValid() && color_ != QColor(Qt::white))
        page.fills.push_back({box, color_});
    for (const TQRPrintable* p : printables_) {
        if (!p->Enabled())
            continue;
        if (!part) {
            p->Print(context, page, box);
        } else if (const TQRPartAcross::Span* span = part->SpanOf(p->Left())) {
            p->Print(context, page, box.translated(-span->Shift, 0));
        }
    }
    printFrame(page, box);
}

void TQRBand::printFrame(RenderedPage& page, const QRectF& box) const
{
    auto line = [&](QPointF from, QPointF to) { page.lines.push_back({from, to, frame_.Width, frame_.Color}); };
    if (frame_.DrawTop)
        line(box.topLeft(), box.topRight());
    if (frame_.DrawBottom)
        line(box.bottomLeft(), box.bottomRight());
    if (frame_.DrawLeft)
        line(box.topLeft(), box.bottomLeft());
    if (frame_.DrawRight)
        line(box.topRight(), box.bottomRight());
}

} // namespace report
