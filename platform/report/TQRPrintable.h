#pragma once

#include "db/Component.h"
#include "db/Fields.h"

#include <QColor>
#include <QPointF>

namespace report {

class TQRBand;
struct PrintContext;
struct RenderedPage;

using db::TAlignment;

// An element of a band: its box in report pixels from the band's top left
// corner, whether it prints, its alignment (and whether it aligns to the
// band instead of its own box), transparency and background colour. It
// belongs to its owner and sits on its parent band.
class TQRPrintable : public db::TComponent {
public:
    explicit TQRPrintable(db::TComponent* owner);
    ~TQRPrintable() override;
    QString ClassName() const override { return QStringLiteral("TQRPrintable"); }

    TQRBand* Parent() const { return parent_; }
    void SetParent(TQRBand* band);

    double Left() const { return left_; }
    double Top() const { return top_; }
    virtual double Width() const { return width_; }
    virtual double Height() const { return height_; }
    void SetLeft(double left) { left_ = left; }
    void SetTop(double top) { top_ = top; }
    void SetWidth(double width) { width_ = width; }
    void SetHeight(double height) { height_ = height; }
    void SetBounds(double left, double top, double width, double height);
    double Right() const { return left_ + Width(); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    // Placed against the band instead of by Left: at its left edge, its
    // right edge or its middle, by the alignment.
    bool AlignToBand() const { return alignToBand_; }
    void SetAlignToBand(bool on) { alignToBand_ = on; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on) { transparent_ = on; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }

    // Before the first band of a printing: looks up what it needs once.
    virtual void Prepare(const PrintContext&) {}
    // How far down the band this element reaches for the current record
    // (its top and height, more when it stretches).
    virtual double NeededHeight(const PrintContext&) const { return top_ + Height(); }
    // Adds the element to the page; `band` is the band's box on the page,
    // already grown to its stretched height.
    virtual void Print(const PrintContext& context, RenderedPage& page, const QRectF& band) const = 0;

protected:
    // The element's box on the page for a width it takes.
    QRectF BoxOnPage(const QRectF& band, double width) const;
    // The background, unless transparent.
    void PrintBackground(RenderedPage& page, const QRectF& box) const;

private:
    friend class TQRBand;
    TQRBand* parent_ = nullptr;
    double left_ = 0, top_ = 0, width_ = 65, height_ = 17;
    bool enabled_ = true;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool alignToBand_ = false;
    bool transparent_ = false;
    QColor color_ = Qt::white;
};

} // namespace report
