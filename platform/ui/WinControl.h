#pragma once

#include "Control.h"

class QKeyEvent;

namespace ui {

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
public:
    QString ClassName() const override { return QStringLiteral("TWinControl"); }

    // The widget child controls are placed in.
    virtual QWidget* ClientWidget() const { return Widget(); }

    // Child controls, in the order they were placed.
    int ControlCount() const;
    TControl* Controls(int index) const;

    // True when the control and every parent up to its window are visible
    // and enabled.
    bool CanFocus() const;
    // Raises EInvalidOperation when the control cannot take the focus.
    void SetFocus();
    bool Focused() const;

    // Position among its siblings in the Tab order.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);

    void SetBounds(int left, int top, int width, int height) override;

    // Places the aligned children: top ones stacked from the top, bottom
    // ones from the bottom, then left and right, and the client one in what
    // is left. Runs on every resize and whenever a child changes.
    virtual void Realign();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    TWinControl(db::TComponent* owner, QWidget* widget);

    bool WidgetEvent(QEvent* event) override;
    void ParentChanged() override;
    virtual void DoEnter();
    virtual void DoExit();

    // Runs key-down and key-press handlers for a key event on behalf of
    // sender. A handler that swallows the key makes this return true; one
    // that changes the character has the new character sent to receiver
    // instead, and true is returned as well.
    static bool RunKeyHandlers(db::TComponent* sender, QObject* receiver, QKeyEvent* event, const TKeyEvent& onKeyDown,
                               const TKeyPressEvent& onKeyPress);

private:
    void renumberSiblingsTabOrder(int requested);

    int tabOrder_ = 0;
    bool tabStop_ = true;
};

} // namespace ui
