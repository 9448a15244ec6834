#include "C_PesquisaGlobal5.h"

#include "ui/ComboBox.h"
#include "ui/RadioButton.h"
#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "framework/ToolBand.h"
#include "ui/Edit.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBGrid.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

QStringList Operators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

bool IsRowIdentifier(const QString& name) { return name.toUpper() == QLatin1String("ROWID"); }

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::TComponent* owner) : TWordSearchDialog(owner, Operators())
{
    SetName(QStringLiteral("F_PesquisaGlobal5"));
    SetBounds(209, 128, 540, 438);
    SetPosition(ui::poDesigned);

    band_.AddGap(this, QStringLiteral("ToolButton1"), 8, true);
    B_Localiza = band_.AddButton(this, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QString(), false);
    B_Localiza->SetEnabled(false);

    Panel1->SetHeight(54);
    ComboBox1->SetBounds(8, 14, 145, 21);
    ComboBox2->SetBounds(157, 14, 81, 21);
    Word_Search->SetBounds(242, 14, 196, 21);
    RadioMaiuscula->SetBounds(446, 1, 92, 17);
    RadioMinuscula->SetBounds(446, 18, 92, 17);
    RadioIdentico->SetBounds(446, 35, 92, 17);

    BuildCommonParts(QStringLiteral("&Localizar"), QStringLiteral("Localizar"));
    Word_Search->SetPopupMenu(PopupMenu2);
    Word_Search->OnChange = [this](db::TComponent* s) { Word_SearchChange(s); };
    Query->AfterOpen = [this](db::TDataSet* ds) { QueryAfterOpen(ds); };
    OnShow = [this](db::TComponent* s) { FormShow(s); };
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    return OpenWith(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::ColumnsListed()
{
    const QStringList names = ComboBox1->Items();
    for (int i = names.size() - 1; i >= 0; --i) {
        if (IsRowIdentifier(names.at(i))) {
            ComboBox1->Delete(i);
            return;
        }
    }
}

void TF_PesquisaGlobal5::StyleChosen(pgStyle style) { focusOnWordSearch_ = style == pgWordSearch; }

void TF_PesquisaGlobal5::FormShow(db::TComponent*)
{
    if (focusOnWordSearch_ && Word_Search->CanFocus()) {
        SetActiveControl(Word_Search);
        Word_Search->SelectAll();
    } else {
        SetActiveControl(DBGrid1);
    }
}

void TF_PesquisaGlobal5::Word_SearchChange(db::TComponent*) { B_Localiza->SetEnabled(!Word_Search->Text().isEmpty()); }

void TF_PesquisaGlobal5::QueryAfterOpen(db::TDataSet* dataSet)
{
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        if (IsRowIdentifier(dataSet->Fields(i)->FieldName()))
            dataSet->Fields(i)->SetVisible(false);
}

void TF_PesquisaGlobal5::Opened()
{
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (IsRowIdentifier(DBGrid1->Columns().Items(i)->FieldName()))
            DBGrid1->Columns().Items(i)->SetVisible(false);
}

void TF_PesquisaGlobal5::Searched()
{
    if (Query->IsEmpty())
        return;
    Query->First();
    Query->Next();
    if (Query->Eof()) {
        B_OK->Click();
        return;
    }
    Query->First();
    db::Abort();
}
