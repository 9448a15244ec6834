#pragma once

#include "GridListScreen.h"
#include "framework/C_DetailGrid5.h"

#include "db/Session.h"

#include <QStringList>

namespace db {
class TDataSource;
}
namespace ui {
class TDBEdit;
class TDBGrid;
class TMemo;
class TcxGrid;
class TcxGridDBTableView;
} // namespace ui

// A small list and detail screen over a table of their own, built the way
// the module's registrations build theirs, so that the screen framework is
// driven through real windows without any registration's rules in the way.
namespace test_screens {

// Creates ORVEK_PCP.TESTE with five rows, and ORVEK_PCP.TESTE_FILHO whose
// one row refers to row 3, so that deleting row 3 is refused.
//   1 ALFA      10.5  10/01/2024
//   2 BETA      20    15/02/2024
//   3 O'BRIEN   30    (no date)
//   4 GAMA      (no value) 20/03/2024
//   5 ALFABETO  15    31/01/2024
void CreateTestTables(db::HDBIDB handle);

// The list's select, its clause markers before its ORDER BY.
QStringList SelectWithMarkers();
// The same select with no markers and no ORDER BY.
QStringList SelectWithoutMarkers();

} // namespace test_screens

// The detail screen: an edit per column, a memo, and a grid over the list.
class TF_TesteDetalhe : public TF_DetailGrid5 {
public:
    TF_TesteDetalhe(db::TComponent* owner, db::TDataSource* listSource);
    QString ClassName() const override { return QStringLiteral("TF_TesteDetalhe"); }

    ui::TDBEdit* edtId;
    ui::TDBEdit* edtNome;
    ui::TDBEdit* edtValor;
    ui::TDBEdit* edtData;
    ui::TMemo* memObservacao;
    ui::TDBGrid* grdLista;

    // How often the show handler ran, and for whom the last time.
    int Shows = 0;
    db::TComponent* LastShowSender = nullptr;

    void FormShow(db::TComponent* sender) override;
};

// The list screen over ORVEK_PCP.TESTE, with a plain data grid or a rich
// grid's table view, its update statements and its detail screen.
class TF_TesteLista : public TF_GridLista {
public:
    explicit TF_TesteLista(db::TComponent* owner, GridKind kind = GridKind::Plain);
    ~TF_TesteLista() override;
    QString ClassName() const override { return QStringLiteral("TF_TesteLista"); }

    TF_TesteDetalhe* Detalhe = nullptr;

    void FormCreate(db::TComponent* sender) override;
    void FormDestroy(db::TComponent* sender) override;
    void B_NovoClick(db::TComponent* sender) override;
    void B_AlteraClick(db::TComponent* sender) override;
    void B_ExcluiClick(db::TComponent* sender) override;
    void MainTableAfterInsert(db::TDataSet* dataSet);

private:
    void buildStatements();
};
