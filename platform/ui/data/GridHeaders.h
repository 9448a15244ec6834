#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPixmap>
#include <QString>
#include <QStyleOptionHeaderV2>

namespace ui {

// A grid header that keeps each section as it was last drawn. The grids
// repaint their headers after every reopening of their query (a re-sort, a
// filter), when the titles and the row marks nearly always look the same as
// before; drawing a section through the style costs a gradient, a frame and
// a text layout, copying the drawn section costs a copy.
class SectionPaintCacheHeader : public QHeaderView {
public:
    SectionPaintCacheHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // A new style sheet draws every section anew.
    void changeEvent(QEvent* event) override;

public:
    // Everything that the drawing of a section depends on.
    struct SectionLook {
        QSize Size;
        int State = 0;
        QString Text;
        int TextAlignment = 0;
        qint64 Icon = 0;
        int IconAlignment = 0;
        int Section = 0;
        int Position = 0;
        int SelectedPosition = 0;
        int SortIndicator = 0;
        int Direction = 0;
        int ElideMode = 0;
        bool DragTarget = false;
        qint64 Palette = 0;
        QRgb Background = 0;
        QRgb Foreground = 0;
        QFont Font;
        qreal PixelRatio = 1;

        bool operator==(const SectionLook& other) const;
    };

private:
    // False for a section drawn with patterned brushes, which is drawn each
    // time: a copy would shift the pattern.
    bool lookOf(const QStyleOptionHeaderV2& option, const QPainter& painter, SectionLook* look) const;

    // Kept small: a header shows a screenful of sections, each in a few
    // looks (pressed, hovered, sorted).
    static constexpr int CacheLimit = 256;
    mutable QHash<SectionLook, QPixmap> drawn_;
};

size_t qHash(const SectionPaintCacheHeader::SectionLook& look, size_t seed = 0);

// The column titles. The header measures every title each time the view
// lays itself out, which a re-sort does after every reopening although the
// titles did not change; this one measures again only when the titles or
// the font did.
class TitleHeader : public SectionPaintCacheHeader {
public:
    explicit TitleHeader(QWidget* parent) : SectionPaintCacheHeader(Qt::Horizontal, parent) {}
    QSize sizeHint() const override;

private:
    QString titlesKey() const;

    mutable QString key_;
    mutable QSize hint_;
};

// The row header, the grids' record indicator, of a fixed width. The table
// asks for its size hint at every layout, and a header's own measures the
// labels of up to 200 rows each time: not needed when the width cannot
// change.
class IndicatorHeader : public SectionPaintCacheHeader {
public:
    explicit IndicatorHeader(QWidget* parent) : SectionPaintCacheHeader(Qt::Vertical, parent) {}
    QSize sizeHint() const override;
    // Draws a row's section again, its mark having changed.
    void RepaintRow(int row) { updateSection(row); }
};

} // namespace ui
