/*
 * Builds a list screen over one table, with its select set on the main query and one of two grids
 * bound to the same data source. The constructor picks the grid, and title clicks are forwarded to
 * the inherited sorting handlers. The grid that was not built stays null, which is how the rest of
 * the class tells the two kinds apart.
 */
#include "GridListScreen.h"

#include "db/DataSet.h"
#include "ui/data/CxGrid.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBGrid.h"

TF_GridLista::TF_GridLista(db::TComponent* owner, const QString& table, GridKind kind) : TF_EntryGrid5(owner)
{
    SetName(QStringLiteral("F_GridLista"));
    SetCaption(QStringLiteral("Itens"));
    MainTable->SetSQL(SelectOf(table));
    if (kind == GridKind::Plain)
        buildPlainGrid();
    else
        buildRichGrid();
}

// Called here, while the object is still a TF_GridLista, before the base destructors run.
TF_GridLista::~TF_GridLista() { DoDestroy(); }

QStringList TF_GridLista::SelectOf(const QString& table)
{
    // The markers are plain SQL comments, so the select runs as it stands. For table "main.ITENS"
    // the second line becomes "  FROM main.ITENS T".
    return {QStringLiteral("SELECT T.ID, T.NOME, T.VALOR, T.DATA"),
            QStringLiteral("  FROM ") + table + QStringLiteral(" T"), QStringLiteral("/* Clausula WHERE */"),
            QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY T.ID")};
}

// Relies on the constructor having built exactly one grid: a null grdItens means the rich one.
ui::GridTableView* TF_GridLista::Table() const { return grdItens ? grdItens->Table() : cxgItensTV->Table(); }

void TF_GridLista::buildPlainGrid()
{
    grdItens = new ui::TDBGrid(this);
    grdItens->SetName(QStringLiteral("grdItens"));
    grdItens->SetParent(this);
    grdItens->SetAlign(ui::alClient);
    grdItens->SetDataSource(DS_MainTable);
    grdItens->SetReadOnly(true);
    grdItens->OnTitleClick = [this](ui::TColumn* column) { CliqueTitulo(column); };
    // Tells the base class which grid is in use; the rich build sets cxGridTV instead.
    Grid = grdItens;
}

void TF_GridLista::buildRichGrid()
{
    cxgItens = new ui::TcxGrid(this);
    cxgItens->SetName(QStringLiteral("cxgItens"));
    cxgItens->SetParent(this);
    cxgItens->SetAlign(ui::alClient);
    ui::TcxGridLevel* level = cxgItens->AddLevel();
    level->SetName(QStringLiteral("cxgItensLevel1"));
    cxgItensTV = new ui::TcxGridDBTableView(this);
    cxgItensTV->SetName(QStringLiteral("cxgItensTV"));
    level->SetGridView(cxgItensTV);
    cxgItensTV->DataController().SetDataSource(DS_MainTable);
    cxgItensTV->OptionsData().SetEditing(false);
    // These names must match the columns in SelectOf. "NOME" gives a column called cxgItensTVNOME
    // that is bound to the field NOME.
    for (const char* field : {"ID", "NOME", "VALOR", "DATA"}) {
        ui::TcxGridDBColumn* column = cxgItensTV->CreateColumn();
        column->SetName(QStringLiteral("cxgItensTV") + QString::fromLatin1(field));
        column->DataBinding().SetFieldName(QString::fromLatin1(field));
    }
    cxgItensTV->OnColumnHeaderClick = [this](ui::TcxGridDBTableView* view, ui::TcxGridDBColumn* column) {
        CliqueTituloCxGrid(view, column);
    };
    cxGridTV = cxgItensTV;
}
