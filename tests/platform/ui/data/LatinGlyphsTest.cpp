/*
 * Compares the glyph runs and widths that LatinGlyphs computes with those of Qt's own text layout
 * for the same font, and checks that it turns down text it does not handle. RunOf returns a bool
 * and fills a run and a width through pointers, so the tests look at that result first.
 */
#include "UiTestFixture.h"

#include "ui/data/LatinGlyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>

using namespace ui;

namespace {

class LatinGlyphsTest : public uitest::UiTest {
protected:
    LatinGlyphsTest() { font.setPixelSize(13); }
    QFont font{QStringLiteral("DejaVu Sans")};
};

// The run places each glyph where the text engine's own layout does, kerned
// pairs included, so a cell looks the same whichever way it is drawn.
TEST_F(LatinGlyphsTest, PlacesGlyphsAsTheTextEngineDoes)
{
    const LatinGlyphs glyphs(QRawFont::fromFont(font));
    for (const QString& text : {QStringLiteral("Balança Tru-Test 123,45"), QStringLiteral("AVAWAY To Yo"),
                                QStringLiteral("15/12/2026"), QStringLiteral("Ação é útil")}) {
        QGlyphRun run;
        qreal width = 0;
        ASSERT_TRUE(glyphs.RunOf(text, &run, &width)) << text.toStdString();

        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> engine = layout.glyphRuns();
        // A single run covers the whole text, so glyphs can be compared index by index.
        ASSERT_EQ(engine.size(), 1) << text.toStdString();
        EXPECT_EQ(run.glyphIndexes(), engine.first().glyphIndexes()) << text.toStdString();
        const QList<QPointF> ours = run.positions();
        const QList<QPointF> theirs = engine.first().positions();
        ASSERT_EQ(ours.size(), theirs.size());
        // The engine's positions are taken relative to its first glyph, since only the spacing
        // matters; half a pixel of difference is allowed.
        for (qsizetype i = 0; i < ours.size(); ++i)
            EXPECT_NEAR(ours[i].x(), theirs[i].x() - theirs[0].x(), 0.5) << text.toStdString() << " glyph " << i;
        EXPECT_NEAR(width, QFontMetricsF(font).horizontalAdvance(text), 1.0) << text.toStdString();
    }
}

TEST_F(LatinGlyphsTest, LeavesOtherTextToTheTextEngine)
{
    const LatinGlyphs glyphs(QRawFont::fromFont(font));
    // In turn: East Asian characters, a letter with a separate combining accent, a tab, and
    // Hebrew, which runs right to left. The precomposed accented letters of the test above are
    // accepted.
    for (const QString& text : {QStringLiteral("日本"), QStringLiteral("a\u0301"), QStringLiteral("tab\there"),
                                QStringLiteral("\u05e9\u05dc\u05d5\u05dd")}) {
        QGlyphRun run;
        qreal width = 0;
        EXPECT_FALSE(glyphs.RunOf(text, &run, &width)) << text.toStdString();
    }
    QGlyphRun run;
    qreal width = 0;
    EXPECT_FALSE(LatinGlyphs(QRawFont()).RunOf(QStringLiteral("abc"), &run, &width)) << "no raw font";
}

} // namespace
