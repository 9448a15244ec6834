#include "LatinGlyphs.h"

namespace ui {

bool LatinGlyphs::IsSimpleScript(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u > 0x7E && u < 0xA0) || u > LastCharacter)
            return false;
    }
    return true;
}

const LatinGlyphs::Glyph& LatinGlyphs::glyphOf(char16_t character) const
{
    Glyph& glyph = glyphs_[character];
    if (!glyph.Known) {
        glyph.Known = true;
        const QList<quint32> indexes = raw_.glyphIndexesForString(QString(QChar(character)));
        if (indexes.size() == 1 && indexes.first() != 0) {
            glyph.Index = indexes.first();
            glyph.Advance = raw_.advancesForGlyphIndexes(indexes).first().x();
        }
    }
    return glyph;
}

qreal LatinGlyphs::kerning(quint32 first, quint32 second) const
{
    const quint64 key = (static_cast<quint64>(first) << 32) | second;
    const auto found = kerning_.constFind(key);
    if (found != kerning_.constEnd())
        return *found;
    const QList<quint32> pair{first, second};
    const qreal kerned = raw_.advancesForGlyphIndexes(pair, QRawFont::KernedAdvances).first().x();
    const qreal plain = raw_.advancesForGlyphIndexes(pair).first().x();
    if (kerning_.size() >= KerningLimit)
        kerning_.clear();
    kerning_.insert(key, kerned - plain);
    return kerned - plain;
}

bool LatinGlyphs::RunOf(const QString& text, QGlyphRun* run, qreal* width) const
{
    if (!raw_.isValid() || !IsSimpleScript(text))
        return false;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    for (const QChar c : text) {
        const Glyph& glyph = glyphOf(c.unicode());
        if (glyph.Index == 0)
            return false;
        if (!indexes.isEmpty())
            x += kerning(indexes.last(), glyph.Index);
        positions.append(QPointF(x, 0));
        indexes.append(glyph.Index);
        x += glyph.Advance;
    }
    run->setRawFont(raw_);
    run->setGlyphIndexes(indexes);
    run->setPositions(positions);
    *width = x;
    return true;
}

} // namespace ui
