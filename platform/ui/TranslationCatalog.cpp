/*
 * Looks up texts in .qm files compiled into the resources, through one catalog for the process.
 * Translate gets the files of a language from translatorsFor, which loads them on the first
 * request and keeps them. A language without a suffix has an empty list, so its texts come back
 * empty.
 */
#include "TranslationCatalog.h"

#include <QDir>
#include <QTranslator>

namespace ui {

TTranslationCatalog& TTranslationCatalog::Instance()
{
    static TTranslationCatalog catalog;
    return catalog;
}

QString TTranslationCatalog::FileSuffix(int language)
{
    switch (language) {
    case 2: return QStringLiteral("_es");
    case 3: return QStringLiteral("_en");
    default: return QString();
    }
}

const std::vector<std::unique_ptr<QTranslator>>& TTranslationCatalog::translatorsFor(int language) const
{
    auto it = translators_.find(language);
    if (it != translators_.end())
        return it->second;
    // The entry is stored before any file is read, so a language without files is remembered too
    // and not searched again. References into a std::map stay valid as other languages are added.
    std::vector<std::unique_ptr<QTranslator>>& loaded = translators_[language];
    const QString suffix = FileSuffix(language);
    if (suffix.isEmpty())
        return loaded;
    const QDir folder(ResourceFolder());
    const QStringList files =
        folder.entryList({QLatin1Char('*') + suffix + QStringLiteral(".qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(folder.filePath(file)))
            loaded.push_back(std::move(translator));
    }
    return loaded;
}

QString TTranslationCatalog::Translate(int language, const QStringList& contexts, const QString& portuguese,
                                       const QString& disambiguation) const
{
    if (portuguese.isEmpty())
        return QString();
    const auto& translators = translatorsFor(language);
    if (translators.empty())
        return QString();
    const QByteArray source = portuguese.toUtf8();
    const QByteArray comment = disambiguation.toUtf8();
    // Contexts form the outer loop, so an earlier context wins whichever file holds it; within a
    // context, files are tried in name order.
    for (const QString& context : contexts) {
        const QByteArray contextName = context.toUtf8();
        for (const auto& translator : translators) {
            const QString text = translator->translate(contextName.constData(), source.constData(),
                                                       comment.isEmpty() ? nullptr : comment.constData());
            if (!text.isEmpty())
                return text;
        }
    }
    return QString();
}

} // namespace ui
