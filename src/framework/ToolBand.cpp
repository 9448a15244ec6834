#include "ToolBand.h"

#include "ui/Bevel.h"
#include "ui/Colors.h"
#include "ui/MenuItem.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolButton.h"

TToolBand TToolBand::Build(db::TComponent* owner, ui::TWinControl* parent, int buttonWidth, int buttonHeight)
{
    TToolBand band;
    band.Panel_ToolBar = new ui::TPanel(owner);
    band.Panel_ToolBar->SetName(QStringLiteral("Panel_ToolBar"));
    band.Panel_ToolBar->SetParent(parent);
    band.Panel_ToolBar->SetAlign(ui::alTop);
    band.Panel_ToolBar->SetHeight(37);
    band.Panel_ToolBar->SetBevelOuter(ui::bvNone);
    band.Panel_ToolBar->SetColor(ui::clWhite);

    band.Panel_TopToolBar = new ui::TPanel(owner);
    band.Panel_TopToolBar->SetName(QStringLiteral("Panel_TopToolBar"));
    band.Panel_TopToolBar->SetParent(band.Panel_ToolBar);
    band.Panel_TopToolBar->SetAlign(ui::alTop);
    band.Panel_TopToolBar->SetHeight(5);
    band.Panel_TopToolBar->SetBevelOuter(ui::bvNone);
    band.Panel_TopToolBar->SetColor(ui::clWhite);

    band.Bevel_Panel = new ui::TBevel(owner);
    band.Bevel_Panel->SetName(QStringLiteral("Bevel_Panel"));
    band.Bevel_Panel->SetParent(band.Panel_ToolBar);
    band.Bevel_Panel->SetAlign(ui::alBottom);
    band.Bevel_Panel->SetHeight(3);
    band.Bevel_Panel->SetShape(ui::bsBottomLine);

    band.ToolBar1 = new ui::TToolBar(owner);
    band.ToolBar1->SetName(QStringLiteral("ToolBar1"));
    band.ToolBar1->SetParent(band.Panel_ToolBar);
    band.ToolBar1->SetAlign(ui::alTop);
    band.ToolBar1->SetHeight(30);
    band.ToolBar1->SetButtonWidth(buttonWidth);
    band.ToolBar1->SetButtonHeight(buttonHeight);
    band.ToolBar1->SetColor(ui::clWhite);
    return band;
}

ui::TToolButton* TToolBand::AddGap(db::TComponent* owner, const QString& name, int width, bool divider) const
{
    auto* gap = new ui::TToolButton(owner);
    gap->SetName(name);
    gap->SetStyle(divider ? ui::tbsDivider : ui::tbsSeparator);
    gap->SetParent(ToolBar1);
    gap->SetWidth(width);
    return gap;
}

ui::TSpeedButton* TToolBand::AddButton(db::TComponent* owner, const QString& name, const QString& caption,
                                       const QString& hint, bool showHint, int width, int height) const
{
    auto* button = new ui::TSpeedButton(owner);
    button->SetName(name);
    button->SetParent(ToolBar1);
    button->SetBounds(0, 0, width, height);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(showHint);
    button->SetFlat(true);
    button->SetFont(ui::ToolButtonFont());
    return button;
}

ui::TMenuItem* AddButtonItem(db::TComponent* owner, ui::TPopupMenu* menu, const QString& name, const QString& caption,
                             const QKeySequence& shortCut, ui::TSpeedButton* button)
{
    auto* item = new ui::TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    if (button)
        item->OnClick = [button](db::TComponent*) { button->Click(); };
    menu->Add(item);
    return item;
}

ui::TMenuItem* AddSeparatorItem(db::TComponent* owner, ui::TPopupMenu* menu, const QString& name)
{
    auto* item = new ui::TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(QStringLiteral("-"));
    menu->Add(item);
    return item;
}
