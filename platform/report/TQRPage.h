#pragma once

#include <QPageLayout>
#include <QSizeF>

namespace report {

enum TPrinterOrientation { poPortrait, poLandscape };

// The paper, its orientation and its margins, in millimetres. Bands take the
// printable width: the paper's width between the left and right margins, in
// whole report pixels (190 mm give 718 px).
class TQRPage {
public:
    // A4 portrait with margins of 10 mm.
    TQRPage();

    // Paper of the given size in millimetres, as held in portrait.
    void SetPaperSize(double widthMm, double heightMm);
    void SetA4() { SetPaperSize(210.0, 297.0); }
    double PaperWidthMm() const;
    double PaperHeightMm() const;

    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation orientation) { orientation_ = orientation; }

    double TopMargin() const { return top_; }
    double BottomMargin() const { return bottom_; }
    double LeftMargin() const { return left_; }
    double RightMargin() const { return right_; }
    void SetMargins(double topMm, double bottomMm, double leftMm, double rightMm);

    // In report pixels.
    int PrintableWidth() const;
    double PrintableHeight() const;
    QSizeF PaperSizePixels() const;
    double TopMarginPixels() const;
    double LeftMarginPixels() const;

    // The page as Qt's printing sets it up: the whole sheet, no margins of
    // its own (the report draws its margins itself).
    QPageLayout PageLayout() const;

private:
    double paperWidth_ = 210.0;
    double paperHeight_ = 297.0;
    TPrinterOrientation orientation_ = poPortrait;
    double top_ = 10.0, bottom_ = 10.0, left_ = 10.0, right_ = 10.0;
};

} // namespace report
