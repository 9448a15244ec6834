#include "C_PesquisaGlobal2.h"

#include "ui/ComboBox.h"
#include "ui/RadioButton.h"
#include "ui/Edit.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

QStringList Operators()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(db::TComponent* owner) : TWordSearchDialog(owner, Operators())
{
    SetName(QStringLiteral("F_PesquisaGlobal2"));
    SetClientWidth(705);
    SetClientHeight(440);
    SetPosition(ui::poScreenCenter);

    band_.AddGap(this, QStringLiteral("ToolButton1"), 8, false);
    Panel1->SetHeight(51);
    ComboBox1->SetBounds(8, 4, 145, 21);
    // The operators in bold need a little more than the other twin's list
    // to show "Contendo" whole in this machine's font.
    ComboBox2->SetBounds(157, 4, 96, 21);
    ui::TFont bold = ui::DefaultFont();
    bold.Bold = true;
    ComboBox2->SetFont(bold);
    Word_Search->SetBounds(257, 4, 196, 21);
    RadioMaiuscula->SetBounds(8, 29, 92, 17);
    RadioMinuscula->SetBounds(104, 29, 92, 17);
    RadioIdentico->SetBounds(200, 29, 80, 17);

    B_Pesquisa = new ui::TSpeedButton(this);
    B_Pesquisa->SetName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->SetParent(Panel1);
    B_Pesquisa->SetBounds(373, 27, 80, 22);
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->SetFlat(false);

    BuildCommonParts(QStringLiteral("&Pesquisar"), QStringLiteral("&Localizar"));
    Panel1->SetPopupMenu(PopupMenu2);
    OnShow = [this](db::TComponent* s) { FormShow(s); };
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return OpenWith(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::FormShow(db::TComponent*)
{
    if (Word_Search->CanFocus())
        SetActiveControl(Word_Search);
}
