#include "Font.h"

#include "Colors.h"

#include <QFontDatabase>
#include <QHash>

namespace ui {

namespace {

QString firstAvailableSansSerif()
{
    static const QStringList preferred = {
        QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
        QStringLiteral("Noto Sans"), QStringLiteral("FreeSans"),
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
    QFont font(ResolveFamily(Name));
    font.setStyleHint(QFont::SansSerif);
    if (PixelSize > 0)
        font.setPixelSize(PixelSize);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    return font;
}

TFont DefaultFont()
{
    return TFont{};
}

TFont ToolButtonFont()
{
    TFont font;
    font.Bold = true;
    font.Color = clNavy;
    return font;
}

} // namespace ui
