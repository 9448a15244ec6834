#include "TQRCustomLabel.h"

#include "RenderedPage.h"
#include "TQRBand.h"
#include "TextMeasure.h"

#include <algorithm>

namespace report {

TQRCustomLabel::TQRCustomLabel(db::TComponent* owner) : TQRPrintable(owner) { SetTransparent(true); }

TQRCustomLabel::~TQRCustomLabel() = default;

QFont TQRCustomLabel::Font() const
{
    if (parentFont_ && Parent())
        return Parent()->Font();
    return parentFont_ ? ReportFont(QStringLiteral("Arial"), 10) : font_;
}

void TQRCustomLabel::SetFont(const QFont& font)
{
    font_ = font;
    font_.setHintingPreference(QFont::PreferNoHinting);
    parentFont_ = false;
}

const TextMeasure& TQRCustomLabel::measure() const
{
    const QFont font = Font();
    if (!measure_ || !(measuredFont_ == font)) {
        measure_ = std::make_unique<TextMeasure>(font);
        measuredFont_ = font;
    }
    return *measure_;
}

double TQRCustomLabel::Width() const
{
    if (autoSize_ && !wordWrap_)
        return measure().Width(DesignText());
    return TQRPrintable::Width();
}

double TQRCustomLabel::Height() const
{
    if (autoSize_ && !wordWrap_)
        return measure().LineHeight();
    return TQRPrintable::Height();
}

void TQRCustomLabel::Prepare(const PrintContext&) { measure(); }

QStringList TQRCustomLabel::linesOf(const QString& text) const
{
    if (wordWrap_)
        return measure().WrapWords(text, TQRPrintable::Width());
    return {text};
}

double TQRCustomLabel::NeededHeight(const PrintContext& context) const
{
    if (!(wordWrap_ && autoStretch_))
        return TQRPrintable::NeededHeight(context);
    const qsizetype lines = linesOf(Text(context)).size();
    const double wrapped = lines * measure().LineSpacing();
    return Top() + std::max(TQRPrintable::Height(), wrapped);
}

void TQRCustomLabel::Print(const PrintContext& context, RenderedPage& page, const QRectF& band) const
{
    const QString text = Text(context);
    const TextMeasure& m = measure();
    const bool sizedByText = autoSize_ && !wordWrap_;
    QRectF box = BoxOnPage(band, sizedByText ? m.Width(text) : TQRPrintable::Width());
    if (wordWrap_ && autoStretch_)
        box.setBottom(std::max(box.bottom(), band.bottom()));
    PrintBackground(page, box);
    double top = box.top();
    for (const QString& line : linesOf(text)) {
        // Lines below a box that does not stretch are cut away.
        if (top + m.LineHeight() > box.bottom() + 0.5 && top > box.top())
            break;
        if (!line.isEmpty())
            printLine(page, box, top, line);
        top += m.LineSpacing();
    }
}

void TQRCustomLabel::printLine(RenderedPage& page, const QRectF& box, double top, const QString& line) const
{
    const TextMeasure& m = measure();
    QString shown = line;
    double width = m.Width(line);
    QRectF clip;
    if (width > box.width() + 0.01) {
        // Wider than its box: cut at the box. Only what can show is kept,
        // the end that the alignment shows.
        clip = box;
        if (Alignment() == TAlignment::taRightJustify)
            shown = line.right(m.FittingSuffix(line, box.width()));
        else if (Alignment() == TAlignment::taLeftJustify)
            shown = line.left(m.FittingPrefix(line, box.width()));
        width = m.Width(shown);
    }
    double x = box.left();
    if (Alignment() == TAlignment::taRightJustify)
        x = box.right() - width;
    else if (Alignment() == TAlignment::taCenter)
        x = box.left() + (box.width() - width) / 2;
    page.texts.push_back({QPointF(x, top + m.Ascent()), shown, Font(), fontColor_, clip});
}

} // namespace report
