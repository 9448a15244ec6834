#include "RadioButton.h"

#include <QRadioButton>

namespace ui {

TRadioButton::TRadioButton(db::TComponent* owner) : ui::TWinControl(owner, new QRadioButton)
{
    button()->resize(113, 17);
}

QRadioButton* TRadioButton::button() const { return static_cast<QRadioButton*>(Widget()); }

bool TRadioButton::Checked() const { return button() && button()->isChecked(); }

void TRadioButton::SetChecked(bool checked)
{
    if (button())
        button()->setChecked(checked);
}

void TRadioButton::CaptionChanged()
{
    if (button())
        button()->setText(Caption());
}

} // namespace ui
