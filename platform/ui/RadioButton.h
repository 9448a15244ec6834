#pragma once

#include "ui/WinControl.h"

class QRadioButton;

namespace ui {

// A radio button; the buttons placed on one parent form one group, so
// checking one unchecks the others.
class TRadioButton : public ui::TWinControl {
public:
    explicit TRadioButton(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TRadioButton"); }

    bool Checked() const;
    void SetChecked(bool checked);

protected:
    void CaptionChanged() override;

private:
    QRadioButton* button() const;
};

} // namespace ui
