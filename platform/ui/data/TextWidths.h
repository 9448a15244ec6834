#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace ui {

// Widths of short texts in one font, each measured once. The grids size
// their default columns from titles and a digit's width every time their
// dataset opens, and measuring a text means laying it out.
class TextWidths {
public:
    // The advance of `text` drawn in `font`; a new font forgets the rest.
    int Of(const QFont& font, const QString& text);

private:
    // Titles of a few screens; beyond that the table starts again.
    static constexpr int Limit = 512;
    QFont font_;
    bool known_ = false;
    QHash<QString, int> widths_;
};

} // namespace ui
