#include "GridTexts.h"

namespace ui {

namespace {

// Never destroyed: a localizer may go after the program's statics.
QHash<QString, QString>& translationsInForce()
{
    static auto* translations = new QHash<QString, QString>;
    return *translations;
}

} // namespace

QString GridTextKey(TGridText text)
{
    switch (text) {
    case TGridText::NoDataInfo: return QStringLiteral("GridNoDataInfoText");
    case TGridText::GroupByBoxCaption: return QStringLiteral("GridGroupByBoxCaption");
    case TGridText::DeletingConfirmation: return QStringLiteral("GridDeletingConfirmationText");
    case TGridText::HeaderMenuBestFit: return QStringLiteral("GridHeaderMenuBestFit");
    case TGridText::HeaderMenuBestFitAll: return QStringLiteral("GridHeaderMenuBestFitAll");
    case TGridText::HeaderMenuGroupByBox: return QStringLiteral("GridHeaderMenuGroupByBox");
    }
    return QString();
}

QString BuiltInGridText(TGridText text)
{
    switch (text) {
    case TGridText::NoDataInfo: return QStringLiteral("<No data to display>");
    case TGridText::GroupByBoxCaption: return QStringLiteral("Drag a column header here to group by that column");
    case TGridText::DeletingConfirmation: return QStringLiteral("Delete record?");
    case TGridText::HeaderMenuBestFit: return QStringLiteral("Best Fit");
    case TGridText::HeaderMenuBestFitAll: return QStringLiteral("Best Fit (all columns)");
    case TGridText::HeaderMenuGroupByBox: return QStringLiteral("Group By Box");
    }
    return QString();
}

QString GridText(TGridText text)
{
    const auto& translations = translationsInForce();
    const auto it = translations.constFind(GridTextKey(text).toLower());
    return it != translations.constEnd() ? *it : BuiltInGridText(text);
}

void SetGridTranslations(const QHash<QString, QString>& translations)
{
    translationsInForce() = translations;
    emit GridTextsNotifier::Instance().changed();
}

GridTextsNotifier& GridTextsNotifier::Instance()
{
    static auto* notifier = new GridTextsNotifier;
    return *notifier;
}

} // namespace ui
