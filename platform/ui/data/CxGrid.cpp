#include "CxGrid.h"

#include "CxGridTableView.h"

#include <QFrame>
#include <algorithm>

namespace ui {

TcxGridLevel::~TcxGridLevel()
{
    if (view_)
        view_->level_ = nullptr;
    if (grid_)
        grid_->levelGone(this);
}

void TcxGridLevel::SetGridView(TcxGridDBTableView* view)
{
    if (view == view_)
        return;
    if (view_) {
        view_->level_ = nullptr;
        view_->Hide();
    }
    if (view && view->level_)
        view->level_->view_ = nullptr;
    view_ = view;
    if (view_)
        view_->level_ = this;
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

TcxGridDBTableView* TcxGrid::ActiveView() const
{
    return levels_.empty() ? nullptr : levels_.front()->GridView();
}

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
