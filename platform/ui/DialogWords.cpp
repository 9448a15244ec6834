#include "DialogWords.h"

#include <array>

namespace ui {

namespace {

struct Words {
    TDialogWord word;
    const char* portuguese;
    const char* spanish; // empty: say it in Portuguese
    const char* english;
};

// Portuguese is the screens' own language; the other columns carry only the
// words that were translated.
constexpr std::array<Words, 15> table{{
    {TDialogWord::Yes, "&Sim", "&Si", "&Yes"},
    {TDialogWord::No, "&Não", "&No", "&No"},
    {TDialogWord::OK, "OK", "OK", "OK"},
    {TDialogWord::Cancel, "Cancela", "Cancela", "Cancel"},
    {TDialogWord::Abort, "&Aborta", "", "&Abort"},
    {TDialogWord::Retry, "&Retry", "", "&Retry"},
    {TDialogWord::Ignore, "&Ignore", "", "&Ignore"},
    {TDialogWord::All, "&All", "", "&All"},
    {TDialogWord::NoToAll, "N&o to All", "", "N&o to All"},
    {TDialogWord::YesToAll, "Yes to &All", "", "Yes to &All"},
    {TDialogWord::Help, "&Help", "", "&Help"},
    {TDialogWord::Confirm, "Confirmação", "", "Confirm"},
    {TDialogWord::Error, "Erro", "Error", "Error"},
    {TDialogWord::Information, "Informação", "Informacíon", "Information"},
    {TDialogWord::Warning, "Advertência", "", "Warning"},
}};

} // namespace

QString DialogWord(TDialogWord word, int language)
{
    for (const Words& row : table) {
        if (row.word != word)
            continue;
        const char* text = row.portuguese;
        if (language == 2 && row.spanish[0] != '\0')
            text = row.spanish;
        else if (language == 3 && row.english[0] != '\0')
            text = row.english;
        return QString::fromUtf8(text);
    }
    return QString();
}

} // namespace ui
