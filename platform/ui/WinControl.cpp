/*
 * Gives a control its children, their alignment, a Tab order, and focus and key events. Controls()
 * derives the children from Qt's child list on each call; ControlCount, Realign and the Tab
 * renumbering walk it until it returns null. Qt events arrive in WidgetEvent, which realigns on a
 * resize, runs the enter and exit handlers on focus changes and hands key presses to
 * RunKeyHandlers.
 */
#include "WinControl.h"

#include "Errors.h"
#include "Guard.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Set while a replacement key is being delivered, so that it is not
// previewed a second time.
int replayingKey = 0;

bool isWindowSwitch(const QFocusEvent* event)
{
    // Focus that moves because another window came to the front, or because a
    // menu opened, is not the user leaving the control.
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

} // namespace

TWinControl::TWinControl(db::TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

int TWinControl::ControlCount() const
{
    int count = 0;
    for (int i = 0; Controls(i); ++i)
        ++count;
    return count;
}

// Only a widget that is the main Widget() of its control counts; other inner widgets and separate
// windows are passed over and use up no index. An index past the last child gives null, which
// callers rely on to end their loops.
TControl* TWinControl::Controls(int index) const
{
    QWidget* client = ClientWidget();
    if (!client || index < 0)
        return nullptr;
    int seen = 0;
    for (QObject* child : client->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        TControl* control = FromWidget(widget);
        if (!control || control->Widget() != widget)
            continue;
        if (seen++ == index)
            return control;
    }
    return nullptr;
}

bool TWinControl::CanFocus() const
{
    QWidget* widget = Widget();
    return widget && widget->isVisible() && widget->isEnabled();
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return Widget() && Widget()->hasFocus(); }

// On a widget with Qt::NoFocus only the flag is stored, so a tab stop does not make it focusable.
// Otherwise the Tab bit is switched: Qt::StrongFocus, 11, becomes 10 without it.
void TWinControl::SetTabStop(bool tabStop)
{
    tabStop_ = tabStop;
    QWidget* widget = Widget();
    if (!widget || widget->focusPolicy() == Qt::NoFocus)
        return;
    // Only Tab changes: a click or the wheel still focuses the control.
    const int policy = widget->focusPolicy();
    widget->setFocusPolicy(Qt::FocusPolicy(tabStop ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus)));
}

void TWinControl::SetTabOrder(int order) { renumberSiblingsTabOrder(order); }

void TWinControl::ParentChanged()
{
    // A newly placed control goes to the end of its parent's Tab order.
    renumberSiblingsTabOrder(-1);
}

// Sorts the other siblings by their present order, then inserts this control at the requested
// place; a negative or too large request means the end. With A, B and C at 0, 1 and 2, moving C to
// 0 gives C, A, B, renumbered from 0. Without a parent the request is dropped.
void TWinControl::renumberSiblingsTabOrder(int requested)
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    std::vector<TWinControl*> siblings;
    for (int i = 0; TControl* c = parent->Controls(i); ++i)
        if (auto* win = dynamic_cast<TWinControl*>(c); win && win != this)
            siblings.push_back(win);
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
    const int count = static_cast<int>(siblings.size());
    const int position = (requested < 0 || requested > count) ? count : requested;
    siblings.insert(siblings.begin() + position, this);
    for (size_t i = 0; i < siblings.size(); ++i) {
        siblings[i]->tabOrder_ = static_cast<int>(i);
        if (i > 0)
            QWidget::setTabOrder(siblings[i - 1]->Widget(), siblings[i]->Widget());
    }
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    Realign();
}

// The passes run top, bottom, left, right, client, whatever order the children were placed in, so
// top and bottom ones span the full width and the side ones fit between them. In a 200 by 100
// area, a top child of 20, a bottom one of 10 and a left one of 50 leave the client child 150 by
// 70 at x 50, y 20. Several client children get the same rectangle.
void TWinControl::Realign()
{
    QWidget* client = ClientWidget();
    if (Destroying() || !client)
        return;
    QRect free = client->contentsRect();
    std::vector<TControl*> children;
    for (int i = 0; TControl* c = Controls(i); ++i)
        if (c->Align() != alNone && c->Visible())
            children.push_back(c);

    // A hidden window gets no resize events, so nested containers are
    // placed from here as well.
    auto place = [](TControl* c, const QRect& r) {
        c->Widget()->setGeometry(r);
        if (auto* container = dynamic_cast<TWinControl*>(c))
            container->Realign();
    };
    for (TControl* c : children)
        if (c->Align() == alTop) {
            place(c, QRect(free.left(), free.top(), free.width(), c->Height()));
            free.setTop(free.top() + c->Height());
        }
    for (TControl* c : children)
        if (c->Align() == alBottom) {
            // QRect::bottom() is the last row inside the rectangle, hence the + 1: with bottom at
            // 99, a child 10 high starts at 90.
            place(c, QRect(free.left(), free.bottom() + 1 - c->Height(), free.width(), c->Height()));
            free.setBottom(free.bottom() - c->Height());
        }
    for (TControl* c : children)
        if (c->Align() == alLeft) {
            place(c, QRect(free.left(), free.top(), c->Width(), std::max(0, free.height())));
            free.setLeft(free.left() + c->Width());
        }
    for (TControl* c : children)
        if (c->Align() == alRight) {
            place(c, QRect(free.right() + 1 - c->Width(), free.top(), c->Width(), std::max(0, free.height())));
            free.setRight(free.right() - c->Width());
        }
    for (TControl* c : children)
        if (c->Align() == alClient)
            place(c, QRect(free.topLeft(), QSize(std::max(0, free.width()), std::max(0, free.height()))));
}

bool TWinControl::WidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize: Realign(); return false;
    case QEvent::FocusIn:
        if (!isWindowSwitch(static_cast<QFocusEvent*>(event)))
            DoEnter();
        return false;
    case QEvent::FocusOut:
        if (!isWindowSwitch(static_cast<QFocusEvent*>(event)))
            DoExit();
        return false;
    case QEvent::KeyPress: return RunKeyHandlers(this, Widget(), static_cast<QKeyEvent*>(event), OnKeyDown, OnKeyPress);
    default: return false;
    }
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        Guarded(this, [this] { OnEnter(this); });
}

void TWinControl::DoExit()
{
    if (OnExit)
        Guarded(this, [this] { OnExit(this); });
}

bool TWinControl::RunKeyHandlers(db::TComponent* sender, QObject* receiver, QKeyEvent* event,
                                 const TKeyEvent& onKeyDown, const TKeyPressEvent& onKeyPress)
{
    if (replayingKey > 0 || (!onKeyDown && !onKeyPress))
        return false;
    // Tab belongs to focus navigation, as it always has.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;

    // Setting key to 0 swallows the event before onKeyPress sees it; any other new value is
    // ignored.
    if (onKeyDown) {
        int key = event->key();
        Guarded(sender, [&] { onKeyDown(sender, key, event->modifiers()); });
        if (key == 0)
            return true;
    }
    // Keys that produce no text, such as the arrows, have no character to offer to onKeyPress.
    if (!onKeyPress || event->text().isEmpty())
        return false;

    const QChar typed = event->text().at(0);
    QChar key = typed;
    Guarded(sender, [&] { onKeyPress(sender, key); });
    if (key == typed)
        return false;
    // A null character swallows the key. Any other, say a comma turned into a point, goes out as a
    // new key press with key code 0. sendEvent delivers it before returning, so the event can live
    // on the stack and replayingKey is raised for just that time.
    if (!key.isNull()) {
        QKeyEvent replacement(QEvent::KeyPress, 0, event->modifiers(), QString(key));
        ++replayingKey;
        QCoreApplication::sendEvent(receiver, &replacement);
        --replayingKey;
    }
    event->accept();
    return true;
}

} // namespace ui
