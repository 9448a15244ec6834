#include "SpeedButton.h"

#include "Guard.h"

#include <QToolButton>

namespace ui {

TSpeedButton::TSpeedButton(db::TComponent* owner) : TControl(owner, new QToolButton)
{
    QToolButton* b = button();
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->resize(65, 26);
    SetFont(ToolButtonFont());
    QObject::connect(b, &QToolButton::clicked, b, [this] {
        if (OnClick)
            Guarded(this, [this] { OnClick(this); });
    });
}

QToolButton* TSpeedButton::button() const { return static_cast<QToolButton*>(Widget()); }

bool TSpeedButton::Flat() const { return button() && button()->autoRaise(); }

void TSpeedButton::SetFlat(bool flat)
{
    if (QToolButton* b = button())
        b->setAutoRaise(flat);
}

void TSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TSpeedButton::CaptionChanged()
{
    if (QToolButton* b = button())
        b->setText(Caption());
}

} // namespace ui
