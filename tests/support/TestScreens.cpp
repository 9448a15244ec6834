/*
 * Supplies a small table with known rows and a list and detail screen over it. The list owns the
 * flow: its FormCreate builds the detail on the list's data source, its button handlers pass the
 * main table to the detail, and FormDestroy deletes the detail again. The statements set up in its
 * constructor say how inserted, changed and deleted rows are written to the table. An insert gets
 * its ID from a query before the user types anything.
 */
#include "TestScreens.h"

#include "DemoSuite.h"

#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "ui/Lang.h"
#include "ui/Memo.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBGrid.h"
#include "ui/data/CxGrid.h"
#include "ui/data/CxGridTableView.h"

namespace test_screens {

// The order matters: TESTE has to exist before TESTE_FILHO can reference it, and row 3 before the
// child row that points at it. The rows also cover a quote in a name, a missing date, a missing
// value, and two names that start with ALFA.
void CreateTestTables(db::HDBIDB handle)
{
    const QStringList statements = {
        QStringLiteral("CREATE TABLE ORVEK_PCP.TESTE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
                       "VALOR NUMBER(10,2), DATA DATE)"),
        QStringLiteral("CREATE TABLE ORVEK_PCP.TESTE_FILHO (ID NUMBER(10) PRIMARY KEY, "
                       "ID_TESTE NUMBER(10) REFERENCES ORVEK_PCP__TESTE (ID))"),
        QStringLiteral("INSERT INTO ORVEK_PCP.TESTE VALUES (1, 'ALFA', 10.5, TO_DATE('10/01/2024', 'DD/MM/YYYY'))"),
        QStringLiteral("INSERT INTO ORVEK_PCP.TESTE VALUES (2, 'BETA', 20, TO_DATE('15/02/2024', 'DD/MM/YYYY'))"),
        QStringLiteral("INSERT INTO ORVEK_PCP.TESTE VALUES (3, 'O''BRIEN', 30, NULL)"),
        QStringLiteral("INSERT INTO ORVEK_PCP.TESTE VALUES (4, 'GAMA', NULL, TO_DATE('20/03/2024', 'DD/MM/YYYY'))"),
        QStringLiteral("INSERT INTO ORVEK_PCP.TESTE VALUES (5, 'ALFABETO', 15, TO_DATE('31/01/2024', 'DD/MM/YYYY'))"),
        QStringLiteral("INSERT INTO ORVEK_PCP.TESTE_FILHO VALUES (1, 3)"),
    };
    for (const QString& statement : statements)
        demo_suite::Exec(handle, statement);
}

QStringList SelectWithMarkers() { return TF_GridLista::SelectOf(QStringLiteral("ORVEK_PCP.TESTE")); }

// The select and FROM lines come before the markers.
QStringList SelectWithoutMarkers() { return SelectWithMarkers().mid(0, 2); }

} // namespace test_screens

// ------------------------------------------------------------------ detail

TF_TesteDetalhe::TF_TesteDetalhe(db::TComponent* owner, db::TDataSource* listSource) : TF_DetailGrid5(owner)
{
    SetName(QStringLiteral("F_TesteDetalhe"));
    SetCaption(QStringLiteral("Detalhe Teste"));
    int top = 50;
    // Captures top by reference, so each call moves the next control down by 27. The four edits
    // land at 50, 77, 104 and 131, the memo at 158 and the grid at 214.
    auto edit = [&](const QString& name, const QString& field) {
        auto* e = new ui::TDBEdit(this);
        e->SetName(name);
        e->SetParent(this);
        e->SetBounds(120, top, 200, 21);
        e->SetDataSource(listSource);
        e->SetDataField(field);
        top += 27;
        return e;
    };
    edtId = edit(QStringLiteral("edtId"), QStringLiteral("ID"));
    edtNome = edit(QStringLiteral("edtNome"), QStringLiteral("NOME"));
    edtValor = edit(QStringLiteral("edtValor"), QStringLiteral("VALOR"));
    edtData = edit(QStringLiteral("edtData"), QStringLiteral("DATA"));

    // Unlike the edits, the memo gets no data source, so its text belongs to no column.
    memObservacao = new ui::TMemo(this);
    memObservacao->SetName(QStringLiteral("memObservacao"));
    memObservacao->SetParent(this);
    memObservacao->SetBounds(120, top, 300, 50);
    top += 56;

    grdLista = new ui::TDBGrid(this);
    grdLista->SetName(QStringLiteral("grdLista"));
    grdLista->SetParent(this);
    grdLista->SetBounds(10, top, 500, 100);
    grdLista->SetDataSource(listSource);

    // The name is where typing starts.
    SetActiveControl(edtNome);
}

void TF_TesteDetalhe::FormShow(db::TComponent* sender)
{
    // The inherited handler runs first, so a show is counted only once that handler has returned.
    TF_DetailGrid5::FormShow(sender);
    ++Shows;
    LastShowSender = sender;
}

// ------------------------------------------------------------------ list

TF_TesteLista::TF_TesteLista(db::TComponent* owner, GridKind kind)
    : TF_GridLista(owner, QStringLiteral("ORVEK_PCP.TESTE"), kind)
{
    SetName(QStringLiteral("F_TesteLista"));
    SetCaption(QStringLiteral("Teste"));
    // The screen's own caption has no other language.
    siLang_F_EntryGrid5->Register({ui::CaptionOf(this)});
    buildStatements();
    // The handler captures this, so it must not be called after the screen is gone.
    MainTable->AfterInsert = [this](db::TDataSet* ds) { MainTableAfterInsert(ds); };
}

// Called here because the object is still a TF_TesteLista: virtual calls made during it reach the
// overrides of this class, which they no longer would from a base destructor.
TF_TesteLista::~TF_TesteLista() { DoDestroy(); }

void TF_TesteLista::buildStatements()
{
    UPD_MainTable->InsertSQL = {QStringLiteral("INSERT INTO ORVEK_PCP.TESTE (ID, NOME, VALOR, DATA)"),
                                QStringLiteral("VALUES (:ID, :NOME, :VALOR, :DATA)")};
    // The new key and the old one are separate parameters. If an edit changes ID from 2 to 9, :ID
    // is 9 while :OLD_ID is 2, so the WHERE still finds the stored row.
    UPD_MainTable->ModifySQL = {QStringLiteral("UPDATE ORVEK_PCP.TESTE"),
                                QStringLiteral("   SET ID = :ID, NOME = :NOME, VALOR = :VALOR, DATA = :DATA"),
                                QStringLiteral(" WHERE ID = :OLD_ID")};
    UPD_MainTable->DeleteSQL = {QStringLiteral("DELETE FROM ORVEK_PCP.TESTE WHERE ID = :OLD_ID")};
}

void TF_TesteLista::FormCreate(db::TComponent* sender)
{
    // The inherited handler comes first; the detail then binds its edits and grid to DS_MainTable,
    // and so follows the list's current row.
    TF_GridLista::FormCreate(sender);
    Detalhe = ui::CreateForm<TF_TesteDetalhe>(this, DS_MainTable);
}

void TF_TesteLista::FormDestroy(db::TComponent* sender)
{
    TF_GridLista::FormDestroy(sender);
    delete Detalhe;
    // The button handlers use Detalhe without a check, so they may run only between FormCreate and
    // this point. With the pointer cleared, a second delete would do nothing.
    Detalhe = nullptr;
}

// Does not call the inherited handler, unlike the change and delete buttons, which run it before
// they turn to the detail.
void TF_TesteLista::B_NovoClick(db::TComponent*) { Detalhe->NovoRegistro(MainTable); }

void TF_TesteLista::B_AlteraClick(db::TComponent* sender)
{
    TF_GridLista::B_AlteraClick(sender);
    Detalhe->AlteraRegistro(MainTable);
}

void TF_TesteLista::B_ExcluiClick(db::TComponent* sender)
{
    TF_GridLista::B_ExcluiClick(sender);
    Detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_TesteLista::MainTableAfterInsert(db::TDataSet* ds)
{
    // With the five rows of CreateTestTables this gives 6. On an empty table MAX is NULL, which
    // NVL turns into 0, so the first ID is 1.
    auto next = CreateQuery({QStringLiteral("SELECT NVL(MAX(ID), 0) + 1 FROM ORVEK_PCP.TESTE")});
    next->Open();
    ds->FieldByName(QStringLiteral("ID"))->SetAsFloat(next->Fields(0)->AsFloat());
}
