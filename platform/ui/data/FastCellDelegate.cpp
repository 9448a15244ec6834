/*
 * Paints one-line grid cells directly and hands the others to the base class. For each cell, paint
 * asks the look function and the model for colours, fills the background, turns the value into
 * text, draws it and ends with the focus frame. Two single-entry caches, one for the last font's
 * measures and one for the last focus frame, are filled from const methods while painting. The
 * look is also applied in initStyleOption, so cells painted by the base class get the same colours
 * and font.
 */
#include "FastCellDelegate.h"

#include "DrawnOnce.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <cmath>

namespace ui {

namespace {

// A disabled item takes the Disabled colours even in an active window; only enabled ones are told
// apart by window activity.
QPalette::ColorGroup colorGroupOf(const QStyleOptionViewItem& option)
{
    if (!option.state.testFlag(QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state.testFlag(QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

// Text that a single drawn line would show differently from the style's
// layout (line breaks become separate lines there).
bool spansLines(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029)
            return true;
    }
    return false;
}

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

FastCellDelegate::FastCellDelegate(QObject* parent, LookFunction look)
    : QStyledItemDelegate(parent), look_(std::move(look))
{
}

void FastCellDelegate::SetLook(LookFunction look) { look_ = std::move(look); }

FastCellDelegate::CellLook FastCellDelegate::lookOf(const QModelIndex& index, bool selected) const
{
    return look_ ? look_(index, selected) : CellLook();
}

// The base class's paint calls this, which is how a look reaches check-box, icon and multi-line
// cells. Without a look function the option stays as the base class filled it.
void FastCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!look_)
        return;
    const bool selected = option->state.testFlag(QStyle::State_Selected);
    const CellLook look = look_(index, selected);
    if (look.Font) {
        option->font = *look.Font;
        option->fontMetrics = QFontMetrics(*look.Font);
    }
    if (look.Background.isValid()) {
        // A style paints a selected item with the Highlight colour, not with backgroundBrush, so
        // the look's background has to go where the style will read it.
        if (selected)
            option->palette.setColor(QPalette::Highlight, look.Background);
        else
            option->backgroundBrush = look.Background;
    }
    if (look.Text.isValid())
        option->palette.setColor(selected ? QPalette::HighlightedText : QPalette::Text, look.Text);
}

bool FastCellDelegate::needsStylePainting(const QModelIndex& index)
{
    // An unchecked box counts too: its state is 0, but the QVariant holding it is valid.
    return index.data(Qt::CheckStateRole).isValid() || index.data(Qt::DecorationRole).isValid();
}

// The look's colours come first. After them a selected cell uses the palette's highlight colours
// and ignores the model's brushes, while an unselected one asks the model and then, for the text
// only, the palette.
FastCellDelegate::Colors FastCellDelegate::colorsOf(const QStyleOptionViewItem& option, const QModelIndex& index,
                                                    const CellLook& look) const
{
    const QPalette::ColorGroup group = colorGroupOf(option);
    Colors colors;
    if (option.state.testFlag(QStyle::State_Selected)) {
        colors.Background =
            look.Background.isValid() ? QBrush(look.Background) : option.palette.brush(group, QPalette::Highlight);
        colors.Text = look.Text.isValid() ? look.Text : option.palette.color(group, QPalette::HighlightedText);
        return colors;
    }
    if (look.Background.isValid()) {
        colors.Background = look.Background;
    } else {
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid())
            colors.Background = qvariant_cast<QBrush>(background);
    }
    if (look.Text.isValid()) {
        colors.Text = look.Text;
    } else {
        const QVariant foreground = index.data(Qt::ForegroundRole);
        colors.Text = foreground.isValid() ? qvariant_cast<QBrush>(foreground).color()
                                           : option.palette.color(group, QPalette::Text);
    }
    return colors;
}

// The returned reference points into the cache and holds only until the next call with a different
// font, which replaces the entry.
const FastCellDelegate::FontMeasures& FastCellDelegate::measuresFor(const QFont& font) const
{
    // QFont's == leaves the resolve mask out, so it is compared separately.
    if (measures_ && font == measures_->Font && font.resolveMask() == measures_->Font.resolveMask())
        return *measures_;
    // Spacing, changed capitalization, line decorations or kerning switched off make the font not
    // plain; LatinGlyphs then gets a default QRawFont instead of this font's.
    const bool plain = font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
                       font.capitalization() == QFont::MixedCase && !font.underline() && !font.strikeOut() &&
                       !font.overline() && font.kerning();
    const QFontMetricsF metrics(font);
    measures_.emplace(FontMeasures{font, metrics, LatinGlyphs(plain ? QRawFont::fromFont(font) : QRawFont()),
                                   metrics.ascent(), metrics.height()});
    return *measures_;
}

int FastCellDelegate::textMargin(const QStyleOptionViewItem& option) const
{
    // This is the inset QCommonStyle gives item text, so cells painted here line up with those the
    // style paints. With a metric of 2 the margin is 3, leaving 94 of a 100 pixel wide cell for
    // text.
    return styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

void FastCellDelegate::drawText(QPainter& painter, const QRect& area, Qt::LayoutDirection direction, const QFont& font,
                                const QModelIndex& index, const QString& text) const
{
    const FontMeasures& measures = measuresFor(font);
    // Plain Latin text that fits is drawn from the font's glyphs as they are,
    // with no text shaping; anything else goes through the text engine.
    QGlyphRun run;
    qreal width = 0;
    // A run wider than the area is given up as well, because shortening needs the text; the width
    // is then measured again from the font metrics.
    const bool direct = measures.Glyphs.RunOf(text, &run, &width) && width <= area.width();
    QString shown = text;
    if (!direct) {
        width = measures.Metrics.horizontalAdvance(shown);
        if (width > area.width()) {
            shown = measures.Metrics.elidedText(text, Qt::ElideRight, area.width());
            width = measures.Metrics.horizontalAdvance(shown);
        }
    }
    const QVariant alignmentValue = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment alignment =
        alignmentValue.isValid() ? Qt::Alignment(alignmentValue.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    // Rounded up so the box is not narrower than the text: a width of 40.2 becomes 41, and
    // right-aligned in a 94 pixel area the line starts 53 pixels in.
    const QSize lineSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(measures.Height)));
    const QRect line = QStyle::alignedRect(direction, alignment, lineSize, area);
    // Both drawing calls below take the baseline, not the top of the line, hence the added ascent.
    const QPointF baseline(line.left(), line.top() + measures.Ascent);
    const bool overflows = width > area.width() || lineSize.height() > area.height();
    if (overflows) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    if (direct) {
        painter.drawGlyphRun(baseline, run);
    } else {
        painter.setFont(font);
        painter.drawText(baseline, shown);
    }
    if (overflows)
        painter.restore();
}

void FastCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (needsStylePainting(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const CellLook look = lookOf(index, option.state.testFlag(QStyle::State_Selected));
    const Colors colors = colorsOf(option, index, look);
    // A default brush has NoBrush, so a cell with no background of its own leaves what the view
    // painted beneath it visible.
    if (colors.Background.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        // Patterned or textured brushes start at the cell's corner this way. The old origin is put
        // back because the same painter goes on to other cells.
        painter->setBrushOrigin(option.rect.topLeft());
        painter->fillRect(option.rect, colors.Background);
        painter->setBrushOrigin(origin);
    }
    const QVariant value = index.data(Qt::DisplayRole);
    const QString text = !value.isValid()                         ? QString()
                         : value.userType() == QMetaType::QString ? value.toString()
                                                                  : displayText(value, option.locale);
    // The base class paints the text and focus frame itself, so returning here keeps them from
    // being drawn twice.
    if (spansLines(text)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    if (!text.isEmpty())
        drawCellText(*painter, option, index, look, colors, text);
    if (option.state.testFlag(QStyle::State_HasFocus))
        drawFocusFrame(*painter, option);
}

void FastCellDelegate::drawCellText(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                    const CellLook& look, const Colors& colors, const QString& text) const
{
    QFont font = option.font;
    if (look.Font) {
        font = *look.Font;
    } else {
        const QVariant fontValue = index.data(Qt::FontRole);
        // Attributes the model's font leaves unset are taken from the view's font; a look's font
        // is used as it is.
        if (fontValue.isValid())
            font = qvariant_cast<QFont>(fontValue).resolve(option.font);
    }
    const int margin = textMargin(option);
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    // The pen carries over between cells, so it is set only when its colour or style differs.
    if (painter.pen().color() != colors.Text || painter.pen().style() != Qt::SolidLine)
        painter.setPen(colors.Text);
    drawText(painter, area, option.direction, font, index, text);
}

// The focused cell's frame, as the style's item painting ends with it. The
// style draws it antialiased with a gradient; it is drawn once and copied
// while the cell's size and colours stay.
void FastCellDelegate::drawFocusFrame(QPainter& painter, const QStyleOptionViewItem& option) const
{
    QStyle* style = styleOf(option);
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(option);
    frame.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, option.widget);
    // Some styles, such as the Windows one, can leave the focus rectangle out unless
    // State_KeyboardFocusChange is set.
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor = option.palette.color(
        group, option.state.testFlag(QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
    if (!frame.rect.isValid())
        return;

    // The position is not part of this key, so focus moving to another cell of equal size and
    // colours reuses the picture.
    FocusFrameLook look;
    look.Size = frame.rect.size();
    look.State = static_cast<int>(frame.state.toInt());
    look.Background = frame.backgroundColor.rgba();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        look.Colors[static_cast<size_t>(role)] =
            frame.palette.color(colorGroupOf(option), static_cast<QPalette::ColorRole>(role)).rgba();
    // The style pointer is only compared here, never followed.
    look.Style = style;
    look.PixelRatio = painter.device()->devicePixelRatioF();
    if (!focusFrame_ || !(focusFrame_->first == look)) {
        // DrawnOnce paints from the pixmap's top-left corner, so the frame is moved to 0,0 for
        // drawing and placed at its real position when copied.
        QStyleOptionFocusRect atOrigin = frame;
        atOrigin.rect = QRect(QPoint(0, 0), look.Size);
        focusFrame_.emplace(look, DrawnOnce(look.Size, painter, [&](QPainter& into) {
                                style->drawPrimitive(QStyle::PE_FrameFocusRect, &atOrigin, &into, option.widget);
                            }));
    }
    painter.drawPixmap(frame.rect.topLeft(), focusFrame_->second);
}

} // namespace ui
