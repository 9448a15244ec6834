#pragma once

#include "Events.h"

#include "db/Component.h"

#include <QKeySequence>
#include <QPointer>

#include <QAction>

namespace ui {

class TPopupMenu;

// One item of a pop-up menu, owned by its form like any component, so that a
// form can walk and disable its items. A caption of "-" makes a separator.
//
// The short-cut works while the menu is closed, as long as the item is
// enabled and visible and its menu is attached to the active form (or to
// the focused control or one of its parents). When the same key belongs to
// several attached menus, the one nearest the focused control wins.
class TMenuItem : public db::TComponent {
public:
    explicit TMenuItem(db::TComponent* owner);
    ~TMenuItem() override;
    QString ClassName() const override { return QStringLiteral("TMenuItem"); }

    QAction* Action() const { return action_.data(); }
    TPopupMenu* Menu() const { return menu_; }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool IsSeparator() const { return caption_ == QLatin1String("-"); }

    QKeySequence ShortCut() const { return shortCut_; }
    // Enter stands for both Enter keys, with the same modifiers.
    void SetShortCut(const QKeySequence& shortCut);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Checked() const;
    void SetChecked(bool checked);
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);

    // Runs OnClick directly when the item is enabled, letting exceptions
    // reach the caller. Choosing the item in the menu, or by its short-cut,
    // runs OnClick through the guard.
    void Click();

    TNotifyEvent OnClick;

private:
    friend class TPopupMenu;
    QPointer<QAction> action_;
    TPopupMenu* menu_ = nullptr;
    QString caption_;
    QKeySequence shortCut_;
    QString hint_;
};

} // namespace ui
