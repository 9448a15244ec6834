#pragma once

#include "Events.h"

#include "db/Component.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <vector>

#include <QMenu>
class QWidget;

namespace ui {

class TMenuItem;

// A context menu. Attached to a form (its PopupMenu), its items' short-cuts
// work anywhere in the form; attached to a control, only while that control
// or a child of it has the focus.
class TPopupMenu : public db::TComponent {
public:
    explicit TPopupMenu(db::TComponent* owner);
    ~TPopupMenu() override;
    QString ClassName() const override { return QStringLiteral("TPopupMenu"); }

    QMenu* Menu() const { return menu_.data(); }
    static TPopupMenu* FromMenu(const QMenu* menu);

    // Appends an item (taking it from any menu it was in).
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }

    // Opens the menu at a screen position.
    void Popup(const QPoint& globalPosition);

    TNotifyEvent OnPopup;

    // Called by the control or form the menu is attached to.
    void AttachTo(QWidget* widget);
    void DetachFrom(QWidget* widget);

private:
    friend class TMenuItem;
    void itemGone(TMenuItem* item);
    void applyShortcutContext(TMenuItem* item) const;
    void liveAttachments(const std::function<void(QWidget*)>& visit) const;

    QPointer<QMenu> menu_;
    std::vector<TMenuItem*> items_;
    QList<QPointer<QWidget>> attachedTo_;
};

} // namespace ui
