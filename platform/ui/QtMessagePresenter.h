#pragma once

#include "MessagePresenter.h"

namespace ui {

// Shows message dialogs with Qt's message box, modal over the active window.
class QtMessagePresenter : public TMessagePresenter {
public:
    TModalResult Present(const TMessageRequest& request) override;
};

} // namespace ui
