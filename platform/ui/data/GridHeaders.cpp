#include "GridHeaders.h"

#include "DrawnOnce.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeaderV2>

namespace ui {

namespace {

// The colour a model gives a section for `role`; false when it gives a
// brush that is more than a colour.
bool solidColorOf(const QVariant& value, QRgb* color)
{
    const QBrush brush = value.isValid() ? qvariant_cast<QBrush>(value) : QBrush();
    if (brush.style() > Qt::SolidPattern)
        return false;
    *color = brush.style() == Qt::NoBrush ? 0 : brush.color().rgba();
    return true;
}

} // namespace

bool SectionPaintCacheHeader::SectionLook::operator==(const SectionLook& o) const
{
    return Size == o.Size && State == o.State && TextAlignment == o.TextAlignment && Icon == o.Icon &&
           IconAlignment == o.IconAlignment && Section == o.Section && Position == o.Position &&
           SelectedPosition == o.SelectedPosition && SortIndicator == o.SortIndicator && Direction == o.Direction &&
           ElideMode == o.ElideMode && DragTarget == o.DragTarget && Palette == o.Palette &&
           Background == o.Background && Foreground == o.Foreground && PixelRatio == o.PixelRatio && Text == o.Text &&
           Font == o.Font;
}

size_t qHash(const SectionPaintCacheHeader::SectionLook& look, size_t seed)
{
    return qHashMulti(seed, look.Size.width(), look.Size.height(), look.State, look.Text, look.Section,
                      look.SortIndicator, look.Position, look.Icon, look.Background, look.Foreground);
}

bool SectionPaintCacheHeader::lookOf(const QStyleOptionHeaderV2& option, const QPainter& painter,
                                     SectionLook* look) const
{
    // The section's palette is the header's with the model's colours for the
    // section put in, a fresh copy each time: its own key would never match.
    if (QAbstractItemModel* m = model()) {
        if (!solidColorOf(m->headerData(option.section, orientation(), Qt::BackgroundRole), &look->Background) ||
            !solidColorOf(m->headerData(option.section, orientation(), Qt::ForegroundRole), &look->Foreground))
            return false;
    }
    look->Size = option.rect.size();
    look->State = static_cast<int>(option.state.toInt());
    look->Text = option.text;
    look->TextAlignment = static_cast<int>(option.textAlignment.toInt());
    look->Icon = option.icon.isNull() ? 0 : option.icon.cacheKey();
    look->IconAlignment = static_cast<int>(option.iconAlignment.toInt());
    look->Section = option.section;
    look->Position = option.position;
    look->SelectedPosition = option.selectedPosition;
    look->SortIndicator = option.sortIndicator;
    look->Direction = option.direction;
    look->ElideMode = option.textElideMode;
    look->DragTarget = option.isSectionDragTarget;
    look->Palette = static_cast<qint64>(palette().cacheKey());
    look->Font = painter.font();
    look->PixelRatio = painter.device()->devicePixelRatioF();
    return true;
}

// Builds the section's look as the header's own painting does, then draws
// it from the kept copy, drawing it through the style first when that look
// is new.
void SectionPaintCacheHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    const QBrush viewButton = option.palette.brush(QPalette::Button);
    const QBrush viewWindow = option.palette.brush(QPalette::Window);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // The header marks an ascending order with a downward arrow; the
    // screens' users read an upward one as A to Z, a downward one as Z to A.
    if (option.sortIndicator == QStyleOptionHeader::SortDown)
        option.sortIndicator = QStyleOptionHeader::SortUp;
    else if (option.sortIndicator == QStyleOptionHeader::SortUp)
        option.sortIndicator = QStyleOptionHeader::SortDown;
    // A section with brushes of its own has them start at its corner.
    const bool ownBrushes =
        option.palette.brush(QPalette::Button) != viewButton || option.palette.brush(QPalette::Window) != viewWindow;
    // Brushes drawn from the header's corner would come out shifted in a
    // copy: those sections are drawn each time.
    const bool patterned =
        !ownBrushes && (viewButton.style() > Qt::SolidPattern || viewWindow.style() > Qt::SolidPattern);
    SectionLook key;
    if (patterned || !lookOf(option, *painter, &key)) {
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        return;
    }
    auto found = drawn_.constFind(key);
    if (found == drawn_.constEnd()) {
        QStyleOptionHeaderV2 atOrigin = option;
        atOrigin.rect = QRect(QPoint(0, 0), rect.size());
        const QPixmap pixmap = DrawnOnce(rect.size(), *painter, [&](QPainter& into) {
            style()->drawControl(QStyle::CE_Header, &atOrigin, &into, this);
        });
        if (drawn_.size() >= CacheLimit)
            drawn_.clear();
        found = drawn_.insert(key, pixmap);
    }
    painter->drawPixmap(rect.topLeft(), *found);
}

void SectionPaintCacheHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        drawn_.clear();
    QHeaderView::changeEvent(event);
}

QSize TitleHeader::sizeHint() const
{
    const QString key = titlesKey();
    if (key != key_ || !hint_.isValid()) {
        key_ = key;
        hint_ = QHeaderView::sizeHint();
    }
    return hint_;
}

QString TitleHeader::titlesKey() const
{
    QString key = font().key();
    if (QAbstractItemModel* m = model()) {
        for (int i = 0; i < m->columnCount(); ++i) {
            key += QChar(0x1f);
            key += m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            key += isSectionHidden(i) ? QLatin1Char('h') : QLatin1Char('v');
        }
    }
    return key;
}

QSize IndicatorHeader::sizeHint() const
{
    if (minimumWidth() == maximumWidth())
        return QSize(maximumWidth(), length());
    return QHeaderView::sizeHint();
}

} // namespace ui
