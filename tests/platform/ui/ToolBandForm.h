/*
 * Builds a complete small window in its constructor, so that tests can look at layout, hidden
 * buttons, hints, shortcuts and menu clicks without a real screen. The controls are public and
 * carry the same names as their members, so a test can reach them either way. The three private
 * helpers create, name and attach a control or menu item; they rely on ToolBar1 and PopupMenu1,
 * which therefore have to exist before the first button or item is made.
 */
#pragma once

#include "ui/Bevel.h"
#include "ui/Colors.h"
#include "ui/Form.h"
#include "ui/MenuItem.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolButton.h"

// A window built the way the screens build theirs: the white tool band at
// the top (a 5 px strip, a 30 px tool bar, a 3 px line), buttons and gaps in
// the tool bar, and a context menu.
class ToolBandForm : public ui::TForm {
public:
    QString ClassName() const override { return QStringLiteral("TF_Banda"); }

    ui::TPanel* Panel_ToolBar;
    ui::TPanel* Panel_TopToolBar;
    ui::TToolBar* ToolBar1;
    ui::TBevel* Bevel_Panel;
    ui::TToolButton* Template_Separator1;
    ui::TSpeedButton* B_Novo;
    ui::TSpeedButton* B_Altera;
    ui::TSpeedButton* B_Pesquisa;
    ui::TToolButton* Template_Separator2;
    ui::TSpeedButton* B_Sair;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Novo1;
    ui::TMenuItem* N1;
    ui::TMenuItem* Sair1;

    explicit ToolBandForm(db::TComponent* owner) : ui::TForm(owner)
    {
        SetName(QStringLiteral("F_Banda"));
        SetCaption(QStringLiteral("Banda"));
        SetClientWidth(400);
        SetClientHeight(200);

        // Containers come before their contents, because make() needs a finished parent: the form
        // holds Panel_ToolBar, which holds the strip, the tool bar and the line.
        Panel_ToolBar = make<ui::TPanel>("Panel_ToolBar", this);
        Panel_ToolBar->SetAlign(ui::alTop);
        Panel_ToolBar->SetHeight(37);
        Panel_ToolBar->SetBevelOuter(ui::bvNone);
        Panel_ToolBar->SetColor(ui::clWhite);

        Panel_TopToolBar = make<ui::TPanel>("Panel_TopToolBar", Panel_ToolBar);
        Panel_TopToolBar->SetAlign(ui::alTop);
        Panel_TopToolBar->SetHeight(5);
        Panel_TopToolBar->SetBevelOuter(ui::bvNone);

        ToolBar1 = make<ui::TToolBar>("ToolBar1", Panel_ToolBar);
        ToolBar1->SetHeight(30);
        ToolBar1->SetButtonWidth(70);
        ToolBar1->SetButtonHeight(26);

        Bevel_Panel = make<ui::TBevel>("Bevel_Panel", Panel_ToolBar);
        Bevel_Panel->SetAlign(ui::alBottom);
        Bevel_Panel->SetHeight(3);
        Bevel_Panel->SetShape(ui::bsBottomLine);

        Template_Separator1 = make<ui::TToolButton>("Template_Separator1", ToolBar1);
        Template_Separator1->SetWidth(5);
        B_Novo = button("B_Novo", "&Novo");
        B_Altera = button("B_Altera", "&Altera");
        B_Pesquisa = button("B_Pesquisa", "&Pesquisa");
        // One button is hidden on purpose of the layout: it sits between two visible neighbours,
        // B_Altera and the divider, so the bar has an invisible control in its middle.
        B_Pesquisa->SetVisible(false);
        Template_Separator2 = make<ui::TToolButton>("Template_Separator2", ToolBar1);
        Template_Separator2->SetStyle(ui::tbsDivider);
        Template_Separator2->SetWidth(8);
        B_Sair = button("B_Sair", "&Sair");
        B_Sair->SetHint(QStringLiteral("Fechar a janela"));
        B_Sair->SetShowHint(true);
        B_Sair->OnClick = [this](db::TComponent*) { Close(); };

        // Has to be assigned before the item() calls below, since item() adds to PopupMenu1.
        PopupMenu1 = new ui::TPopupMenu(this);
        PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
        Novo1 = item("Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
        N1 = item("N1", "-", QKeySequence());
        Sair1 = item("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
        // The menu item clicks the button instead of closing the form itself, so both ways out run
        // the same handler.
        Sair1->OnClick = [this](db::TComponent*) { B_Sair->Click(); };
        SetPopupMenu(PopupMenu1);
    }

private:
    // The form is the owner of every control made here, whatever its parent; the parent only
    // decides where the control is shown. Names are read as Latin-1, while captions go through
    // UTF-8 in the callers.
    template <class T> T* make(const char* name, ui::TWinControl* parent)
    {
        auto* control = new T(this);
        control->SetName(QString::fromLatin1(name));
        control->SetParent(parent);
        return control;
    }

    ui::TSpeedButton* button(const char* name, const char* caption)
    {
        auto* b = make<ui::TSpeedButton>(name, ToolBar1);
        b->SetCaption(QString::fromUtf8(caption));
        return b;
    }

    ui::TMenuItem* item(const char* name, const char* caption, const QKeySequence& shortCut)
    {
        auto* i = new ui::TMenuItem(this);
        i->SetName(QString::fromLatin1(name));
        i->SetCaption(QString::fromUtf8(caption));
        i->SetShortCut(shortCut);
        PopupMenu1->Add(i);
        return i;
    }
};
