#pragma once

#include <QString>

namespace ui {

// The words of message dialogs: button captions and titles.
enum class TDialogWord {
    Yes,
    No,
    OK,
    Cancel,
    Abort,
    Retry,
    Ignore,
    All,
    NoToAll,
    YesToAll,
    Help,
    Confirm,
    Error,
    Information,
    Warning,
};

// The word in a language (1 Portuguese, 2 Spanish, 3 English). A word with no
// text in that language, or an unknown language, gives the Portuguese word.
QString DialogWord(TDialogWord word, int language);

} // namespace ui
