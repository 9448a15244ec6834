#pragma once

#include "MessagePresenter.h"

namespace ui {

// Shows a message dialog through the installed presenter and answers the
// chosen button's modal result. Title and button words follow the active
// language.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);

// A plain message with an OK button, titled with the application's title.
void ShowMessage(const QString& text);

// The request MessageDlg hands to the presenter.
TMessageRequest BuildMessageRequest(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                                    int language);

// Installs the presenter every dialog goes through and returns the one it
// replaces; nullptr puts the Qt message box back. The caller keeps ownership.
TMessagePresenter* SetMessagePresenter(TMessagePresenter* presenter);
TMessagePresenter& CurrentMessagePresenter();

} // namespace ui
