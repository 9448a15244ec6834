#pragma once

#include "framework/C_EntryGrid5.h"

#include <QString>
#include <QStringList>

namespace ui {
class GridTableView;
class TcxGrid;
class TcxGridDBTableView;
} // namespace ui

// A list screen derived the way the module's registrations derive theirs,
// over a table of ID, NOME, VALOR and DATA, with a plain data grid or a rich
// grid's table view, its title clicks sorting. Nothing else: no detail
// screen and no rules of its own. The window tests' list screen builds on it,
// and the list screen benchmark times it as it is.
class TF_GridLista : public TF_EntryGrid5 {
public:
    enum class GridKind { Plain, Rich };

    // `table` is the schema-qualified table the list shows.
    TF_GridLista(db::TComponent* owner, const QString& table, GridKind kind);
    ~TF_GridLista() override;
    QString ClassName() const override { return QStringLiteral("TF_GridLista"); }

    // The list's select, with its clause markers before the ORDER BY.
    static QStringList SelectOf(const QString& table);

    // The table the grid draws its rows with, whichever kind it is.
    ui::GridTableView* Table() const;

    ui::TDBGrid* grdItens = nullptr;
    ui::TcxGrid* cxgItens = nullptr;
    ui::TcxGridDBTableView* cxgItensTV = nullptr;

private:
    void buildPlainGrid();
    void buildRichGrid();
};
