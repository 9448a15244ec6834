#pragma once

#include "TQRPrintable.h"

namespace report {

enum TQRShapeType { qrsRectangle, qrsHorLine, qrsVertLine, qrsTopAndBottom, qrsRightAndLeft };

// A line or a rectangle in its box: a horizontal line runs through the
// middle of the box, a vertical one down its centre.
class TQRShape : public TQRPrintable {
public:
    explicit TQRShape(db::TComponent* owner) : TQRPrintable(owner) { SetTransparent(true); }
    QString ClassName() const override { return QStringLiteral("TQRShape"); }

    TQRShapeType Shape() const { return shape_; }
    void SetShape(TQRShapeType shape) { shape_ = shape; }
    // Pen width in report pixels.
    double PenWidth() const { return penWidth_; }
    void SetPenWidth(double width) { penWidth_ = width; }
    QColor PenColor() const { return penColor_; }
    void SetPenColor(const QColor& color) { penColor_ = color; }
    // Invalid: a rectangle is not filled.
    QColor BrushColor() const { return brushColor_; }
    void SetBrushColor(const QColor& color) { brushColor_ = color; }

    void Print(const PrintContext& context, RenderedPage& page, const QRectF& band) const override;

private:
    TQRShapeType shape_ = qrsRectangle;
    double penWidth_ = 1;
    QColor penColor_ = Qt::black;
    QColor brushColor_;
};

} // namespace report
