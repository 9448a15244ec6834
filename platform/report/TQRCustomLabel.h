#pragma once

#include "TQRPrintable.h"

#include <QFont>
#include <memory>

namespace report {

class TextMeasure;

// An element that prints a text: its font (the band's unless set), colour,
// whether its width follows the text (AutoSize), whether it wraps at words
// within its width (WordWrap) and whether it then grows downwards and
// stretches its band (AutoStretch). A text wider than its box is cut at
// the box.
class TQRCustomLabel : public TQRPrintable {
public:
    explicit TQRCustomLabel(db::TComponent* owner);
    ~TQRCustomLabel() override;
    QString ClassName() const override { return QStringLiteral("TQRCustomLabel"); }

    QFont Font() const;
    void SetFont(const QFont& font);
    // The band's font is taken again.
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on) { parentFont_ = on; }
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color) { fontColor_ = color; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }
    bool AutoStretch() const { return autoStretch_; }
    void SetAutoStretch(bool on) { autoStretch_ = on; }

    // The text for the current page and record.
    virtual QString Text(const PrintContext& context) const = 0;

    // Its width: the text's when AutoSize (and not wrapping), else its own.
    double Width() const override;
    double Height() const override;

    void Prepare(const PrintContext& context) override;
    double NeededHeight(const PrintContext& context) const override;
    void Print(const PrintContext& context, RenderedPage& page, const QRectF& band) const override;

protected:
    // The text the designer shows, for the AutoSize width outside printing.
    virtual QString DesignText() const { return {}; }

private:
    const TextMeasure& measure() const;
    QStringList linesOf(const QString& text) const;
    void printLine(RenderedPage& page, const QRectF& box, double top, const QString& line) const;

    QFont font_;
    bool parentFont_ = true;
    QColor fontColor_ = Qt::black;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool autoStretch_ = false;
    mutable std::unique_ptr<TextMeasure> measure_;
    mutable QFont measuredFont_;
};

} // namespace report
