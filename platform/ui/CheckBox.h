#pragma once

#include "ui/WinControl.h"

class QCheckBox;

namespace ui {

// A check box not bound to any field. OnClick runs when the user toggles
// it, not when code sets it.
class TCheckBox : public ui::TWinControl {
public:
    explicit TCheckBox(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TCheckBox"); }

    bool Checked() const;
    void SetChecked(bool checked);

    ui::TNotifyEvent OnClick;

protected:
    void CaptionChanged() override;

private:
    QCheckBox* box() const;
};

} // namespace ui
