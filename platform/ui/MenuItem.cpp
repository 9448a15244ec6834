#include "MenuItem.h"

#include "Application.h"

#include "Guard.h"
#include "PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>

namespace ui {

namespace {

// The items' actions. When two enabled items answer the same key in the
// same place, Qt calls that ambiguous and triggers neither; the item of the
// menu attached nearest to the focused control is the one meant.
class MenuAction : public QAction {
public:
    using QAction::QAction;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            auto* shortcut = static_cast<QShortcutEvent*>(e);
            if (shortcut->isAmbiguous()) {
                if (QAction* chosen = nearestFor(shortcut->key(), QApplication::focusWidget()))
                    chosen->trigger();
                return true;
            }
        }
        return QAction::event(e);
    }

public:
    // The enabled item with this short-cut whose menu is attached nearest to
    // the focused widget, up to its window.
    static QAction* nearestFor(const QKeySequence& key, QWidget* focused)
    {
        QWidget* w = focused ? focused : QApplication::activeWindow();
        for (; w; w = w->parentWidget()) {
            for (QAction* a : w->actions())
                if (dynamic_cast<MenuAction*>(a) && a->isEnabled() && a->isVisible() && a->shortcuts().contains(key))
                    return a;
            if (w->isWindow())
                break;
        }
        return nullptr;
    }
};

// A menu item's short-cut goes before what the focused control would do
// with the key: a text box would otherwise keep Enter or Ctrl+Del for
// itself.
class MenuShortcutsFirst : public QObject {
public:
    static void EnsureInstalled()
    {
        static QPointer<MenuShortcutsFirst> installed;
        if (installed || !qApp)
            return;
        installed = new MenuShortcutsFirst;
        installed->setParent(Application()->Scope());
        qApp->installEventFilter(installed);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !receiver->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        auto* target = static_cast<QWidget*>(receiver);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != target->window())
            focused = target;
        // Swallowing the override, unaccepted, lets the short-cut through.
        return MenuAction::nearestFor(pressed, focused) != nullptr;
    }
};

QList<QKeySequence> withBothEnterKeys(const QKeySequence& shortCut)
{
    if (shortCut.isEmpty())
        return {};
    const QKeyCombination combination = shortCut[0];
    const Qt::Key key = combination.key();
    if (shortCut.count() != 1 || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return {shortCut};
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    return {QKeySequence(QKeyCombination(modifiers, Qt::Key_Return)),
            QKeySequence(QKeyCombination(modifiers, Qt::Key_Enter))};
}

} // namespace

TMenuItem::TMenuItem(db::TComponent* owner) : db::TComponent(owner), action_(new MenuAction)
{
    MenuShortcutsFirst::EnsureInstalled();
    QObject::connect(action_.data(), &QAction::triggered, action_.data(), [this] {
        if (OnClick)
            Guarded(this, [this] { OnClick(this); });
    });
}

TMenuItem::~TMenuItem()
{
    if (menu_)
        menu_->itemGone(this);
    delete action_.data();
}

void TMenuItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    if (!action_)
        return;
    action_->setSeparator(IsSeparator());
    action_->setText(IsSeparator() ? QString() : caption);
}

void TMenuItem::SetShortCut(const QKeySequence& shortCut)
{
    shortCut_ = shortCut;
    if (action_)
        action_->setShortcuts(withBothEnterKeys(shortCut));
}

bool TMenuItem::Enabled() const { return action_ && action_->isEnabled(); }

void TMenuItem::SetEnabled(bool enabled)
{
    if (action_)
        action_->setEnabled(enabled);
}

bool TMenuItem::Visible() const { return action_ && action_->isVisible(); }

void TMenuItem::SetVisible(bool visible)
{
    if (action_)
        action_->setVisible(visible);
}

bool TMenuItem::Checked() const { return action_ && action_->isChecked(); }

void TMenuItem::SetChecked(bool checked)
{
    if (!action_)
        return;
    action_->setCheckable(true);
    action_->setChecked(checked);
}

void TMenuItem::SetHint(const QString& hint)
{
    hint_ = hint;
    if (action_) {
        action_->setToolTip(hint);
        action_->setStatusTip(hint);
    }
}

void TMenuItem::Click()
{
    if (Enabled() && OnClick)
        OnClick(this);
}

} // namespace ui
