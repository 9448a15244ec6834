#pragma once

#include "ui/MessagePresenter.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace uitest {

// Stands in for the message box while it lives: records every dialog and
// answers what the test queued, in order. A dialog with no answer queued
// fails the test (and answers the dialog's cancel button); so do answers
// still queued when the presenter goes.
class ScriptedPresenter : public ui::TMessagePresenter {
public:
    ScriptedPresenter();
    ~ScriptedPresenter() override;
    ScriptedPresenter(const ScriptedPresenter&) = delete;
    ScriptedPresenter& operator=(const ScriptedPresenter&) = delete;

    ScriptedPresenter& Answer(ui::TModalResult result);
    // The same, after running `whileShown` as if the user did something
    // else (another workstation, say) while the dialog is on screen.
    ScriptedPresenter& Answer(ui::TModalResult result, std::function<void()> whileShown);

    const std::vector<ui::TMessageRequest>& Shown() const { return shown_; }
    const ui::TMessageRequest& Last() const;
    // The button words of a dialog, in the order shown.
    static QStringList Words(const ui::TMessageRequest& request);

    ui::TModalResult Present(const ui::TMessageRequest& request) override;

private:
    ui::TMessagePresenter* previous_;
    struct Scripted {
        ui::TModalResult result;
        std::function<void()> whileShown;
    };
    std::deque<Scripted> answers_;
    std::vector<ui::TMessageRequest> shown_;
};

} // namespace uitest
