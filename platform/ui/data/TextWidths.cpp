#include "TextWidths.h"

#include <QFontMetrics>

namespace ui {

int TextWidths::Of(const QFont& font, const QString& text)
{
    if (!known_ || font != font_ || font.resolveMask() != font_.resolveMask()) {
        font_ = font;
        known_ = true;
        widths_.clear();
    }
    const auto found = widths_.constFind(text);
    if (found != widths_.constEnd())
        return *found;
    if (widths_.size() >= Limit)
        widths_.clear();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    widths_.insert(text, width);
    return width;
}

} // namespace ui
