/*
 * Installs itself as the message presenter and replays queued answers, first in, first out.
 * Dialogs are recorded before they are answered, so even an unexpected one can be inspected
 * afterwards.
 */
#include "ScriptedPresenter.h"

#include "ui/MessageDlg.h"

#include <gtest/gtest.h>

namespace uitest {

ScriptedPresenter::ScriptedPresenter() : previous_(ui::SetMessagePresenter(this)) {}

ScriptedPresenter::~ScriptedPresenter()
{
    // Puts back the presenter found at construction, so nested ones must be destroyed in reverse
    // order.
    ui::SetMessagePresenter(previous_);
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " queued dialog answer(s) never used";
}

ScriptedPresenter& ScriptedPresenter::Answer(ui::TModalResult result) { return Answer(result, nullptr); }

ScriptedPresenter& ScriptedPresenter::Answer(ui::TModalResult result, std::function<void()> whileShown)
{
    answers_.push_back({result, std::move(whileShown)});
    return *this;
}

const ui::TMessageRequest& ScriptedPresenter::Last() const
{
    // Static, so the returned reference stays valid when nothing has been shown.
    static const ui::TMessageRequest none;
    return shown_.empty() ? none : shown_.back();
}

QStringList ScriptedPresenter::Words(const ui::TMessageRequest& request)
{
    QStringList words;
    for (const ui::TDialogButton& b : request.ButtonList)
        words << b.Word;
    return words;
}

ui::TModalResult ScriptedPresenter::Present(const ui::TMessageRequest& request)
{
    shown_.push_back(request);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message dialog: '" << request.Text.toStdString() << "'";
        // Without a queued answer, the cancel button's own result is used, or mrCancel if the
        // dialog has no such button.
        for (const ui::TDialogButton& b : request.ButtonList)
            if (b.Button == request.CancelButton)
                return b.Result;
        return ui::mrCancel;
    }
    const Scripted answer = answers_.front();
    // Removed before whileShown runs, so a dialog raised inside it takes the next answer.
    answers_.pop_front();
    if (answer.whileShown)
        answer.whileShown();
    return answer.result;
}

} // namespace uitest
