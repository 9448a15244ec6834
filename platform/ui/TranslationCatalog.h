#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class QTranslator;

namespace ui {

// The compiled translation files of every library in the process. Each
// library compiles its `<name>_es.ts` and `<name>_en.ts` files into its
// resources under ResourceFolder() (see orvek_add_translations in the
// build); the source texts are the Portuguese ones.
class TTranslationCatalog {
public:
    static TTranslationCatalog& Instance();

    static QString ResourceFolder() { return QStringLiteral(":/orvek/i18n"); }
    // "_es" for Spanish, "_en" for English; nothing for Portuguese, which
    // needs no translation.
    static QString FileSuffix(int language);

    // The translation of a Portuguese text, looked up under each context in
    // turn, first with the disambiguation and then without it. Empty when
    // no file translates it.
    QString Translate(int language, const QStringList& contexts, const QString& portuguese,
                      const QString& disambiguation) const;

private:
    TTranslationCatalog() = default;
    const std::vector<std::unique_ptr<QTranslator>>& translatorsFor(int language) const;

    mutable std::map<int, std::vector<std::unique_ptr<QTranslator>>> translators_;
};

} // namespace ui
