#include "Form.h"

#include "Colors.h"
#include "Errors.h"
#include "Guard.h"
#include "Lang.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace ui {

// The form's Qt window. Closing by the window's close box and by reject()
// goes through the form's close handling; Esc does not close a form by
// itself (a form closes on Esc when one of its menu items has Esc as its
// short-cut).
class FormWindow : public QDialog {
public:
    explicit FormWindow(TForm* form) : form_(form) {}
    void Detach() { form_ = nullptr; }

    void reject() override
    {
        if (form_)
            form_->Close();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (form_)
            form_->Close();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->ignore();
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    TForm* form_;
};

// Gives a form with key preview every key typed in its window before the
// focused control gets it. It watches the whole application, because the
// key goes to whichever widget has the focus.
class KeyPreviewFilter : public QObject {
public:
    KeyPreviewFilter(TForm* form, QWidget* window) : QObject(window), form_(form), window_(window)
    {
        qApp->installEventFilter(this);
    }
    void Detach() { form_ = nullptr; }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!form_ || event->type() != QEvent::KeyPress || !receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        if (widget->window() != window_ || !isFirstDelivery(widget, event))
            return false;
        return form_->previewKey(receiver, static_cast<QKeyEvent*>(event));
    }

private:
    // A key the focused widget ignores travels on to its parents; it was
    // previewed when it reached the focused widget.
    bool isFirstDelivery(QWidget* widget, const QEvent* event)
    {
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->window() == window_)
            return widget == focused;
        const bool travelling =
            event == lastEvent_ && lastTarget_ && widget != lastTarget_ && widget->isAncestorOf(lastTarget_);
        lastEvent_ = event;
        lastTarget_ = widget;
        return !travelling;
    }

    TForm* form_;
    QWidget* window_;
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastTarget_;
};

TForm::TForm(db::TComponent* owner) : TWinControl(owner, new FormWindow(this))
{
    SetColor(clBtnFace);
    SetFont(DefaultFont());
    applyWindowFlags();
}

TForm::~TForm()
{
    DoDestroy();
    if (previewFilter_)
        previewFilter_->Detach();
    // The components go while the window and its widgets are intact.
    DestroyComponents();
    if (FormWindow* w = window())
        w->Detach();
}

FormWindow* TForm::window() const { return static_cast<FormWindow*>(Widget()); }

QDialog* TForm::Dialog() const { return window(); }

TForm* TForm::FromWindow(const QWidget* widget)
{
    return widget ? dynamic_cast<TForm*>(TControl::FromWidget(widget->window())) : nullptr;
}

TForm* TForm::ParentForm(const TControl* control) { return control ? FromWindow(control->Widget()) : nullptr; }

void TForm::SetBounds(int left, int top, int width, int height)
{
    if (QWidget* w = Widget()) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    TWinControl::SetBounds(left, top, width, height);
    applySizeConstraints();
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    applyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    applyWindowFlags();
}

void TForm::applyWindowFlags()
{
    QWidget* w = Widget();
    if (!w)
        return;
    Qt::WindowFlags flags = borderStyle_ == bsDialog ? Qt::WindowFlags(Qt::Dialog) : Qt::WindowFlags(Qt::Window);
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons_.testFlag(biSystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderStyle_ != bsDialog && borderIcons_.testFlag(biMinimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (borderStyle_ == bsSizeable && borderIcons_.testFlag(biMaximize))
            flags |= Qt::WindowMaximizeButtonHint;
        if (borderIcons_.testFlag(biHelp))
            flags |= Qt::WindowContextHelpButtonHint;
    }
    const bool wasVisible = w->isVisible();
    w->setWindowFlags(flags);
    applySizeConstraints();
    if (wasVisible)
        w->show();
}

void TForm::applySizeConstraints()
{
    QWidget* w = Widget();
    if (!w)
        return;
    if (borderStyle_ == bsSizeable) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        w->setFixedSize(w->size());
    }
}

bool TForm::Visible() const { return Widget() && Widget()->isVisible(); }

void TForm::SetVisible(bool visible)
{
    QWidget* w = Widget();
    if (!w)
        return;
    if (!visible) {
        w->hide();
        return;
    }
    if (w->isVisible()) {
        w->raise();
    } else {
        placeOnScreen();
        w->show();
    }
    w->activateWindow();
}

void TForm::placeOnScreen()
{
    QWidget* w = Widget();
    if (position_ != poScreenCenter || !w)
        return;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

TModalResult TForm::ShowModal()
{
    QPointer<QDialog> dialog = Dialog();
    if (!dialog)
        throw EInvalidOperation(QStringLiteral("The form's window is gone"));
    if (dialog->isVisible() || modal_)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));

    modalResult_ = mrNone;
    modalCloseAction_ = caHide;
    modal_ = true;
    // The window that was active gets the activation back when this one
    // closes, so its short-cuts work at once, whatever the window manager
    // would do.
    QPointer<QWidget> previous = QApplication::activeWindow();
    placeOnScreen();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
    if (previous && previous != dialog && previous->isVisible())
        previous->activateWindow();
    if (!dialog) // destroyed while it was shown
        return mrCancel;
    modal_ = false;
    dialog->setWindowModality(Qt::NonModal);
    const TModalResult result = modalResult_ != mrNone ? modalResult_ : mrCancel;
    if (modalCloseAction_ == caFree)
        Release();
    return result;
}

void TForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    if (!modal_ || result == mrNone || !Dialog())
        return;
    // As a handler may set the result and go on working, the form closes
    // only once the current event is over.
    QMetaObject::invokeMethod(
        Dialog(), [this] { closeModalIfAsked(); }, Qt::QueuedConnection);
}

void TForm::closeModalIfAsked()
{
    QDialog* dialog = Dialog();
    if (!modal_ || modalResult_ == mrNone || !dialog || !dialog->isVisible())
        return;
    const TCloseAction action = askCloseAction();
    if (action == caNone) {
        modalResult_ = mrNone;
        return;
    }
    modalCloseAction_ = action;
    dialog->done(modalResult_);
}

TCloseAction TForm::askCloseAction()
{
    TCloseAction action = caHide;
    if (OnClose && !Guarded(this, [&] { OnClose(this, action); }))
        action = caNone; // a failing close handler keeps the form open
    return action;
}

void TForm::Close()
{
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    switch (askCloseAction()) {
    case caNone: break;
    case caHide: SetVisible(false); break;
    case caMinimize:
        if (Widget())
            Widget()->showMinimized();
        break;
    case caFree:
        SetVisible(false);
        Release();
        break;
    }
}

void TForm::Release()
{
    if (QDialog* dialog = Dialog())
        QTimer::singleShot(0, dialog, [this] { delete this; });
}

void TForm::SetKeyPreview(bool preview)
{
    keyPreview_ = preview;
    if (preview && !previewFilter_ && Widget())
        previewFilter_ = new KeyPreviewFilter(this, Widget());
}

bool TForm::previewKey(QObject* receiver, QKeyEvent* event)
{
    if (!keyPreview_)
        return false;
    return RunKeyHandlers(this, receiver, event, OnKeyDown, OnKeyPress);
}

TWinControl* TForm::ActiveControl() const
{
    QWidget* w = Widget();
    if (!w)
        return nullptr;
    QWidget* focused = w->isVisible() || !pendingActive_ ? w->focusWidget() : pendingActive_.data();
    auto* control = dynamic_cast<TWinControl*>(FromWidget(focused));
    return control == this ? nullptr : control;
}

void TForm::SetActiveControl(TWinControl* control)
{
    QWidget* w = Widget();
    if (!w)
        return;
    if (!control) {
        pendingActive_ = nullptr;
        if (QWidget* focused = w->focusWidget())
            focused->clearFocus();
        return;
    }
    if (!w->isVisible()) {
        pendingActive_ = control->Widget();
        return;
    }
    control->SetFocus();
}

void TForm::focusPendingControl()
{
    QWidget* pending = pendingActive_.data();
    pendingActive_ = nullptr;
    if (pending && pending->isEnabled() && pending->window() == Widget())
        pending->setFocus(Qt::OtherFocusReason);
}

bool TForm::canTakeTabFocus(const QWidget* widget, bool checkTabStop) const
{
    if (widget == Widget() || widget->window() != Widget() || !widget->isVisible() || !widget->isEnabled())
        return false;
    if (widget->focusProxy())
        return false;
    const Qt::FocusPolicy policy = widget->focusPolicy();
    return checkTabStop ? (policy & Qt::TabFocus) != 0 : policy != Qt::NoFocus;
}

void TForm::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    QWidget* w = Widget();
    if (!w)
        return;
    QWidget* start = current && current->Widget() ? current->Widget() : w->focusWidget();
    if (!start)
        start = w;
    QWidget* candidate = start;
    do {
        candidate = goForward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (canTakeTabFocus(candidate, checkTabStop)) {
            candidate->setFocus(goForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (candidate && candidate != start);
}

void TForm::DoCreate()
{
    if (created_)
        return;
    created_ = true;
    if (OnCreate)
        Guarded(this, [this] { OnCreate(this); });
}

void TForm::DoDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    if (OnDestroy)
        Guarded(this, [this] { OnDestroy(this); });
}

bool TForm::WidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!event->spontaneous()) {
            focusPendingControl();
            if (OnShow)
                Guarded(this, [this] { OnShow(this); });
        }
        return false;
    case QEvent::WindowActivate:
        if (OnActivate)
            Guarded(this, [this] { OnActivate(this); });
        return false;
    case QEvent::KeyPress:
        // Without key preview the form sees only the keys typed while no
        // control of it has the focus; with it, the preview has run already.
        if (keyPreview_ || (Widget() && Widget()->focusWidget()))
            return false;
        return RunKeyHandlers(this, Widget(), static_cast<QKeyEvent*>(event), OnKeyDown, OnKeyPress);
    case QEvent::FocusIn:
    case QEvent::FocusOut: return false;
    default: return TWinControl::WidgetEvent(event);
    }
}

void TForm::CaptionChanged()
{
    if (QWidget* w = Widget())
        w->setWindowTitle(Caption());
}

void TForm::ComponentRemoved(db::TComponent* component)
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* lang = dynamic_cast<TsiLang*>(Components(i)))
            lang->ForgetComponent(component);
}

} // namespace ui
