#include "QtDialogLanguage.h"

#include "ui/LangDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace report {

QLocale QtDialogLanguage::LocaleFor(int language)
{
    switch (language) {
    case ui::TsiLangDispatcher::Spanish: return QLocale(QLocale::Spanish, QLocale::Spain);
    case ui::TsiLangDispatcher::English: return QLocale(QLocale::English, QLocale::UnitedStates);
    default: return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

QtDialogLanguage::QtDialogLanguage()
{
    const int language = ui::TsiLangDispatcher::CurrentLanguage();
    if (language == ui::TsiLangDispatcher::English || !QCoreApplication::instance())
        return;
    if (translator_.load(LocaleFor(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed_ = QCoreApplication::installTranslator(&translator_);
}

QtDialogLanguage::~QtDialogLanguage()
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

} // namespace report
