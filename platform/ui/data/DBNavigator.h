#pragma once

#include "ui/WinControl.h"

#include <QFlags>
#include <functional>
#include <memory>

class QToolButton;

namespace db {
class TDataSet;
class TDataSource;
} // namespace db

namespace ui {

enum TNavigateBtn {
    nbFirst = 0x001,
    nbPrior = 0x002,
    nbNext = 0x004,
    nbLast = 0x008,
    nbInsert = 0x010,
    nbDelete = 0x020,
    nbEdit = 0x040,
    nbPost = 0x080,
    nbCancel = 0x100,
};
Q_DECLARE_FLAGS(TButtonSet, TNavigateBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TButtonSet)

using TNavClickEvent = std::function<void(db::TComponent* sender, TNavigateBtn button)>;

// A row of buttons that move through and edit a data source's dataset.
// Only the buttons in VisibleButtons show, sharing the width equally. A
// button is enabled when its action makes sense in the dataset's state.
// Delete asks first ("Delete record?", OK / Cancel) unless ConfirmDelete is
// off.
class TDBNavigator : public TWinControl {
public:
    explicit TDBNavigator(db::TComponent* owner);
    ~TDBNavigator() override;
    QString ClassName() const override { return QStringLiteral("TDBNavigator"); }

    db::TDataSource* DataSource() const;
    void SetDataSource(db::TDataSource* source);

    TButtonSet VisibleButtons() const { return visible_; }
    void SetVisibleButtons(TButtonSet buttons);
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);

    // The button's widget (also when hidden), for tests and hints.
    QToolButton* Button(TNavigateBtn button) const;
    bool ButtonEnabled(TNavigateBtn button) const;

    // Runs a button's action as a click does; raises what the dataset
    // raises. A click by the user runs it through the guard.
    void BtnClick(TNavigateBtn button);

    // Runs before the action; raising (or the silent abort) stops it.
    TNavClickEvent BeforeAction;
    // Runs after the action.
    TNavClickEvent OnClick;

protected:
    bool WidgetEvent(QEvent* event) override;

private:
    class Link;
    void createButtons();
    void layoutButtons();
    void updateButtons();
    void runAction(TNavigateBtn button);

    std::unique_ptr<Link> link_;
    TButtonSet visible_;
    bool confirmDelete_ = true;
    bool flat_ = false;
};

} // namespace ui
