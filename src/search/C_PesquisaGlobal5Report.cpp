#include "C_PesquisaGlobal5Report.h"

#include "ui/CheckBox.h"
#include "ColumnPosition.h"
#include "ui/ComboBox.h"
#include "ui/RadioButton.h"
#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Exceptions.h"
#include "framework/ToolBand.h"
#include "ui/Application.h"
#include "ui/Edit.h"
#include "ui/MenuItem.h"
#include "ui/MessageDlg.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/WaitCursor.h"
#include "ui/data/CxGrid.h"
#include "ui/data/CxGridTableView.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

constexpr int DesignedValueColumns = 9;
const QString MarkColumn = QStringLiteral("SEL");

QStringList Operators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(db::TComponent* owner) : ui::TForm(owner)
{
    SetName(QStringLiteral("F_PesquisaGlobal5Report"));
    SetCaption(QStringLiteral("Pesquisa "));
    SetBounds(209, 128, 526, 380);
    SetPosition(ui::poDesigned);
    SetBorderStyle(ui::bsSingle);
    SetBorderIcons(ui::biSystemMenu);
    SetFont(ui::DefaultFont());

    Query = new db::TQuery(this);
    Query->SetName(QStringLiteral("Query"));
    Query->SetDatabaseName(suite_sql::DataBase);
    // Marks stay with the fetched rows: the update object has nothing to
    // run, and reopening the query forgets them.
    UPD_Query = new db::TUpdateSQL(this);
    UPD_Query->SetName(QStringLiteral("UPD_Query"));
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(UPD_Query);
    DataSource1 = new db::TDataSource(this);
    DataSource1->SetName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query);

    buildToolBand();
    buildSearchPanel();
    buildSelectionBar();
    buildGrid();
    buildMenus();
    OnShow = [this](db::TComponent* s) { FormShow(s); };
    OnClose = [this](db::TComponent* s, ui::TCloseAction& a) { FormClose(s, a); };
    InicializaParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    // The view asks for row styles while it lives; nothing is left to ask.
    cxGrid1DBTableView1->OnGetContentStyle = nullptr;
}

void TF_PesquisaGlobal5Report::buildToolBand()
{
    const TToolBand band = TToolBand::Build(this, this);
    Panel_ToolBar = band.Panel_ToolBar;
    B_OK = band.AddButton(this, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), false);
    B_Cancela = band.AddButton(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), false);
    band.AddGap(this, QStringLiteral("ToolButton1"), 8, true);
    B_Localiza = band.AddButton(this, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QString(), false);
    B_Localiza->SetEnabled(false);
    B_OK->OnClick = [this](db::TComponent* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](db::TComponent* s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](db::TComponent* s) { B_LocalizaClick(s); };
}

void TF_PesquisaGlobal5Report::buildSearchPanel()
{
    Panel1 = new ui::TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(57);
    Panel1->SetBevelOuter(ui::bvNone);

    ComboBox1 = new ui::TComboBox(this);
    ComboBox1->SetName(QStringLiteral("ComboBox1"));
    ComboBox1->SetParent(Panel1);
    ComboBox1->SetBounds(8, 5, 145, 21);
    ComboBox2 = new ui::TComboBox(this);
    ComboBox2->SetName(QStringLiteral("ComboBox2"));
    ComboBox2->SetParent(Panel1);
    ComboBox2->SetBounds(157, 5, 81, 21);
    ComboBox2->SetItems(Operators());
    Word_Search = new ui::TEdit(this);
    Word_Search->SetName(QStringLiteral("Word_Search"));
    Word_Search->SetParent(Panel1);
    Word_Search->SetBounds(242, 5, 196, 21);
    Word_Search->OnChange = [this](db::TComponent* s) { Word_SearchChange(s); };

    pnlAtivo = new ui::TPanel(this);
    pnlAtivo->SetName(QStringLiteral("pnlAtivo"));
    pnlAtivo->SetParent(Panel1);
    pnlAtivo->SetBounds(8, 31, 230, 21);
    pnlAtivo->SetBevelOuter(ui::bvNone);
    auto check = [this](ui::TCheckBox*& target, const QString& name, const QString& caption, int left) {
        target = new ui::TCheckBox(this);
        target->SetName(name);
        target->SetParent(pnlAtivo);
        target->SetBounds(left, 2, 80, 17);
        target->SetCaption(caption);
        target->OnClick = [this](db::TComponent*) { search(true); };
    };
    check(chkAtivos, QStringLiteral("chkAtivos"), QStringLiteral("Ativos"), 0);
    check(chkInativos, QStringLiteral("chkInativos"), QStringLiteral("Inativos"), 84);
    chkAtivos->SetChecked(true);

    pnlCase = new ui::TPanel(this);
    pnlCase->SetName(QStringLiteral("pnlCase"));
    pnlCase->SetParent(Panel1);
    pnlCase->SetAlign(ui::alRight);
    pnlCase->SetWidth(87);
    pnlCase->SetBevelOuter(ui::bvNone);
    auto radio = [this](ui::TRadioButton*& target, const QString& name, const QString& caption, int top) {
        target = new ui::TRadioButton(this);
        target->SetName(name);
        target->SetParent(pnlCase);
        target->SetBounds(2, top, 84, 17);
        target->SetCaption(caption);
    };
    radio(RadioMaiuscula, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"), 2);
    radio(RadioMinuscula, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"), 20);
    radio(RadioIdentico, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), 38);
    RadioMaiuscula->SetChecked(true);

    int order = 0;
    for (ui::TWinControl* c :
         std::initializer_list<ui::TWinControl*>{ComboBox1, ComboBox2, Word_Search, pnlAtivo, pnlCase})
        c->SetTabOrder(order++);
}

void TF_PesquisaGlobal5Report::buildSelectionBar()
{
    pnlMultiplasSelecao = new ui::TPanel(this);
    pnlMultiplasSelecao->SetName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->SetParent(this);
    pnlMultiplasSelecao->SetAlign(ui::alBottom);
    pnlMultiplasSelecao->SetHeight(25);
    pnlMultiplasSelecao->SetBevelOuter(ui::bvNone);
    // Picture buttons: the picture is a symbol, the tooltip says what it does.
    auto button = [this](ui::TSpeedButton*& target, const QString& name, const QString& symbol, const QString& hint,
                         int left, Mark mark) {
        target = new ui::TSpeedButton(this);
        target->SetName(name);
        target->SetParent(pnlMultiplasSelecao);
        target->SetBounds(left, 0, 28, 27);
        target->SetCaption(symbol);
        target->SetHint(hint);
        target->SetShowHint(true);
        target->SetFlat(true);
        target->OnClick = [this, mark](db::TComponent*) { markRows(mark); };
    };
    button(b_SelecionarTodos, QStringLiteral("b_SelecionarTodos"), QStringLiteral("☑"),
           QStringLiteral("Selecionar Todos"), 2, Mark::All);
    button(b_DesmarcarTodos, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("☐"), QStringLiteral("Desmarcar Todos"),
           32, Mark::None);
    button(b_InverterSelecao, QStringLiteral("b_InverterSelecao"), QStringLiteral("⇄"),
           QStringLiteral("Inverter Seleção"), 62, Mark::Invert);
}

void TF_PesquisaGlobal5Report::buildGrid()
{
    cxGrid1 = new ui::TcxGrid(this);
    cxGrid1->SetName(QStringLiteral("cxGrid1"));
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1Level1 = cxGrid1->AddLevel();
    cxGrid1Level1->SetName(QStringLiteral("cxGrid1Level1"));
    cxGrid1DBTableView1 = new ui::TcxGridDBTableView(this);
    cxGrid1DBTableView1->SetName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
    cxGrid1DBTableView1->DataController().SetDataSource(DataSource1);
    cxGrid1DBTableView1->OptionsView().SetGroupByBox(false);
    cxGrid1DBTableView1->OptionsView().SetIndicator(true);
    cxGrid1DBTableView1->OptionsData().SetInserting(false);
    cxGrid1DBTableView1->OptionsData().SetDeleting(false);

    grdColunSelecionado = cxGrid1DBTableView1->CreateColumn();
    grdColunSelecionado->SetName(QStringLiteral("grdColunSelecionado"));
    grdColunSelecionado->SetCheckBoxProperties(QStringLiteral("1"), QStringLiteral("0"));
    grdColunSelecionado->SetWidth(41);
    growValueColumns(DesignedValueColumns);
    ValueColumns.front()->SetMinWidth(50);
    grdAtivo = cxGrid1DBTableView1->CreateColumn();
    grdAtivo->SetName(QStringLiteral("grdAtivo"));
    grdAtivo->SetVisible(false);
    grdAtivo->Options().SetEditing(false);

    styleSelecionado = new ui::TcxStyle(this);
    styleSelecionado->SetName(QStringLiteral("styleSelecionado"));
    styleSelecionado->SetColor(QColor(10, 36, 106));
    styleSelecionado->SetTextColor(Qt::white);
    styleAtivo = new ui::TcxStyle(this);
    styleAtivo->SetName(QStringLiteral("styleAtivo"));
    styleAtivo->SetTextColor(Qt::black);
    styleInativo = new ui::TcxStyle(this);
    styleInativo->SetName(QStringLiteral("styleInativo"));
    styleInativo->SetTextColor(Qt::red);
    cxGrid1DBTableView1->Styles().SetStyle(ui::TcxGridStyle::Selection, styleSelecionado);
    cxGrid1DBTableView1->Styles().SetStyle(ui::TcxGridStyle::Inactive, styleSelecionado);
    cxGrid1DBTableView1->OnGetContentStyle = [this](ui::TcxGridDBTableView*, int row, ui::TcxGridDBColumn*) {
        return rowStyle(row);
    };
    cxGrid1DBTableView1->OnDblClick = [this](db::TComponent* s) { cxGrid1DBTableView1DblClick(s); };
}

void TF_PesquisaGlobal5Report::growValueColumns(int count)
{
    while (static_cast<int>(ValueColumns.size()) < count) {
        ui::TcxGridDBColumn* column = cxGrid1DBTableView1->CreateColumn();
        column->SetName(QStringLiteral("cxGrid1DBTableView1Column%1").arg(ValueColumns.size() + 2));
        column->Options().SetEditing(false);
        column->SetIndex(static_cast<int>(ValueColumns.size()) + 1);
        ValueColumns.push_back(column);
    }
}

ui::TcxGridDBColumn* TF_PesquisaGlobal5Report::gridColumn(int index) const
{
    return index == 0 ? grdColunSelecionado : ValueColumns.at(static_cast<size_t>(index - 1));
}

void TF_PesquisaGlobal5Report::buildMenus()
{
    PopupMenu1 = new ui::TPopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"),
                               QKeySequence(Qt::Key_F3), nullptr);
    Pesquisar1->OnClick = [this](db::TComponent*) { search(true); };
    N1 = AddSeparatorItem(this, PopupMenu1, QStringLiteral("N1"));
    OK1 = AddButtonItem(this, PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                        B_OK);
    Cancela1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                             QKeySequence(Qt::Key_Escape), B_Cancela);
    SetPopupMenu(PopupMenu1);

    PopupMenu2 = new ui::TPopupMenu(this);
    PopupMenu2->SetName(QStringLiteral("PopupMenu2"));
    Localizar1 = AddButtonItem(this, PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                               QKeySequence(Qt::Key_Return), nullptr);
    Localizar1->OnClick = [this](db::TComponent* s) { Localizar1Click(s); };
    Word_Search->SetPopupMenu(PopupMenu2);
}

// ------------------------------------------------------------------ use

void TF_PesquisaGlobal5Report::InicializaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

QString TF_PesquisaGlobal5Report::Predicado(const QString& operador, const QString& valor) const
{
    return search_text::Predicado(operador, valor);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> answer;
    try {
        openSteps(answer);
    } catch (...) {
        // Callers of this dialog expect no message from it: whatever failed,
        // they get what was made so far.
        InicializaParametros();
        try {
            Query->Close();
        } catch (...) {
        }
    }
    return answer;
}

void TF_PesquisaGlobal5Report::openSteps(std::optional<QStringList>& answer)
{
    struct CloseQuery {
        db::TQuery* query;
        ~CloseQuery() { query->Close(); }
    } closeQuery{Query};
    multiple_ = parametrosPesquisa.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->SetVisible(multiple_);
    grdColunSelecionado->SetVisible(multiple_);
    if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
        parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
        parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    pnlAtivo->SetVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());
    grdAtivo->DataBinding().SetFieldName(parametrosPesquisa.nomeCampoAtivo);
    MontaConsulta();
    B_Localiza->SetVisible(true);
    Panel1->SetVisible(true);
    Pesquisar1->SetEnabled(true);
    bindColumns();
    if (!positionsAreValid()) {
        InicializaParametros();
        return;
    }
    ComboBox1->SetItemIndex(parametrosPesquisa.DefaultField.toInt() - 1);
    ComboBox2->SetItemIndex(parametrosPesquisa.DefaultOperator.toInt() - 1);
    if (ShowModal() != ui::mrOk)
        return;
    if (multiple_)
        Query->First();
    answer = QStringList();
    if (multiple_) {
        postMarks();
        if (Query->RecordCount() == 1) {
            answer->append(keyOfCurrentRow());
        } else {
            for (Query->First(); !Query->Eof(); Query->Next())
                if (Query->Fields(0)->AsString() == QLatin1String("1"))
                    answer->append(keyOfCurrentRow());
        }
    } else {
        answer->append(keyOfCurrentRow());
    }
    InicializaParametros();
}

// Binds the grid's columns to the statement's by position and lists the
// searchable ones.
void TF_PesquisaGlobal5Report::bindColumns()
{
    const int fields = Query->FieldCount();
    growValueColumns(multiple_ ? fields - 1 : fields);
    for (ui::TcxGridDBColumn* column : ValueColumns)
        column->DataBinding().SetFieldName(QString());
    grdColunSelecionado->DataBinding().SetFieldName(QString());
    QStringList names = Query->FieldNames();
    activityIndex_ = -1;
    int markIndex = -1;
    for (int i = 0; i < fields; ++i) {
        const QString upper = names.at(i).toUpper();
        if (upper == parametrosPesquisa.nomeCampoAtivo)
            activityIndex_ = i;
        if (multiple_) {
            if (upper == MarkColumn)
                markIndex = i;
            gridColumn(i)->DataBinding().SetFieldName(names.at(i));
        } else {
            gridColumn(i + 1)->DataBinding().SetFieldName(names.at(i));
        }
    }
    if (activityIndex_ >= 0)
        names.removeAt(activityIndex_);
    const int n = names.size();
    const int lastShown = multiple_ ? n - 1 : n;
    for (int i = 1; i <= static_cast<int>(ValueColumns.size()); ++i)
        gridColumn(i)->SetVisible(i <= lastShown);
    if (multiple_)
        grdColunSelecionado->SetCaption(QStringLiteral(" "));
    if (n > 3) {
        cxGrid1DBTableView1->OptionsView().SetColumnAutoWidth(false);
        cxGrid1DBTableView1->ApplyBestFit();
    } else {
        cxGrid1DBTableView1->OptionsView().SetColumnAutoWidth(true);
    }
    if (markIndex >= 0)
        names.removeAt(markIndex > activityIndex_ && activityIndex_ >= 0 ? markIndex - 1 : markIndex);
    ComboBox1->SetItems(names);
}

bool TF_PesquisaGlobal5Report::positionsAreValid()
{
    try {
        const int callerColumns = multiple_ ? Query->FieldCount() - 1 : Query->FieldCount();
        column_position::Check(QStringLiteral("ResultField"), parametrosPesquisa.ResultField.toInt(), callerColumns);
        column_position::Check(QStringLiteral("DefaultField"), parametrosPesquisa.DefaultField.toInt(),
                               ComboBox1->Items().size());
        return true;
    } catch (const db::Exception& e) {
        // A caller's mistake, not a user's: it must be seen, so it goes to
        // the error window even though this dialog otherwise stays silent.
        ui::Application()->HandleException(this, e);
        return false;
    }
}

QString TF_PesquisaGlobal5Report::keyOfCurrentRow() const
{
    if (Query->IsEmpty())
        return QString();
    const int index = parametrosPesquisa.ResultField.toInt() - (multiple_ ? 0 : 1);
    db::TField* field = Query->Fields(index);
    return field->IsNull() ? QString() : field->AsString();
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    Query->Close();
    Query->SetSQL(search_text::MultiSelectLayout(parametrosPesquisa.Sql));
    Query->Open();
}

search_text::LetterCase TF_PesquisaGlobal5Report::chosenCase() const
{
    if (RadioMaiuscula->Checked())
        return search_text::LetterCase::Upper;
    if (RadioMinuscula->Checked())
        return search_text::LetterCase::Lower;
    return search_text::LetterCase::Exact;
}

void TF_PesquisaGlobal5Report::search(bool mayConfirm)
{
    const bool activityShown = pnlAtivo->Visible();
    if (activityShown && !chkAtivos->Checked() && !chkInativos->Checked()) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), ui::mtInformation,
                       ui::TMsgDlgButtons(ui::mbOK));
        return;
    }
    {
        ui::TWaitCursor hourglass(ui::crHourGlass);
        // Every search starts from the caller's statement laid out afresh;
        // replacing the text closes the query, which forgets the marks. The
        // unfiltered statement is not opened on the way: nobody would see it.
        Query->Close();
        const QString condition =
            search_text::ConditionLine(ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(), chosenCase());
        QStringList lines =
            search_text::WithCondition(search_text::MultiSelectLayout(parametrosPesquisa.Sql), condition);
        if (activityShown) {
            const QString& column = parametrosPesquisa.nomeCampoAtivo;
            if (chkAtivos->Checked() && !chkInativos->Checked())
                lines << QStringLiteral(" AND ") + column + QStringLiteral(" = 1 ");
            else if (chkInativos->Checked() && !chkAtivos->Checked())
                lines << QStringLiteral(" AND ") + column + QStringLiteral(" = 0 ");
            else
                lines << QString();
        }
        Query->SetSQL(lines);
        Query->Open();
    }
    if (!mayConfirm || Query->IsEmpty())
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

void TF_PesquisaGlobal5Report::FormShow(db::TComponent*)
{
    SetActiveControl(Word_Search);
    Word_Search->SelectAll();
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    search(false);
}

void TF_PesquisaGlobal5Report::FormClose(db::TComponent*, ui::TCloseAction&)
{
    if (ModalResult() != ui::mrOk)
        InicializaParametros();
}

void TF_PesquisaGlobal5Report::B_OKClick(db::TComponent*) { SetModalResult(ui::mrOk); }

void TF_PesquisaGlobal5Report::B_CancelaClick(db::TComponent*) { SetModalResult(ui::mrCancel); }

void TF_PesquisaGlobal5Report::B_LocalizaClick(db::TComponent*) { search(true); }

void TF_PesquisaGlobal5Report::Localizar1Click(db::TComponent*)
{
    search(true);
    if (cxGrid1DBTableView1->CanFocus())
        cxGrid1DBTableView1->SetFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(db::TComponent*)
{
    B_Localiza->SetEnabled(!Word_Search->Text().isEmpty());
}

void TF_PesquisaGlobal5Report::postMarks()
{
    if (Query->State() == db::TDataSetState::dsEdit)
        Query->Post();
}

void TF_PesquisaGlobal5Report::markRows(Mark mark)
{
    if (!Query->Active() || Query->IsEmpty())
        return;
    postMarks();
    const db::TBookmark current = Query->GetBookmark();
    db::TField* sel = Query->Fields(0);
    Query->DisableControls();
    struct Enable {
        db::TQuery* query;
        ~Enable() { query->EnableControls(); }
    } enable{Query};
    for (Query->First(); !Query->Eof(); Query->Next()) {
        const bool marked = sel->AsString() == QLatin1String("1");
        const bool mark1 = mark == Mark::All || (mark == Mark::Invert && !marked);
        Query->Edit();
        sel->SetAsInteger(mark1 ? 1 : 0);
        Query->Post();
    }
    Query->GotoBookmark(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(db::TComponent*) { markRows(Mark::All); }

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(db::TComponent*) { markRows(Mark::None); }

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(db::TComponent*) { markRows(Mark::Invert); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(db::TComponent*)
{
    if (!Query->Active() || Query->IsEmpty())
        return;
    if (multiple_) {
        if (Query->State() != db::TDataSetState::dsEdit)
            Query->Edit();
        Query->Fields(0)->SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

ui::TcxStyle* TF_PesquisaGlobal5Report::rowStyle(int recordIndex) const
{
    if (activityIndex_ < 0 || !Query->Active() || recordIndex < 0 || recordIndex >= Query->FetchedCount())
        return pnlAtivo->Visible() ? styleInativo : styleAtivo;
    if (Query->ValueAt(recordIndex, activityIndex_).toString() == QLatin1String("1"))
        return styleAtivo;
    return pnlAtivo->Visible() ? styleInativo : styleAtivo;
}
