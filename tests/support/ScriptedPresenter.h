#pragma once

#include "ui/MessagePresenter.h"

#include <QStringList>
#include <deque>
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

    const std::vector<ui::TMessageRequest>& Shown() const { return shown_; }
    const ui::TMessageRequest& Last() const;
    // The button words of a dialog, in the order shown.
    static QStringList Words(const ui::TMessageRequest& request);

    ui::TModalResult Present(const ui::TMessageRequest& request) override;

private:
    ui::TMessagePresenter* previous_;
    std::deque<ui::TModalResult> answers_;
    std::vector<ui::TMessageRequest> shown_;
};

} // namespace uitest
