/*
 * Reads translated grid texts from a sectioned key=text file and hands the chosen section to the
 * grids through SetGridTranslations. A load decodes the bytes, parses them into sections, stores
 * these and publishes. One file-wide pointer names the localizer in force, and calls on any other
 * change only its own settings. Loading, SetLanguage and SetActive all end in publish(), which
 * decides whether anything reaches the grids.
 */
#include "CxLocalizer.h"

#include "GridTexts.h"

#include "db/Exceptions.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace ui {

namespace {

// The localizer whose texts are in force; the last one activated wins.
TcxLocalizer* localizerInForce = nullptr;

// UTF-8 goes first because accented single-byte text rarely forms valid UTF-8: byte E9 followed by
// a plain letter is an error, and the whole text is then decoded again.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Older files were saved in the Western Windows code page.
    QStringDecoder western("windows-1252");
    if (western.isValid())
        return western.decode(bytes);
    // Latin-1 has a character for every byte, so this last resort cannot fail.
    return QString::fromLatin1(bytes);
}

[[noreturn]] void invalid(const QString& fileName, int line, const QString& problem)
{
    throw db::Exception(QStringLiteral("Invalid localization file '%1', line %2: %3")
                            .arg(QDir::toNativeSeparators(fileName))
                            .arg(line)
                            .arg(problem));
}

} // namespace

TcxLocalizer::TcxLocalizer(db::TComponent* owner) : db::TComponent(owner) {}

TcxLocalizer::~TcxLocalizer()
{
    // The built-in texts return here; a localizer activated earlier does not step in again.
    if (localizerInForce == this) {
        localizerInForce = nullptr;
        SetGridTranslations({});
    }
}

bool TcxLocalizer::LoadFromFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return false;
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw db::Exception(QStringLiteral("Cannot read the localization file '%1': %2")
                                .arg(QDir::toNativeSeparators(fileName),
                                     info.isDir() ? QStringLiteral("it is a folder") : file.errorString()));
    // Parsed into a local first, so an exception leaves the old sections and file name in place.
    std::vector<LanguageSection> languages = parse(fileName, decode(file.readAll()));
    languages_ = std::move(languages);
    fileName_ = fileName;
    // Fits the kept index to the new file and publishes: index 4 with two sections becomes 1.
    SetLanguage(language_);
    return true;
}

std::vector<TcxLocalizer::LanguageSection> TcxLocalizer::parse(const QString& fileName, const QString& text)
{
    std::vector<LanguageSection> languages;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i).trimmed();
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                invalid(fileName, i + 1, QStringLiteral("a section name must be written as [name]"));
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // -1 means no equals sign, 0 an empty key.
        if (equals <= 0)
            invalid(fileName, i + 1, QStringLiteral("expected a 'key=text' line"));
        if (languages.empty())
            invalid(fileName, i + 1, QStringLiteral("a text stands before the first [language] section"));
        // Splits at the first equals sign, so "Key = a=b" gives "key" and "a=b". A key repeated
        // within a section keeps its last text.
        languages.back().Texts.insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed());
    }
    if (languages.empty())
        throw db::Exception(QStringLiteral("Invalid localization file '%1': it holds no [language] section")
                                .arg(QDir::toNativeSeparators(fileName)));
    return languages;
}

QStringList TcxLocalizer::LanguageNames() const
{
    QStringList names;
    for (const LanguageSection& language : languages_)
        names << language.Name;
    return names;
}

void TcxLocalizer::SetLanguage(int index)
{
    // With nothing loaded the index becomes 0, so a language chosen before loading is not kept.
    language_ = languages_.empty() ? 0 : std::clamp(index, 0, LanguageCount() - 1);
    publish();
}

void TcxLocalizer::SetActive(bool active)
{
    active_ = active;
    // The localizer replaced here keeps its active_ flag, but its publish() does nothing until it
    // is activated again.
    if (active)
        localizerInForce = this;
    publish();
}

QString TcxLocalizer::Translate(const QString& key, const QString& fallback) const
{
    if (languages_.empty())
        return fallback;
    // The index is in range because SetLanguage clamps it, also after each load.
    const auto& texts = languages_[static_cast<size_t>(language_)].Texts;
    const auto it = texts.constFind(key.toLower());
    return it != texts.constEnd() ? *it : fallback;
}

void TcxLocalizer::publish()
{
    if (localizerInForce != this)
        return;
    if (!active_) {
        localizerInForce = nullptr;
        SetGridTranslations({});
        return;
    }
    SetGridTranslations(languages_.empty() ? QHash<QString, QString>{}
                                           : languages_[static_cast<size_t>(language_)].Texts);
}

} // namespace ui
