#include "MessageDlg.h"

#include "Application.h"
#include "DialogWords.h"
#include "LangDispatcher.h"
#include "QtMessagePresenter.h"

#include <array>

namespace ui {

namespace {

struct ButtonInfo {
    TMsgDlgBtn button;
    TDialogWord word;
    TModalResult result;
};

// The order in which buttons stand in a dialog, whatever order the caller
// named them in.
constexpr std::array<ButtonInfo, 11> buttonOrder{{
    {mbYes, TDialogWord::Yes, mrYes},
    {mbNo, TDialogWord::No, mrNo},
    {mbOK, TDialogWord::OK, mrOk},
    {mbCancel, TDialogWord::Cancel, mrCancel},
    {mbAbort, TDialogWord::Abort, mrAbort},
    {mbRetry, TDialogWord::Retry, mrRetry},
    {mbIgnore, TDialogWord::Ignore, mrIgnore},
    {mbAll, TDialogWord::All, mrAll},
    {mbNoToAll, TDialogWord::NoToAll, mrNoToAll},
    {mbYesToAll, TDialogWord::YesToAll, mrYesToAll},
    {mbHelp, TDialogWord::Help, mrNone},
}};

TMessagePresenter* installed = nullptr;

QString titleFor(TMsgDlgType type, int language)
{
    switch (type) {
    case mtWarning: return DialogWord(TDialogWord::Warning, language);
    case mtError: return DialogWord(TDialogWord::Error, language);
    case mtInformation: return DialogWord(TDialogWord::Information, language);
    case mtConfirmation: return DialogWord(TDialogWord::Confirm, language);
    case mtCustom: break;
    }
    return Application()->Title();
}

TMsgDlgBtn firstPresent(TMsgDlgButtons buttons, std::initializer_list<TMsgDlgBtn> candidates, TMsgDlgBtn otherwise)
{
    for (TMsgDlgBtn b : candidates)
        if (buttons.testFlag(b))
            return b;
    return otherwise;
}

} // namespace

TMessageRequest BuildMessageRequest(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                                    int language)
{
    // A dialog without buttons could never be closed.
    if (buttons == TMsgDlgButtons())
        buttons = mbOK;

    TMessageRequest request;
    request.Text = text;
    request.Type = type;
    request.Buttons = buttons;
    request.HelpContext = helpContext;
    request.Language = language;
    request.Title = titleFor(type, language);
    for (const ButtonInfo& info : buttonOrder)
        if (buttons.testFlag(info.button))
            request.ButtonList.push_back({info.button, DialogWord(info.word, language), info.result});
    const TMsgDlgBtn first = request.ButtonList.front().Button;
    request.DefaultButton = firstPresent(buttons, {mbOK, mbYes, mbRetry}, first);
    request.CancelButton = firstPresent(buttons, {mbCancel, mbNo, mbOK, mbAbort, mbIgnore}, first);
    return request;
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    const TMessageRequest request =
        BuildMessageRequest(text, type, buttons, helpContext, TsiLangDispatcher::CurrentLanguage());
    return CurrentMessagePresenter().Present(request);
}

void ShowMessage(const QString& text) { MessageDlg(text, mtCustom, mbOK); }

TMessagePresenter* SetMessagePresenter(TMessagePresenter* presenter)
{
    TMessagePresenter* previous = installed;
    installed = presenter;
    return previous;
}

TMessagePresenter& CurrentMessagePresenter()
{
    static QtMessagePresenter qtPresenter;
    return installed ? *installed : qtPresenter;
}

} // namespace ui
