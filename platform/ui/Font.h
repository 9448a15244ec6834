#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {

// A control's font as the screens describe it: family, height in pixels,
// style and colour. The family is resolved against the fonts the machine
// has; the requested name is kept so that it reads back as it was set.
struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int PixelSize = 11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color{0, 0, 0};

    QFont ToQFont() const;
    bool operator==(const TFont&) const = default;

    // The family Qt will draw a font requested by name with: the name itself
    // when the machine has it, otherwise a sans-serif family it does have.
    static QString ResolveFamily(const QString& name);
};

// The screens' standard fonts: the window font and the bold navy caption of
// the tool band's buttons.
TFont DefaultFont();
TFont ToolButtonFont();

} // namespace ui
