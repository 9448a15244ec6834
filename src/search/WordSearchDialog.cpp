#include "WordSearchDialog.h"

#include "ColumnPosition.h"
#include "ui/ComboBox.h"
#include "ui/RadioButton.h"
#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "framework/ClauseMarkers.h"
#include "framework/ToolBand.h"
#include "ui/Edit.h"
#include "ui/MenuItem.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/WaitCursor.h"
#include "ui/data/DBGrid.h"

TWordSearchDialog::TWordSearchDialog(db::TComponent* owner, const QStringList& operators) : ui::TForm(owner)
{
    SetCaption(QStringLiteral("Pesquisa "));
    SetBorderStyle(ui::bsSingle);
    SetBorderIcons(ui::biSystemMenu);
    SetFont(ui::DefaultFont());
    Query = new db::TQuery(this);
    Query->SetName(QStringLiteral("Query"));
    Query->SetDatabaseName(suite_sql::DataBase);
    DataSource1 = new db::TDataSource(this);
    DataSource1->SetName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query);

    band_ = TToolBand::Build(this, this);
    Panel_ToolBar = band_.Panel_ToolBar;
    B_OK = band_.AddButton(this, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), false);
    B_Cancela = band_.AddButton(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), false);
    B_OK->OnClick = [this](db::TComponent* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](db::TComponent* s) { B_CancelaClick(s); };

    Panel1 = new ui::TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetBevelOuter(ui::bvNone);

    ComboBox1 = new ui::TComboBox(this);
    ComboBox1->SetName(QStringLiteral("ComboBox1"));
    ComboBox1->SetParent(Panel1);
    ComboBox2 = new ui::TComboBox(this);
    ComboBox2->SetName(QStringLiteral("ComboBox2"));
    ComboBox2->SetParent(Panel1);
    ComboBox2->SetItems(operators);
    Word_Search = new ui::TEdit(this);
    Word_Search->SetName(QStringLiteral("Word_Search"));
    Word_Search->SetParent(Panel1);

    auto radio = [this](ui::TRadioButton*& target, const QString& name, const QString& caption) {
        target = new ui::TRadioButton(this);
        target->SetName(name);
        target->SetParent(Panel1);
        target->SetCaption(caption);
    };
    radio(RadioMaiuscula, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    radio(RadioMinuscula, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    radio(RadioIdentico, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));
    RadioMaiuscula->SetChecked(true);

    DBGrid1 = new ui::TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetParent(this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetOptions(ui::TDBGridOptions(ui::dgTitles) | ui::dgIndicator | ui::dgColumnResize | ui::dgColLines |
                        ui::dgRowLines);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->OnTitleClick = [this](ui::TColumn* column) { DBGrid1TitleClick(column); };
    DBGrid1->OnDblClick = [this](db::TComponent* s) { B_OKClick(s); };

    int order = 0;
    for (ui::TWinControl* c : std::initializer_list<ui::TWinControl*>{ComboBox1, ComboBox2, Word_Search, RadioMaiuscula,
                                                                      RadioMinuscula, RadioIdentico})
        c->SetTabOrder(order++);
}

void TWordSearchDialog::BuildCommonParts(const QString& pesquisar1Caption, const QString& localizar1Caption)
{
    PopupMenu1 = new ui::TPopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Pesquisar1"), pesquisar1Caption,
                               QKeySequence(Qt::Key_F3), nullptr);
    Pesquisar1->OnClick = [this](db::TComponent* s) { Pesquisar(s); };
    N1 = AddSeparatorItem(this, PopupMenu1, QStringLiteral("N1"));
    OK1 = AddButtonItem(this, PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                        B_OK);
    Cancela1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                             QKeySequence(Qt::Key_Escape), B_Cancela);
    // On the window, its short-cuts reach the grid too.
    SetPopupMenu(PopupMenu1);

    PopupMenu2 = new ui::TPopupMenu(this);
    PopupMenu2->SetName(QStringLiteral("PopupMenu2"));
    Localizar1 = AddButtonItem(this, PopupMenu2, QStringLiteral("Localizar1"), localizar1Caption,
                               QKeySequence(Qt::Key_Return), nullptr);
    Localizar1->OnClick = [this](db::TComponent* s) { Localizar1Click(s); };
    SearchButton()->OnClick = [this](db::TComponent* s) { Pesquisar(s); };
}

QString TWordSearchDialog::Predicado(const QString& operador, const QString& valor) const
{
    return search_text::Predicado(operador, valor);
}

QVariant TWordSearchDialog::OpenWith(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                     pgStyle style, const QString& orderField)
{
    struct CloseQuery {
        db::TQuery* query;
        ~CloseQuery() { query->Close(); }
    } closeQuery{Query};
    Query->Close();
    Query->SetSQL(search_text::WordSearchLayout(sql, orderField));
    Query->Open();
    Opened();
    column_position::Check(QStringLiteral("ResultField"), resultField, Query->FieldCount());
    resultField_ = resultField;
    const bool wordSearch = style == pgWordSearch;
    SearchButton()->SetVisible(wordSearch);
    Panel1->SetVisible(wordSearch);
    Pesquisar1->SetEnabled(wordSearch);
    if (wordSearch) {
        // A default column or operator outside its list preselects nothing,
        // alike: the user picks one.
        ComboBox1->SetItems(Query->FieldNames());
        ComboBox1->SetItemIndex(defaultField - 1);
        ColumnsListed();
        ComboBox2->SetItemIndex(defaultOperator - 1);
    }
    StyleChosen(style);
    if (ShowModal() != ui::mrOk || Query->IsEmpty())
        return QVariant();
    return Query->CurrentValue(resultField_ - 1);
}

search_text::LetterCase TWordSearchDialog::ChosenCase() const
{
    if (RadioMaiuscula->Checked())
        return search_text::LetterCase::Upper;
    if (RadioMinuscula->Checked())
        return search_text::LetterCase::Lower;
    return search_text::LetterCase::Exact;
}

void TWordSearchDialog::Pesquisar(db::TComponent*)
{
    {
        ui::TWaitCursor hourglass(ui::crHourGlass);
        const QString condition =
            search_text::ConditionLine(ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(), ChosenCase());
        Query->SetSQL(search_text::WithCondition(Query->SQL(), condition));
        Query->Open();
        Opened();
    }
    Searched();
}

void TWordSearchDialog::Localizar1Click(db::TComponent* sender)
{
    Pesquisar(sender);
    FocusGrid();
}

void TWordSearchDialog::FocusGrid()
{
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

void TWordSearchDialog::DBGrid1TitleClick(ui::TColumn* column)
{
    ui::TWaitCursor hourglass(ui::crHourGlass);
    Query->SetSQL(clause_markers::SortByColumnList(Query->SQL(), column->FieldName()));
    Query->Open();
    Opened();
}

void TWordSearchDialog::B_OKClick(db::TComponent*) { SetModalResult(ui::mrOk); }

void TWordSearchDialog::B_CancelaClick(db::TComponent*) { SetModalResult(ui::mrCancel); }
