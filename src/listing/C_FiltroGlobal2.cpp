#include "C_FiltroGlobal2.h"

#include "CriteriaQuery.h"
#include "FilterCriteria.h"
#include "data/SuiteObjects.h"
#include "db/DataSource.h"
#include "db/Exceptions.h"
#include "framework/ToolBand.h"
#include "ui/Label.h"
#include "ui/MessageDlg.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBComboBox.h"
#include "ui/data/DBCtrlGrid.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBNavigator.h"

namespace {

ui::TFont rowFont()
{
    ui::TFont font = ui::ToolButtonFont();
    return font; // bold navy, as the tool band's captions
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(db::TComponent* owner) : ui::TForm(owner)
{
    SetName(QStringLiteral("F_FiltroGlobal2"));
    SetCaption(QStringLiteral("Filtro"));
    SetClientWidth(602);
    SetClientHeight(309);
    SetPosition(ui::poScreenCenter);
    SetBorderStyle(ui::bsSingle);
    SetBorderIcons(ui::biSystemMenu);
    SetFont(ui::DefaultFont());
    buildData();
    buildToolBand();
    buildCriteriaPanel();
}

void TF_FiltroGlobal2::buildData()
{
    const TCriteriaQuery criteria =
        TCriteriaQuery::Create(this, QStringLiteral("Q_Criterio"), QStringLiteral("Upd_Criterio"), suite_sql::DataBase);
    Q_Criterio = criteria.Query;
    Upd_Criterio = criteria.Update;
    Q_Criterio->AfterInsert = [this](db::TDataSet* ds) { Q_CriterioAfterInsert(ds); };
    DS_Criterio = new db::TDataSource(this);
    DS_Criterio->SetName(QStringLiteral("DS_Criterio"));
    DS_Criterio->SetDataSet(Q_Criterio);
    QryTeste = new db::TQuery(this);
    QryTeste->SetName(QStringLiteral("QryTeste"));
    QryTeste->SetDatabaseName(suite_sql::DataBase);
}

void TF_FiltroGlobal2::buildToolBand()
{
    const TToolBand band = TToolBand::Build(this, this, 76, 25);
    Panel_ToolBar = band.Panel_ToolBar;
    Panel_TopToolBar = band.Panel_TopToolBar;
    ToolBar1 = band.ToolBar1;
    Bevel_Panel = band.Bevel_Panel;
    B_OK = band.AddButton(this, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), false, 76, 25);
    B_Cancela = band.AddButton(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), false, 76, 25);
    B_OK->OnClick = [this](db::TComponent* s) { B_OK1Click(s); };
    B_Cancela->OnClick = [this](db::TComponent* s) { B_Cancela1Click(s); };
    PopupMenu1 = new ui::TPopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Cancela1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                             QKeySequence(Qt::Key_Escape), B_Cancela);
    SetPopupMenu(PopupMenu1);
}

void TF_FiltroGlobal2::buildCriteriaPanel()
{
    Panel1 = new ui::TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->SetAlign(ui::alClient);
    Panel1->SetBevelOuter(ui::bvLowered);

    Panel2 = new ui::TPanel(this);
    Panel2->SetName(QStringLiteral("Panel2"));
    Panel2->SetParent(Panel1);
    Panel2->SetAlign(ui::alTop);
    Panel2->SetHeight(35);
    Panel2->SetBevelOuter(ui::bvNone);
    auto label = [this](ui::TLabel*& target, const QString& name, const QString& caption, int left, int top) {
        target = new ui::TLabel(this);
        target->SetName(name);
        target->SetParent(Panel2);
        target->SetLeft(left);
        target->SetTop(top);
        target->SetCaption(caption);
    };
    label(Label5, QStringLiteral("Label5"), QStringLiteral("Critério de Seleção"), 5, 1);
    ui::TFont title = ui::DefaultFont();
    title.Bold = true;
    title.PixelSize = 13;
    Label5->SetFont(title);
    Label5->SetAutoSize(true); // fitted again to its bold, larger caption
    label(Label1, QStringLiteral("Label1"), QStringLiteral("Campo"), 53, 19);
    label(Label2, QStringLiteral("Label2"), QStringLiteral("Operador"), 246, 19);
    label(Label3, QStringLiteral("Label3"), QStringLiteral("Valor"), 351, 19);

    DBNavigator1 = new ui::TDBNavigator(this);
    DBNavigator1->SetName(QStringLiteral("DBNavigator1"));
    DBNavigator1->SetParent(Panel2);
    DBNavigator1->SetBounds(543, 14, 40, 19);
    DBNavigator1->SetFlat(true);
    DBNavigator1->SetVisibleButtons(ui::TButtonSet(ui::nbInsert) | ui::nbDelete);
    DBNavigator1->SetConfirmDelete(false);
    DBNavigator1->SetDataSource(DS_Criterio);

    DBCtrlGrid1 = new ui::TDBCtrlGrid(this);
    DBCtrlGrid1->SetName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->SetParent(Panel1);
    DBCtrlGrid1->SetAlign(ui::alClient);
    DBCtrlGrid1->SetPanelWidth(583);
    DBCtrlGrid1->SetPanelHeight(29);
    DBCtrlGrid1->SetRowCount(8);
    DBCtrlGrid1->SetDataSource(DS_Criterio);

    auto combo = [this](ui::TDBComboBox*& target, const QString& name, const QString& field, int left, int width) {
        target = new ui::TDBComboBox(this);
        target->SetName(name);
        target->SetParent(DBCtrlGrid1);
        target->SetBounds(left, 3, width, 21);
        target->SetStyle(ui::csDropDownList);
        target->SetCursor(ui::crHandPoint);
        target->SetFont(rowFont());
        target->SetDataSource(DS_Criterio);
        target->SetDataField(field);
    };
    auto edit = [this](ui::TDBEdit*& target, const QString& name, const QString& field, int left) {
        target = new ui::TDBEdit(this);
        target->SetName(name);
        target->SetParent(DBCtrlGrid1);
        target->SetBounds(left, 3, 114, 21);
        target->SetFont(rowFont());
        target->SetDataSource(DS_Criterio);
        target->SetDataField(field);
    };
    combo(DBComboBox3, QStringLiteral("DBComboBox3"), QStringLiteral("CONECTOR"), 4, 48);
    DBComboBox3->SetItems(filter_criteria::ConnectorWords());
    combo(DBComboBox1, QStringLiteral("DBComboBox1"), QStringLiteral("CAMPO"), 52, 192);
    combo(DBComboBox2, QStringLiteral("DBComboBox2"), QStringLiteral("OPERADOR"), 244, 105);
    DBComboBox2->SetSorted(true);
    DBComboBox2->SetItems(filter_criteria::OperatorWords());
    DBComboBox2->OnChange = [this](db::TComponent* s) { DBComboBox2Change(s); };
    edit(DBEdit1, QStringLiteral("DBEdit1"), QStringLiteral("VALOR1"), 350);
    DBEdit1->SetCursor(ui::crIBeam);
    DBEdit1->OnClick = [this](db::TComponent* s) { DBEdit1Click(s); };
    edit(DBEdit2, QStringLiteral("DBEdit2"), QStringLiteral("VALOR2"), 466);
    DBEdit2->SetCursor(ui::crNo);
    DBEdit2->OnClick = [this](db::TComponent* s) { DBEdit2Click(s); };
    DBEdit2->OnDblClick = [this](db::TComponent* s) { DBEdit2Click(s); };
    DBEdit2->OnEnter = [this](db::TComponent* s) { DBEdit2Click(s); };

    int order = 0;
    for (ui::TWinControl* c :
         std::initializer_list<ui::TWinControl*>{DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2})
        c->SetTabOrder(order++);
}

// ------------------------------------------------------------------ row aids

QString TF_FiltroGlobal2::currentOperator() const
{
    if (!Q_Criterio->Active() || Q_Criterio->IsEmpty())
        return QString();
    return Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed();
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::TDataSet* ds)
{
    filter_criteria::Criterion row;
    row.Campo = ds->FieldByName(QStringLiteral("CAMPO"))->AsString().trimmed();
    filter_criteria::FillNewRow(row, CampoDefault);
    ds->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(row.Conector);
    ds->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(row.Operador);
    ds->FieldByName(QStringLiteral("CAMPO"))->SetAsString(row.Campo);
}

void TF_FiltroGlobal2::DBComboBox2Change(db::TComponent*)
{
    if (Q_Criterio->State() == db::TDataSetState::dsBrowse)
        Q_Criterio->Edit();
    filter_criteria::Criterion row;
    row.Operador = DBComboBox2->Text().trimmed();
    row.Valor1 = Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString();
    row.Valor2 = Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->AsString();
    filter_criteria::ClearUnusedValues(row);
    Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->SetAsString(row.Valor1);
    Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->SetAsString(row.Valor2);
}

void TF_FiltroGlobal2::DBEdit1Click(db::TComponent*)
{
    const bool editable = filter_criteria::FirstValueEditable(currentOperator());
    DBEdit1->SetReadOnly(!editable);
    DBEdit1->SetCursor(editable ? ui::crIBeam : ui::crNo);
}

void TF_FiltroGlobal2::DBEdit2Click(db::TComponent*)
{
    const bool editable = filter_criteria::SecondValueEditable(currentOperator());
    DBEdit2->SetReadOnly(!editable);
    DBEdit2->SetCursor(editable ? ui::crIBeam : ui::crNo);
}

void TF_FiltroGlobal2::B_OK1Click(db::TComponent*) { SetModalResult(ui::mrOk); }
void TF_FiltroGlobal2::B_Cancela1Click(db::TComponent*) { SetModalResult(ui::mrCancel); }

// ------------------------------------------------------------------ the filter

bool TF_FiltroGlobal2::TestaCriterio(db::TQuery* trial)
{
    for (int i = 0; i < trial->ParamCount() && i < ParametersValues.size(); ++i)
        trial->Params().Items(i).SetValue(ParametersValues.at(i));
    try {
        trial->Open();
    } catch (const std::exception&) {
        // The database refused the text: the caller says so in the user's terms.
    }
    const bool opened = trial->Active();
    trial->Close();
    return opened;
}

void TF_FiltroGlobal2::Filtro(db::TQuery*& MTable)
{
    DBComboBox1->SetItems(MTable->FieldNames());
    CampoDefault = MTable->FieldCount() > 0 ? MTable->Fields(0)->FieldName() : QString();
    ParametersValues.clear();
    for (int i = 0; i < MTable->ParamCount(); ++i)
        ParametersValues << MTable->Params().Items(i).Value();
    struct ClearSaved {
        QVector<QVariant>& values;
        ~ClearSaved() { values.clear(); }
    } clearSaved{ParametersValues};
    const QStringList working = MTable->SQL();

    if (!Q_Criterio->Active())
        Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;
    if (ShowModal() != ui::mrOk)
        return;
    Q_Criterio->First(); // a row still being edited is posted and counts

    QVector<filter_criteria::Criterion> rows;
    for (Q_Criterio->First(); !Q_Criterio->Eof(); Q_Criterio->Next()) {
        filter_criteria::Criterion row;
        row.Conector = Q_Criterio->FieldByName(QStringLiteral("CONECTOR"))->AsString();
        row.Campo = Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->AsString();
        row.Operador = Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString();
        row.Valor1 = Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString();
        row.Valor2 = Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->AsString();
        rows << row;
    }
    const auto fieldClassOf = [MTable](const QString& name) {
        db::TField* field = MTable->FindField(name);
        return field ? field->ClassName() : QString();
    };
    const filter_criteria::Rewrite rewrite = filter_criteria::BuildFilter(working, rows, fieldClassOf);
    if (rewrite.Result == filter_criteria::Outcome::InvalidDate) {
        ui::MessageDlg(filter_criteria::InvalidDateMessage(), ui::mtError, ui::TMsgDlgButtons{ui::mbOK});
        db::Abort();
    }
    if (rewrite.Result == filter_criteria::Outcome::Ready) {
        QryTeste->SetSQL(rewrite.TrialSql);
        if (TestaCriterio(QryTeste)) {
            MTable->SetSQL(rewrite.MainSql);
            for (int i = 0; i < MTable->ParamCount() && i < ParametersValues.size(); ++i)
                MTable->Params().Items(i).SetValue(ParametersValues.at(i));
            MTable->Open();
            OK = true;
            return;
        }
    }
    ui::MessageDlg(filter_criteria::InvalidCriteriaMessage(), ui::mtError, ui::TMsgDlgButtons{ui::mbOK});
}
