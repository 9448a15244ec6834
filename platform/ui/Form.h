#pragma once

#include "ModalResult.h"
#include "WinControl.h"

#include <QFlags>
#include <QPointer>

#include <QDialog>

namespace ui {

class FormWindow;
class KeyPreviewFilter;

// What closing a form does, as its close handler decides: nothing (the form
// stays open), hide it, destroy it, or minimise it.
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TBorderIcon { biSystemMenu = 0x1, biMinimize = 0x2, biMaximize = 0x4, biHelp = 0x8 };
Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
Q_DECLARE_OPERATORS_FOR_FLAGS(TBorderIcons)

using TCloseEvent = std::function<void(db::TComponent* sender, TCloseAction& action)>;

// A window: a top-level QDialog, shown modally with a modal result or
// non-modally. Every event handler runs through the guard.
//
// Sizes are the client area's: Width/Height equal ClientWidth/ClientHeight,
// because the window frame belongs to the window manager.
class TForm : public TWinControl {
public:
    explicit TForm(db::TComponent* owner);
    ~TForm() override;
    QString ClassName() const override { return QStringLiteral("TForm"); }

    QDialog* Dialog() const;
    // The form a window belongs to, and the form a control sits on.
    static TForm* FromWindow(const QWidget* widget);
    static TForm* ParentForm(const TControl* control);

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int width) { SetBounds(Left(), Top(), width, ClientHeight()); }
    void SetClientHeight(int height) { SetBounds(Left(), Top(), ClientWidth(), height); }
    void SetBounds(int left, int top, int width, int height) override;

    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);

    // Visible means shown on screen; showing this way is non-modal.
    bool Visible() const override;
    void SetVisible(bool visible) override;

    // Shows the form modally and returns its modal result once it closed.
    // Raises EInvalidOperation when the form is already visible.
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    // On a modal form, a result other than mrNone closes it (through its
    // close handler) once the current event has been handled.
    void SetModalResult(TModalResult result);

    // Asks the form to close: OnClose decides what happens (caHide unless
    // it says otherwise). A modal form closes with mrCancel.
    void Close();
    // Destroys the form once the current event has been handled.
    void Release();

    // With key preview on, the form's OnKeyDown and OnKeyPress see every
    // key before the focused control does.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview);

    // The control that has (or will get, when shown) the focus. Setting none
    // takes the focus away, so that the focused control runs its exit
    // handling.
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);
    // Moves the focus to the next control in Tab order, as Tab does.
    void SelectNext(TWinControl* current = nullptr, bool goForward = true, bool checkTabStop = true);

    // Run the create and destroy events, each once. CreateForm runs
    // DoCreate when the object is complete; the destructor runs DoDestroy
    // if nobody did before (by then a derived class's own members are gone,
    // its components are still there).
    void DoCreate();
    void DoDestroy();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;

protected:
    bool WidgetEvent(QEvent* event) override;
    void CaptionChanged() override;
    void ComponentRemoved(db::TComponent* component) override;

private:
    friend class FormWindow;
    friend class KeyPreviewFilter;
    FormWindow* window() const;
    TCloseAction askCloseAction();
    void closeModalIfAsked();
    void applyWindowFlags();
    void applySizeConstraints();
    void placeOnScreen();
    void focusPendingControl();
    bool previewKey(QObject* receiver, QKeyEvent* event);
    bool canTakeTabFocus(const QWidget* widget, bool checkTabStop) const;

    TPosition position_ = poDesigned;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool modal_ = false;
    TModalResult modalResult_ = mrNone;
    TCloseAction modalCloseAction_ = caHide;
    bool keyPreview_ = false;
    QPointer<KeyPreviewFilter> previewFilter_;
    QPointer<QWidget> pendingActive_;
    bool created_ = false;
    bool destroyed_ = false;
};

// Creates a form with its owner and runs its create event once the object
// is complete.
template <class T, class... Args> T* CreateForm(db::TComponent* owner, Args&&... args)
{
    T* form = new T(owner, std::forward<Args>(args)...);
    form->DoCreate();
    return form;
}

} // namespace ui
