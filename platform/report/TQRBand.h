#pragma once

#include "db/Component.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <functional>
#include <vector>

namespace report {

class TQuickRep;
class TQRPrintable;
struct TQRPartAcross;
struct PrintContext;
struct RenderedPage;

enum TQRBandType { rbPageHeader, rbColumnHeader, rbDetail, rbPageFooter, rbSummary };

// Lines along a band's edges.
struct TQRFrame {
    bool DrawTop = false;
    bool DrawBottom = false;
    bool DrawLeft = false;
    bool DrawRight = false;
    double Width = 1;
    QColor Color = Qt::black;
};

class TQRBand;
// Runs before the band prints; clearing printBand leaves it out this time.
using TQRBandBeforePrintEvent = std::function<void(TQRBand* sender, bool& printBand)>;

// A strip of the page as wide as the report's printable width: the page
// header (also on the first page unless the report says otherwise), the
// column header (under the page header of every page), the detail (once per
// record), the page footer (at the foot of every page) and the summary
// (after the last record). It has a height, a background colour, a frame
// and elements; it grows to hold an element that stretches.
class TQRBand : public db::TComponent {
public:
    TQRBand(db::TComponent* owner, TQuickRep* report, TQRBandType type);
    ~TQRBand() override;
    QString ClassName() const override { return QStringLiteral("TQRBand"); }

    TQuickRep* Report() const { return report_; }
    TQRBandType BandType() const { return type_; }

    double Height() const { return height_; }
    void SetHeight(double height) { height_ = height; }
    // The report's printable width.
    int Width() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }
    TQRFrame& Frame() { return frame_; }
    const TQRFrame& Frame() const { return frame_; }
    // The report's font unless set.
    QFont Font() const;
    void SetFont(const QFont& font);

    int PrintableCount() const { return static_cast<int>(printables_.size()); }
    TQRPrintable* Printables(int index) const { return printables_.at(static_cast<size_t>(index)); }

    // A new element on this band, owned by `owner`, placed as the band
    // places what is added to it: at left 1 on an empty band, otherwise 10
    // px to the right of the rightmost right edge among its elements.
    template <class T> T* CreatePrintable(db::TComponent* owner)
    {
        const double left = NextFreeLeft();
        T* printable = new T(owner);
        printable->SetParent(this);
        printable->SetLeft(left);
        return printable;
    }
    double NextFreeLeft() const;

    TQRBandBeforePrintEvent BeforePrint;

    // --- printing
    void Prepare(const PrintContext& context);
    // The band's height for the current record: its own, or more when an
    // element stretches.
    double StretchedHeight(const PrintContext& context) const;
    // Runs BeforePrint; false when the band is left out this time.
    bool WantsToPrint();
    // Adds the band with its elements at `top` (page pixels), `height` high;
    // with a part across, only that part's elements, where the part puts
    // them.
    void Print(const PrintContext& context, RenderedPage& page, double left, double top, double height,
               const TQRPartAcross* part = nullptr) const;

private:
    friend class TQRPrintable;
    friend class TQuickRep;
    void addPrintable(TQRPrintable* printable) { printables_.push_back(printable); }
    void removePrintable(TQRPrintable* printable);
    void printFrame(RenderedPage& page, const QRectF& box) const;

    TQuickRep* report_;
    TQRBandType type_;
    double height_ = 40;
    bool enabled_ = true;
    QColor color_ = Qt::white;
    TQRFrame frame_;
    QFont font_;
    bool ownFont_ = false;
    std::vector<TQRPrintable*> printables_;
};

} // namespace report
