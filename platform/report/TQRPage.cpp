#include "TQRPage.h"

#include "ReportUnits.h"

#include <QPageSize>
#include <cmath>

namespace report {

TQRPage::TQRPage() = default;

void TQRPage::SetPaperSize(double widthMm, double heightMm)
{
    paperWidth_ = widthMm;
    paperHeight_ = heightMm;
}

double TQRPage::PaperWidthMm() const { return orientation_ == poPortrait ? paperWidth_ : paperHeight_; }
double TQRPage::PaperHeightMm() const { return orientation_ == poPortrait ? paperHeight_ : paperWidth_; }

void TQRPage::SetMargins(double topMm, double bottomMm, double leftMm, double rightMm)
{
    top_ = topMm;
    bottom_ = bottomMm;
    left_ = leftMm;
    right_ = rightMm;
}

int TQRPage::PrintableWidth() const
{
    // Whole pixels, cut: elements are placed in whole pixels, and one that
    // ends on the last whole pixel must still fit.
    return static_cast<int>(std::floor(MmToPixels(PaperWidthMm() - left_ - right_) + 1e-9));
}

double TQRPage::PrintableHeight() const { return MmToPixels(PaperHeightMm() - top_ - bottom_); }

QSizeF TQRPage::PaperSizePixels() const { return {MmToPixels(PaperWidthMm()), MmToPixels(PaperHeightMm())}; }

double TQRPage::TopMarginPixels() const { return MmToPixels(top_); }
double TQRPage::LeftMarginPixels() const { return MmToPixels(left_); }

QPageLayout TQRPage::PageLayout() const
{
    const QPageSize size(QSizeF(paperWidth_, paperHeight_), QPageSize::Millimeter);
    return QPageLayout(size, orientation_ == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace report
