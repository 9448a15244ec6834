#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <array>

namespace ui {

// One font's glyphs for plain Latin text, kept per character and per pair
// of glyphs (its kerning), so that a grid cell's line of text becomes a
// glyph run without asking the font for every character of every cell.
// Text of other scripts, or with characters the font lacks, is left to the
// full text engine.
class LatinGlyphs {
public:
    explicit LatinGlyphs(QRawFont raw) : raw_(std::move(raw)) {}

    // The run for `text` drawn from x = 0 on the baseline and its width;
    // false when the text needs the full text engine.
    bool RunOf(const QString& text, QGlyphRun* run, qreal* width) const;

    // Left-to-right text whose glyphs need no shaping: Latin letters,
    // digits and punctuation, accented letters precomposed.
    static bool IsSimpleScript(const QString& text);

private:
    static constexpr char16_t LastCharacter = 0x24F;
    struct Glyph {
        quint32 Index = 0; // 0: the font has none
        qreal Advance = 0;
        bool Known = false;
    };
    const Glyph& glyphOf(char16_t character) const;
    qreal kerning(quint32 first, quint32 second) const;

    QRawFont raw_;
    mutable std::array<Glyph, LastCharacter + 1> glyphs_{};
    // Pairs met so far; a long run of new names starts it again.
    static constexpr int KerningLimit = 16384;
    mutable QHash<quint64, qreal> kerning_;
};

} // namespace ui
