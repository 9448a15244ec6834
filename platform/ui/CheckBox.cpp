#include "CheckBox.h"

#include "ui/Guard.h"

#include <QCheckBox>

namespace ui {

TCheckBox::TCheckBox(db::TComponent* owner) : ui::TWinControl(owner, new QCheckBox)
{
    box()->resize(97, 17);
    QObject::connect(box(), &QCheckBox::clicked, box(), [this] {
        if (OnClick)
            ui::Guarded(this, [this] { OnClick(this); });
    });
}

QCheckBox* TCheckBox::box() const { return static_cast<QCheckBox*>(Widget()); }

bool TCheckBox::Checked() const { return box() && box()->isChecked(); }

void TCheckBox::SetChecked(bool checked)
{
    if (box())
        box()->setChecked(checked);
}

void TCheckBox::CaptionChanged()
{
    if (box())
        box()->setText(Caption());
}

} // namespace ui
