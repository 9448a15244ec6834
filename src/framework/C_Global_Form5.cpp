#include "C_Global_Form5.h"

#include "ui/Colors.h"
#include "ui/Panel.h"
#include "ui/ToolBar.h"

TF_Global_Form5::TF_Global_Form5(db::TComponent* owner) : ui::TForm(owner)
{
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(ui::bsSingle);
    SetClientWidth(398);
    SetClientHeight(210);
    SetPosition(ui::poScreenCenter);
    SetColor(ui::clBtnFace);
    ui::TFont font = ui::DefaultFont();
    font.Color = ui::clWhite;
    SetFont(font);

    band_ = TToolBand::Build(this, this);
    Panel_ToolBar = band_.Panel_ToolBar;
    Panel_TopToolBar = band_.Panel_TopToolBar;
    ToolBar1 = band_.ToolBar1;
    Bevel_Panel = band_.Bevel_Panel;

    Panel_Separator_1 = new ui::TPanel(this);
    Panel_Separator_1->SetName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->SetParent(ToolBar1);
    Panel_Separator_1->SetBounds(0, 0, 1, 26);
    Panel_Separator_1->SetBevelOuter(ui::bvNone);
    Panel_Separator_1->SetColor(ui::clWhite);
}
