#include "C_PesquisaGlobal.h"

#include "ColumnPosition.h"
#include "ColumnSort.h"
#include "ui/RadioButton.h"
#include "SearchText.h"
#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Exceptions.h"
#include "framework/ToolBand.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/MenuItem.h"
#include "ui/MessageDlg.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/WaitCursor.h"
#include "ui/data/DBGrid.h"

#include <QHash>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

const QString WordSearchParameter = QStringLiteral("WordSearch");

// The values of a query's bound parameters, by name, so that a rewritten
// text can have them back. (A Qt container: the module exports no template
// of the standard library.)
QHash<QString, QVariant> BoundValues(const db::TQuery& query)
{
    QHash<QString, QVariant> values;
    for (int i = 0; i < query.ParamCount(); ++i)
        if (query.Params().Items(i).Bound())
            values[query.Params().Items(i).Name()] = query.Params().Items(i).Value();
    return values;
}

void GiveBack(db::TQuery& query, const QHash<QString, QVariant>& values)
{
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        if (db::TParam* param = query.Params().FindParam(value.key()))
            param->SetValue(value.value());
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(db::TComponent* owner) : ui::TForm(owner)
{
    SetName(QStringLiteral("F_PesquisaGlobal"));
    SetCaption(QStringLiteral("Pesquisa "));
    SetClientWidth(426);
    SetClientHeight(336);
    SetPosition(ui::poScreenCenter);
    SetBorderStyle(ui::bsSingle);
    SetBorderIcons(ui::biSystemMenu);
    SetFont(ui::DefaultFont());
    Query = new db::TQuery(this);
    Query->SetName(QStringLiteral("Query"));
    Query->SetDatabaseName(suite_sql::DataBase);
    DataSource1 = new db::TDataSource(this);
    DataSource1->SetName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query);
    buildToolBand();
    buildSearchPanel();
    buildGrid();
    buildMenus();
    OnShow = [this](db::TComponent* s) { FormShow(s); };
}

void TF_PesquisaGlobal::buildToolBand()
{
    const TToolBand band = TToolBand::Build(this, this);
    Panel_ToolBar = band.Panel_ToolBar;
    B_OK = band.AddButton(this, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), false);
    B_Cancela = band.AddButton(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), false);
    band.AddGap(this, QStringLiteral("ToolButton1"), 8, false);
    B_OK->OnClick = [this](db::TComponent* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](db::TComponent* s) { B_CancelaClick(s); };
}

void TF_PesquisaGlobal::buildSearchPanel()
{
    Panel1 = new ui::TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(62);
    Panel1->SetBevelOuter(ui::bvNone);

    Label1 = new ui::TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetParent(Panel1);
    Label1->SetBounds(8, 8, 100, 13);
    Label1->SetCaption(QStringLiteral("Modo de Pesquisa:"));

    auto radio = [this](ui::TRadioButton*& target, const QString& name, const QString& caption, int left, int width) {
        target = new ui::TRadioButton(this);
        target->SetName(name);
        target->SetParent(Panel1);
        target->SetBounds(left, 6, width, 17);
        target->SetCaption(caption);
    };
    radio(RadioButton1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"), 118, 80);
    radio(RadioButton2, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"), 202, 95);
    radio(RadioButton3, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"), 302, 110);
    RadioButton1->SetChecked(true);

    Word_Search = new ui::TEdit(this);
    Word_Search->SetName(QStringLiteral("Word_Search"));
    Word_Search->SetParent(Panel1);
    Word_Search->SetBounds(8, 32, 318, 21);

    B_Pesquisa = new ui::TSpeedButton(this);
    B_Pesquisa->SetName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->SetParent(Panel1);
    B_Pesquisa->SetBounds(334, 30, 84, 25);
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->SetFlat(false);
    B_Pesquisa->OnClick = [this](db::TComponent* s) { B_PesquisaClick(s); };

    int order = 0;
    for (ui::TWinControl* c :
         std::initializer_list<ui::TWinControl*>{RadioButton1, RadioButton2, RadioButton3, Word_Search})
        c->SetTabOrder(order++);
}

void TF_PesquisaGlobal::buildGrid()
{
    DBGrid1 = new ui::TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetParent(this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetOptions(ui::TDBGridOptions(ui::dgTitles) | ui::dgIndicator | ui::dgColumnResize | ui::dgColLines |
                        ui::dgRowLines);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->OnTitleClick = [](ui::TColumn* column) { OrdenaPorColuna(column); };
    DBGrid1->OnDblClick = [this](db::TComponent* s) { B_OKClick(s); };
}

void TF_PesquisaGlobal::buildMenus()
{
    PopupMenu1 = new ui::TPopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"),
                               QKeySequence(Qt::Key_F3), B_Pesquisa);
    N1 = AddSeparatorItem(this, PopupMenu1, QStringLiteral("N1"));
    OK1 = AddButtonItem(this, PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                        B_OK);
    Cancela1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                             QKeySequence(Qt::Key_Escape), B_Cancela);
    DBGrid1->SetPopupMenu(PopupMenu1);

    PopupMenu2 = new ui::TPopupMenu(this);
    PopupMenu2->SetName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = AddButtonItem(this, PopupMenu2, QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"),
                               QKeySequence(Qt::Key_Return), nullptr);
    Pesquisar2->OnClick = [this](db::TComponent* s) { Pesquisar2Click(s); };
    Panel1->SetPopupMenu(PopupMenu2);
}

// ------------------------------------------------------------------ use

QVariant TF_PesquisaGlobal::Open()
{
    struct CloseQuery {
        db::TQuery* query;
        ~CloseQuery() { query->Close(); }
    } closeQuery{Query};
    if (ShowModal() != ui::mrOk)
        return QVariant();
    column_position::Check(QStringLiteral("ResultField"), ResultField, Query->FieldCount());
    keepConfirmedRow();
    return Results.at(ResultField - 1);
}

void TF_PesquisaGlobal::keepConfirmedRow()
{
    const bool noRow = Query->IsEmpty();
    Results.resize(Query->FieldCount());
    for (int i = 0; i < Query->FieldCount(); ++i)
        Results[i] = noRow ? QVariant() : Query->CurrentValue(i);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    column_position::Check(QStringLiteral("GetResults"), index, static_cast<int>(Results.size()));
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::FormShow(db::TComponent*)
{
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->SetText(QString());
    Panel1->SetVisible(WordSearch);
    if (WordSearch) {
        SetActiveControl(Word_Search);
        setPatternParameter();
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::setPatternParameter()
{
    search_text::MatchMode mode = search_text::MatchMode::Contains;
    if (RadioButton2->Checked())
        mode = search_text::MatchMode::StartsWith;
    else if (RadioButton3->Checked())
        mode = search_text::MatchMode::EndsWith;
    Query->ParamByName(WordSearchParameter).SetAsString(search_text::LikePattern(mode, Word_Search->Text()));
}

void TF_PesquisaGlobal::B_PesquisaClick(db::TComponent*)
{
    setPatternParameter();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar2Click(db::TComponent* sender)
{
    B_PesquisaClick(sender);
    DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::B_OKClick(db::TComponent*) { SetModalResult(ui::mrOk); }

void TF_PesquisaGlobal::B_CancelaClick(db::TComponent*) { SetModalResult(ui::mrCancel); }

void TF_PesquisaGlobal::OrdenaPorColuna(ui::TColumn* column)
{
    ui::TWaitCursor hourglass(ui::crHourGlass);
    db::TDataSource* source = column ? column->Grid()->DataSource() : nullptr;
    auto* query = source ? dynamic_cast<db::TQuery*>(source->DataSet()) : nullptr;
    if (!query)
        return;
    const QStringList previous = query->SQL();
    const QHash<QString, QVariant> values = BoundValues(*query);
    const QString statement = column_sort::StatementText(previous);
    query->SetSQL(QStringList{column_sort::SortedText(statement, column->FieldName())});
    GiveBack(*query, values);
    try {
        query->Close();
        query->Open();
    } catch (const db::EAbort&) {
        throw;
    } catch (const std::exception&) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::mtError, ui::TMsgDlgButtons(ui::mbOK));
        query->SetSQL(previous);
        GiveBack(*query, values);
        query->Close();
        query->Open();
        db::Abort();
    }
}
