/*
 * Makes a QFrame that serves as a gap in a tool bar, with a sunken vertical line for the divider
 * style.
 */
#include "ToolButton.h"

#include <QFrame>

namespace ui {

TToolButton::TToolButton(db::TComponent* owner) : TControl(owner, new QFrame)
{
    Widget()->resize(8, 22);
    SetStyle(tbsSeparator);
}

void TToolButton::SetStyle(TToolButtonStyle style)
{
    style_ = style;
    if (auto* frame = static_cast<QFrame*>(Widget()))
        frame->setFrameStyle(style == tbsDivider ? (QFrame::VLine | QFrame::Sunken) : QFrame::NoFrame);
}

} // namespace ui
