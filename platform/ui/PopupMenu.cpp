#include "PopupMenu.h"

#include "Guard.h"
#include "MenuItem.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <algorithm>

namespace ui {

namespace {

QHash<const QMenu*, TPopupMenu*>& registry()
{
    static QHash<const QMenu*, TPopupMenu*> menus;
    return menus;
}

} // namespace

TPopupMenu::TPopupMenu(db::TComponent* owner) : db::TComponent(owner), menu_(new QMenu)
{
    registry().insert(menu_.data(), this);
}

TPopupMenu::~TPopupMenu()
{
    for (TMenuItem* item : items_) {
        if (QAction* action = item->Action())
            liveAttachments([action](QWidget* w) { w->removeAction(action); });
        item->menu_ = nullptr;
    }
    registry().remove(menu_.data());
    delete menu_.data();
}

TPopupMenu* TPopupMenu::FromMenu(const QMenu* menu) { return menu ? registry().value(menu, nullptr) : nullptr; }

void TPopupMenu::liveAttachments(const std::function<void(QWidget*)>& visit) const
{
    for (const QPointer<QWidget>& w : attachedTo_)
        if (w)
            visit(w.data());
}

void TPopupMenu::Add(TMenuItem* item)
{
    if (!item || item->menu_ == this)
        return;
    if (item->menu_)
        item->menu_->Remove(item);
    items_.push_back(item);
    item->menu_ = this;
    QAction* action = item->Action();
    if (!action)
        return;
    if (menu_)
        menu_->addAction(action);
    applyShortcutContext(item);
    liveAttachments([action](QWidget* w) { w->addAction(action); });
}

void TPopupMenu::Remove(TMenuItem* item)
{
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->menu_ = nullptr;
    if (QAction* action = item->Action()) {
        if (menu_)
            menu_->removeAction(action);
        liveAttachments([action](QWidget* w) { w->removeAction(action); });
    }
}

void TPopupMenu::itemGone(TMenuItem* item)
{
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
}

void TPopupMenu::Popup(const QPoint& globalPosition)
{
    if (OnPopup && !Guarded(this, [this] { OnPopup(this); }))
        return;
    if (menu_)
        menu_->popup(globalPosition);
}

void TPopupMenu::AttachTo(QWidget* widget)
{
    if (!widget)
        return;
    attachedTo_.removeAll(QPointer<QWidget>());
    if (!attachedTo_.contains(widget))
        attachedTo_.append(widget);
    for (TMenuItem* item : items_) {
        applyShortcutContext(item);
        if (QAction* action = item->Action())
            widget->addAction(action);
    }
}

void TPopupMenu::DetachFrom(QWidget* widget)
{
    if (!widget)
        return;
    attachedTo_.removeAll(widget);
    for (TMenuItem* item : items_) {
        applyShortcutContext(item);
        if (QAction* action = item->Action())
            widget->removeAction(action);
    }
}

void TPopupMenu::applyShortcutContext(TMenuItem* item) const
{
    QAction* action = item->Action();
    if (!action)
        return;
    bool onWindow = false;
    liveAttachments([&onWindow](QWidget* w) { onWindow = onWindow || w->isWindow(); });
    action->setShortcutContext(onWindow ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
}

} // namespace ui
