#include "TextMeasure.h"

#include <QImage>
#include <QTextLayout>
#include <algorithm>

namespace report {

namespace {

// A surface of 96 dots to the inch to measure on.
const QPaintDevice* measuringSurface()
{
    static const QImage surface(1, 1, QImage::Format_ARGB32);
    return &surface;
}

} // namespace

TextMeasure::TextMeasure(const QFont& font) : font_(font), metrics_(font, measuringSurface()) {}

QStringList TextMeasure::WrapWords(const QString& text, double width) const
{
    QStringList lines;
    const QStringList paragraphs =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty() || Width(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font_, const_cast<QPaintDevice*>(measuringSurface()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // A line keeps no blanks at its end.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

int TextMeasure::fitting(const QString& text, double width, bool fromEnd) const
{
    auto part = [&](int n) { return fromEnd ? text.right(n) : text.left(n); };
    // Characters are at least this wide, so at most this many can fit.
    const double narrowest = std::max(1.0, metrics_.horizontalAdvance(QLatin1Char('.')) * 0.5);
    int upper = static_cast<int>(std::min<qsizetype>(text.size(), static_cast<qsizetype>(width / narrowest) + 2));
    int lower = 0;
    while (lower < upper) {
        const int middle = (lower + upper + 1) / 2;
        if (Width(part(middle)) <= width)
            lower = middle;
        else
            upper = middle - 1;
    }
    // One more, partly shown and cut by the clip, as a cut text looks.
    return static_cast<int>(std::min<qsizetype>(text.size(), lower + 1));
}

void UseMetricCompatibleFonts()
{
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    (void)done;
}

QFont ReportFont(const QString& family, double points, bool bold, bool italic)
{
    UseMetricCompatibleFonts();
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace report
