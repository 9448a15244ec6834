#include "C_Form5.h"

#include "EnterKey.h"
#include "ui/Application.h"
#include "ui/MenuItem.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"

TF_Single_Form5::TF_Single_Form5(db::TComponent* owner) : TF_Global_Form5(owner)
{
    SetBorderStyle(ui::bsSizeable);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
    ui::TFont font = Font();
    font.Color = Qt::black;
    SetFont(font);
    SetKeyPreview(true);

    B_Sair =
        band_.AddButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"), true);
    B_Sair->SetLeft(1);
    B_Sair->OnClick = [this](db::TComponent* s) { B_SairClick(s); };

    PopupMenu3 = new ui::TPopupMenu(this);
    PopupMenu3->SetName(QStringLiteral("PopupMenu3"));
    Sair1 = AddButtonItem(this, PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                          QKeySequence(Qt::Key_Escape), nullptr);
    Sair1->OnClick = [this](db::TComponent* s) { Sair1Click(s); };
    SetPopupMenu(PopupMenu3);

    OnCreate = [this](db::TComponent* s) { FormCreate(s); };
    OnShow = [this](db::TComponent* s) { FormShow(s); };
    OnDestroy = [this](db::TComponent* s) { FormDestroy(s); };
    OnKeyPress = [this](db::TComponent* s, QChar& key) { FormKeyPress(s, key); };
}

TF_Single_Form5::~TF_Single_Form5() { DoDestroy(); }

void TF_Single_Form5::FormCreate(db::TComponent*) { ui::Application()->ProcessMessages(); }
void TF_Single_Form5::FormShow(db::TComponent*) {}
void TF_Single_Form5::FormDestroy(db::TComponent*) {}
void TF_Single_Form5::FormKeyPress(db::TComponent*, QChar& key) { HandleEnterKey(this, key, true); }
void TF_Single_Form5::B_SairClick(db::TComponent*) { Close(); }
void TF_Single_Form5::Sair1Click(db::TComponent*) { B_Sair->Click(); }
