#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace report {

// Widths and heights of text on the report surface (96 to the inch), the
// same for the preview, a printer and a PDF: line breaks and cut texts are
// decided here once, never by the device.
class TextMeasure {
public:
    explicit TextMeasure(const QFont& font);

    double Width(const QString& text) const { return metrics_.horizontalAdvance(text); }
    double Ascent() const { return metrics_.ascent(); }
    double LineHeight() const { return metrics_.height(); }
    double LineSpacing() const { return metrics_.lineSpacing(); }

    // The text broken into lines no wider than `width`, at words (a word
    // longer than the line is broken where it must be); line breaks in the
    // text are kept.
    QStringList WrapWords(const QString& text, double width) const;

    // How many leading characters fit in `width` (at least one when the
    // text is not empty, so that something shows).
    int FittingPrefix(const QString& text, double width) const { return fitting(text, width, false); }
    // How many trailing characters fit in `width`.
    int FittingSuffix(const QString& text, double width) const { return fitting(text, width, true); }

private:
    int fitting(const QString& text, double width, bool fromEnd) const;

    QFont font_;
    QFontMetricsF metrics_;
};

// The fonts the reports are designed with (Arial and friends) are drawn
// with metric-compatible free fonts, so that widths and line breaks come
// out as designed. Runs once; later calls do nothing.
void UseMetricCompatibleFonts();

// A report font: family, size in points, bold or not; unhinted, so that its
// widths are the same on every device.
QFont ReportFont(const QString& family, double points, bool bold = false, bool italic = false);

} // namespace report
