#pragma once

#include "ModalResult.h"

#include <QFlags>
#include <QString>
#include <vector>

namespace ui {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
    mbYes = 0x001,
    mbNo = 0x002,
    mbOK = 0x004,
    mbCancel = 0x008,
    mbAbort = 0x010,
    mbRetry = 0x020,
    mbIgnore = 0x040,
    mbAll = 0x080,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// One button of a message dialog, with the word it shows in the active
// language and the result it answers (mrNone for Help, which answers
// nothing).
struct TDialogButton {
    TMsgDlgBtn Button;
    QString Word;
    TModalResult Result;
};

// Everything a presenter needs to show one message dialog. The words are
// already in the active language.
struct TMessageRequest {
    QString Text;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons;
    int HelpContext = 0;
    int Language = 1;
    QString Title;
    std::vector<TDialogButton> ButtonList; // in the order they are shown
    TMsgDlgBtn DefaultButton = mbOK;       // chosen by Enter
    TMsgDlgBtn CancelButton = mbOK;        // chosen by Esc or the close box
};

// Shows message dialogs. The product shows them with Qt's message box; tests
// install a scripted presenter that records and answers them.
class TMessagePresenter {
public:
    virtual ~TMessagePresenter() = default;
    virtual TModalResult Present(const TMessageRequest& request) = 0;
};

} // namespace ui
