#pragma once

#include <QKeySequence>
#include <QString>

namespace ui {
class TBevel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TToolBar;
class TToolButton;
class TWinControl;
} // namespace ui
namespace db {
class TComponent;
}

// The suite's white tool band across the top of every framework window:
// a 37 px panel holding a 5 px strip, a 30 px tool bar and a 3 px line under
// it; flat 65 x 26 buttons captioned in bold navy, without pictures. One
// place builds it for every window.
struct TToolBand {
    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;

    // Builds the band on `parent`, its pieces owned by `owner`.
    static TToolBand Build(db::TComponent* owner, ui::TWinControl* parent, int buttonWidth = 70, int buttonHeight = 26);

    // Appends a gap of the given width (a separator or a divider).
    ui::TToolButton* AddGap(db::TComponent* owner, const QString& name, int width, bool divider) const;
    // Appends a flat button with the band's look.
    ui::TSpeedButton* AddButton(db::TComponent* owner, const QString& name, const QString& caption, const QString& hint,
                                bool showHint, int width = 65, int height = 26) const;
};

// A menu item that only clicks its button, so that it does exactly what the
// button does.
ui::TMenuItem* AddButtonItem(db::TComponent* owner, ui::TPopupMenu* menu, const QString& name, const QString& caption,
                             const QKeySequence& shortCut, ui::TSpeedButton* button);
ui::TMenuItem* AddSeparatorItem(db::TComponent* owner, ui::TPopupMenu* menu, const QString& name);
