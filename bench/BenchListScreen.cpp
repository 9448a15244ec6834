#include "BenchListScreen.h"

#include "db/DataSet.h"
#include "ui/data/CxGrid.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBGrid.h"

TF_BenchLista::TF_BenchLista(db::TComponent* owner, const QString& table, GridKind kind) : TF_EntryGrid5(owner)
{
    SetName(QStringLiteral("F_BenchLista"));
    SetCaption(QStringLiteral("Itens"));
    MainTable->SetSQL(SelectOf(table));
    if (kind == GridKind::Plain)
        buildPlainGrid();
    else
        buildRichGrid();
}

TF_BenchLista::~TF_BenchLista() { DoDestroy(); }

QStringList TF_BenchLista::SelectOf(const QString& table)
{
    return {QStringLiteral("SELECT T.ID, T.NOME, T.VALOR, T.DATA"), QStringLiteral("  FROM ") + table + QStringLiteral(" T"),
            QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
            QStringLiteral("ORDER BY T.ID")};
}

ui::GridTableView* TF_BenchLista::Table() const { return grdItem ? grdItem->Table() : cxgItemTV->Table(); }

void TF_BenchLista::buildPlainGrid()
{
    grdItem = new ui::TDBGrid(this);
    grdItem->SetName(QStringLiteral("grdItem"));
    grdItem->SetParent(this);
    grdItem->SetAlign(ui::alClient);
    grdItem->SetDataSource(DS_MainTable);
    grdItem->SetReadOnly(true);
    grdItem->OnTitleClick = [this](ui::TColumn* column) { CliqueTitulo(column); };
    Grid = grdItem;
}

void TF_BenchLista::buildRichGrid()
{
    cxgItem = new ui::TcxGrid(this);
    cxgItem->SetName(QStringLiteral("cxgItem"));
    cxgItem->SetParent(this);
    cxgItem->SetAlign(ui::alClient);
    ui::TcxGridLevel* level = cxgItem->AddLevel();
    level->SetName(QStringLiteral("cxgItemLevel1"));
    cxgItemTV = new ui::TcxGridDBTableView(this);
    cxgItemTV->SetName(QStringLiteral("cxgItemTV"));
    level->SetGridView(cxgItemTV);
    cxgItemTV->DataController().SetDataSource(DS_MainTable);
    cxgItemTV->OptionsData().SetEditing(false);
    for (const char* field : {"ID", "NOME", "VALOR", "DATA"}) {
        ui::TcxGridDBColumn* column = cxgItemTV->CreateColumn();
        column->SetName(QStringLiteral("cxgItemTV") + QString::fromLatin1(field));
        column->DataBinding().SetFieldName(QString::fromLatin1(field));
    }
    cxgItemTV->OnColumnHeaderClick = [this](ui::TcxGridDBTableView* view, ui::TcxGridDBColumn* column) {
        CliqueTituloCxGrid(view, column);
    };
    cxGridTV = cxgItemTV;
}
