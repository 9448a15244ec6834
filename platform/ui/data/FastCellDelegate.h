#pragma once

#include "LatinGlyphs.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <array>
#include <functional>
#include <utility>
#include <optional>

namespace ui {

// Draws the data grids' text cells straight onto the painter: the background
// (selection or the cell's brush), then one line of text, elided at the right
// when it does not fit. The style's item painting lays out every cell with a
// full text layout, which dominated repainting a screen after a re-sort.
// Cells that need more than that (check boxes, icons, several lines) keep
// the style's painting; editing is the base class's.
class FastCellDelegate : public QStyledItemDelegate {
public:
    // How one cell looks; members left unset keep the view's own.
    struct CellLook {
        QColor Background;
        QColor Text;
        std::optional<QFont> Font;
    };
    using LookFunction = std::function<CellLook(const QModelIndex& index, bool selected)>;

    explicit FastCellDelegate(QObject* parent, LookFunction look = {});
    void SetLook(LookFunction look);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    struct Colors {
        QBrush Background;
        QColor Text;
    };

    static bool needsStylePainting(const QModelIndex& index);
    CellLook lookOf(const QModelIndex& index, bool selected) const;
    Colors colorsOf(const QStyleOptionViewItem& option, const QModelIndex& index, const CellLook& look) const;
    // One font's measures, and its glyphs when the font has no spacing or
    // decoration that only the full text engine applies.
    struct FontMeasures {
        QFont Font;
        QFontMetricsF Metrics;
        LatinGlyphs Glyphs;
        qreal Ascent = 0;
        qreal Height = 0;
    };
    const FontMeasures& measuresFor(const QFont& font) const;
    int textMargin(const QStyleOptionViewItem& option) const;
    void drawCellText(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const CellLook& look, const Colors& colors, const QString& text) const;
    void drawFocusFrame(QPainter& painter, const QStyleOptionViewItem& option) const;

    // What the drawing of a focus frame depends on.
    struct FocusFrameLook {
        QSize Size;
        int State = 0;
        QRgb Background = 0;
        std::array<QRgb, QPalette::NColorRoles> Colors{};
        const QStyle* Style = nullptr;
        qreal PixelRatio = 1;
        bool operator==(const FocusFrameLook& other) const = default;
    };
    void drawText(QPainter& painter, const QRect& area, Qt::LayoutDirection direction, const QFont& font,
                  const QModelIndex& index, const QString& text) const;

    LookFunction look_;
    // Grids draw nearly every cell in one font; measuring it once per font
    // change instead of per cell saves a font engine lookup each time.
    mutable std::optional<FontMeasures> measures_;
    // One view has one focused cell: its frame as last drawn.
    mutable std::optional<std::pair<FocusFrameLook, QPixmap>> focusFrame_;
};

} // namespace ui
