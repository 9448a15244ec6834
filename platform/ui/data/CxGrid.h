#pragma once

#include "ui/WinControl.h"

#include <vector>

namespace ui {

class TcxGrid;
class TcxGridDBTableView;

// A level of a rich grid: it names the view the grid shows.
class TcxGridLevel : public db::TComponent {
public:
    ~TcxGridLevel() override;
    QString ClassName() const override { return QStringLiteral("TcxGridLevel"); }

    TcxGrid* Grid() const { return grid_; }
    TcxGridDBTableView* GridView() const { return view_; }
    // The view fills the grid while this is the grid's first level.
    void SetGridView(TcxGridDBTableView* view);

private:
    friend class TcxGrid;
    friend class TcxGridDBTableView;
    TcxGridLevel(db::TComponent* owner, TcxGrid* grid) : db::TComponent(owner), grid_(grid) {}
    void viewGone(TcxGridDBTableView* view);

    TcxGrid* grid_;
    TcxGridDBTableView* view_ = nullptr;
};

// The rich grid: a container whose levels name the views it shows. Only
// the first level's view is shown (there are no detail levels).
class TcxGrid : public TWinControl {
public:
    explicit TcxGrid(db::TComponent* owner);
    ~TcxGrid() override;
    QString ClassName() const override { return QStringLiteral("TcxGrid"); }

    // A new level, owned by owner (the grid's owner when none).
    TcxGridLevel* AddLevel(db::TComponent* owner = nullptr);
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    TcxGridLevel* Levels(int index) const { return levels_.at(static_cast<size_t>(index)); }
    // The view on show; null when no level has one.
    TcxGridDBTableView* ActiveView() const;

private:
    friend class TcxGridLevel;
    void levelGone(TcxGridLevel* level);
    void showActiveView();

    std::vector<TcxGridLevel*> levels_;
};

} // namespace ui
