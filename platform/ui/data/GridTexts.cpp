#include "GridTexts.h"

#include "ui/LangDispatcher.h"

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
    // The grids speak the module's active language by themselves; a
    // localizer's file, when one is active, still has the last word.
    struct Texts {
        const char* portuguese;
        const char* spanish;
        const char* english;
    };
    static const QHash<int, Texts> texts = {
        {int(TGridText::NoDataInfo),
         {"<Nenhum dado para exibir>", "<No hay datos para mostrar>", "<No data to display>"}},
        {int(TGridText::GroupByBoxCaption),
         {"Arraste o título de uma coluna para cá para agrupar por ela",
          "Arrastre el título de una columna hasta aquí para agrupar por ella",
          "Drag a column header here to group by that column"}},
        {int(TGridText::DeletingConfirmation), {"Excluir o registro?", "¿Eliminar el registro?", "Delete record?"}},
        {int(TGridText::HeaderMenuBestFit), {"Melhor ajuste", "Mejor ajuste", "Best Fit"}},
        {int(TGridText::HeaderMenuBestFitAll),
         {"Melhor ajuste (todas as colunas)", "Mejor ajuste (todas las columnas)", "Best Fit (all columns)"}},
        {int(TGridText::HeaderMenuGroupByBox), {"Caixa de agrupamento", "Cuadro de agrupación", "Group By Box"}},
    };
    const Texts t = texts.value(int(text));
    if (!t.english)
        return QString();
    switch (TsiLangDispatcher::CurrentLanguage()) {
    case TsiLangDispatcher::Spanish: return QString::fromUtf8(t.spanish);
    case TsiLangDispatcher::English: return QString::fromUtf8(t.english);
    default: return QString::fromUtf8(t.portuguese);
    }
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
