/*
 * Presents static text through a QLabel and keeps the label's size matched to it. The operations
 * that can change the size (caption, wrap mode, focus target, font, auto-size) all end in fit(),
 * which does nothing while auto-size is off, so the label then keeps its last size.
 */
#include "Label.h"

#include "WinControl.h"

#include <QEvent>
#include <QLabel>

namespace ui {

TLabel::TLabel(db::TComponent* owner) : TControl(owner, new QLabel)
{
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label()->resize(32, 13);
}

QLabel* TLabel::label() const { return static_cast<QLabel*>(Widget()); }

void TLabel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    if (!label())
        return;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == taRightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == taCenter)
        horizontal = Qt::AlignHCenter;
    label()->setAlignment(horizontal | Qt::AlignTop);
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fit();
}

bool TLabel::WordWrap() const { return label() && label()->wordWrap(); }

void TLabel::SetWordWrap(bool wrap)
{
    if (label())
        label()->setWordWrap(wrap);
    fit();
}

TWinControl* TLabel::FocusControl() const
{
    QWidget* buddy = label() ? label()->buddy() : nullptr;
    return buddy ? dynamic_cast<TWinControl*>(FromWidget(buddy)) : nullptr;
}

void TLabel::SetFocusControl(TWinControl* control)
{
    if (label())
        label()->setBuddy(control ? control->Widget() : nullptr);
    // Gaining or losing the buddy changes whether "&" is stripped, so the text has to be set
    // again.
    CaptionChanged();
}

void TLabel::CaptionChanged()
{
    if (!label())
        return;
    // QLabel draws "&" as an accelerator only when it has a buddy.
    label()->setText(label()->buddy() ? Caption() : StripAccelChars(Caption()));
    fit();
}

bool TLabel::WidgetEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fit();
    return false;
}

void TLabel::fit()
{
    QLabel* l = label();
    if (!autoSize_ || !l)
        return;
    // Wrapped text keeps its width and takes the height that width needs; unwrapped text takes
    // both from the size hint.
    if (l->wordWrap())
        l->resize(l->width(), l->heightForWidth(l->width()));
    else
        l->resize(l->sizeHint());
    RealignParent();
}

} // namespace ui
