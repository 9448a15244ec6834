#include "Font.h"

#include "Colors.h"

#include <QFontDatabase>
#include <QHash>
#include <array>
#include <optional>

namespace ui {

namespace {

QString firstAvailableSansSerif()
{
    static const QStringList preferred = {
        QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
        QStringLiteral("Noto Sans"),   QStringLiteral("FreeSans"),
    };
    for (const QString& family : preferred)
        if (QFontDatabase::hasFamily(family))
            return family;
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (QFontDatabase::hasFamily(system))
        return system;
    const QStringList all = QFontDatabase::families();
    return all.isEmpty() ? system : all.first();
}

} // namespace

QString TFont::ResolveFamily(const QString& name)
{
    static QHash<QString, QString> resolved;
    auto it = resolved.constFind(name);
    if (it != resolved.constEnd())
        return *it;
    const QString family = (!name.isEmpty() && QFontDatabase::hasFamily(name)) ? name : firstAvailableSansSerif();
    resolved.insert(name, family);
    return family;
}

QFont TFont::ToQFont() const
{
    // Grids ask for their cells' font once a cell: the last few fonts made
    // are kept (the user interface's thread is the only caller).
    struct Made {
        TFont From;
        QFont Font;
    };
    static std::array<std::optional<Made>, 4> made;
    static size_t next = 0;
    for (const auto& entry : made)
        if (entry && entry->From == *this)
            return entry->Font;
    QFont font(ResolveFamily(Name));
    font.setStyleHint(QFont::SansSerif);
    if (PixelSize > 0)
        font.setPixelSize(PixelSize);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    made[next] = Made{*this, font};
    next = (next + 1) % made.size();
    return font;
}

TFont DefaultFont() { return TFont{}; }

TFont ToolButtonFont()
{
    TFont font;
    font.Bold = true;
    font.Color = clNavy;
    return font;
}

} // namespace ui
