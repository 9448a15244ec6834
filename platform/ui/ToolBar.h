#pragma once

#include "WinControl.h"

namespace ui {

// A row of buttons and gaps, laid out left to right in the order they were
// placed on it; hidden items take no room. It sticks to the top of its
// parent unless told otherwise.
class TToolBar : public TWinControl {
public:
    explicit TToolBar(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TToolBar"); }

    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int width);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int height);

    void Realign() override;

private:
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
};

} // namespace ui
