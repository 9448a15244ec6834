#pragma once

#include "db/Component.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {

// Translates the grids' built-in texts (see GridTexts.h for the keys) from
// an INI file: one section per language, in the file's order, each holding
// "key=translated text" lines. Blank lines and lines starting with ";" or
// "#" are ignored. The file may be UTF-8 or a Western single-byte encoding.
//
// Language is a 0-based index into the file's sections, clamped to the
// sections the file holds. While Active, the grids show the chosen
// language's texts; a key the section lacks keeps its built-in text.
class TcxLocalizer : public db::TComponent {
public:
    explicit TcxLocalizer(db::TComponent* owner = nullptr);
    ~TcxLocalizer() override;
    QString ClassName() const override { return QStringLiteral("TcxLocalizer"); }

    // Reads a localization file. A missing file is not an error: nothing is
    // loaded and false is answered (callers check the file first). A file
    // that cannot be read, or that is not a localization file, raises
    // db::Exception naming the file and the problem; what was loaded
    // before stays.
    bool LoadFromFile(const QString& fileName);
    const QString& FileName() const { return fileName_; }

    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    QStringList LanguageNames() const;
    int Language() const { return language_; }
    void SetLanguage(int index);

    bool Active() const { return active_; }
    void SetActive(bool active);

    // The chosen language's text for a key; the fallback when it has none.
    QString Translate(const QString& key, const QString& fallback) const;

private:
    struct LanguageSection {
        QString Name;
        QHash<QString, QString> Texts; // keys in lower case
    };
    static std::vector<LanguageSection> parse(const QString& fileName, const QString& text);
    void publish();

    QString fileName_;
    std::vector<LanguageSection> languages_;
    int language_ = 0;
    bool active_ = false;
};

} // namespace ui
