/*
 * Links grids, levels and views, and shows only the view of the first level. The links are plain
 * pointers held on both sides, so the destructors of a level and a grid clear the pointer that the
 * other side holds. Changing a level's view or removing a level ends in showActiveView, which
 * hides the other views and fits the active one to the grid.
 */
#include "CxGrid.h"

#include "CxGridTableView_p.h"

#include <QFrame>
#include <algorithm>

namespace ui {

namespace {

// The level a view sits on is the view's own record of it.
TcxGridLevel*& levelOf(TcxGridDBTableView& view) { return TcxGridDBTableViewPrivate::Of(view).level; }

} // namespace

TcxGridLevel::~TcxGridLevel()
{
    if (view_)
        levelOf(*view_) = nullptr;
    if (grid_)
        grid_->levelGone(this);
}

void TcxGridLevel::SetGridView(TcxGridDBTableView* view)
{
    if (view == view_)
        return;
    if (view_) {
        levelOf(*view_) = nullptr;
        view_->Hide();
    }
    // A view sits on one level at most, so the level that has it lets go first.
    if (view && levelOf(*view))
        levelOf(*view)->view_ = nullptr;
    view_ = view;
    if (view_)
        levelOf(*view_) = this;
    if (grid_)
        grid_->showActiveView();
}

void TcxGridLevel::viewGone(TcxGridDBTableView* view)
{
    if (view_ != view)
        return;
    view_ = nullptr;
    if (grid_)
        grid_->showActiveView();
}

TcxGrid::TcxGrid(db::TComponent* owner) : TWinControl(owner, new QFrame)
{
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->resize(250, 200);
}

TcxGrid::~TcxGrid()
{
    // Levels belong to their owner component and can outlive the grid; with grid_ cleared, their
    // destructor does not call back into it.
    for (TcxGridLevel* level : levels_)
        level->grid_ = nullptr;
}

TcxGridLevel* TcxGrid::AddLevel(db::TComponent* owner)
{
    auto* level = new TcxGridLevel(owner ? owner : (Owner() ? Owner() : this), this);
    levels_.push_back(level);
    return level;
}

void TcxGrid::levelGone(TcxGridLevel* level)
{
    std::erase(levels_, level);
    showActiveView();
}

// Only the front level is asked: a view on the second level alone gives null.
TcxGridDBTableView* TcxGrid::ActiveView() const { return levels_.empty() ? nullptr : levels_.front()->GridView(); }

void TcxGrid::showActiveView()
{
    TcxGridDBTableView* active = ActiveView();
    for (TcxGridLevel* level : levels_)
        if (TcxGridDBTableView* view = level->GridView(); view && view != active)
            view->Hide();
    if (!active || !Widget())
        return;
    active->SetParent(this);
    active->SetAlign(alClient);
    active->Show();
}

} // namespace ui
