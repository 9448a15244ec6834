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
// over one of the benchmark's item tables, with a plain data grid or a rich
// grid's table view. Nothing else: no detail screen, no rules of its own,
// so that what is timed is the list screen and its grid.
class TF_BenchLista : public TF_EntryGrid5 {
public:
    enum class GridKind { Plain, Rich };

    // `table` is the schema-qualified table the list shows.
    TF_BenchLista(db::TComponent* owner, const QString& table, GridKind kind);
    ~TF_BenchLista() override;
    QString ClassName() const override { return QStringLiteral("TF_BenchLista"); }

    // The list's select, with its clause markers before the ORDER BY.
    static QStringList SelectOf(const QString& table);

    // The table the grid draws its rows with, whichever kind it is.
    ui::GridTableView* Table() const;

    ui::TDBGrid* grdItem = nullptr;
    ui::TcxGrid* cxgItem = nullptr;
    ui::TcxGridDBTableView* cxgItemTV = nullptr;

private:
    void buildPlainGrid();
    void buildRichGrid();
};
