#include "ReportTexts.h"

#include "ui/LangDispatcher.h"
#include "ui/TranslationCatalog.h"

namespace report {

QString InLanguage(const QString& portuguese)
{
    const int language = ui::TsiLangDispatcher::CurrentLanguage();
    if (language == ui::TsiLangDispatcher::Portuguese)
        return portuguese;
    const QString translated =
        ui::TTranslationCatalog::Instance().Translate(language, {QStringLiteral("TQuickRep")}, portuguese, {});
    return translated.isEmpty() ? portuguese : translated;
}

} // namespace report
