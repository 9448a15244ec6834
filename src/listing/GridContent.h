#pragma once

#include "report/RecordReader.h"

#include <QString>
#include <vector>

namespace db {
class TComponent;
class TDataSet;
class TField;
} // namespace db
namespace ui {
class TDBGrid;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
} // namespace ui

// One column as a list screen's grid has it.
struct TGridColumn {
    QString Caption;
    QString FieldName;
    int Width = 0;
    // Null when the column is bound to no field, or the data set is closed.
    db::TField* Field = nullptr;
    // Whether the grid shows it (a banded column also needs its band shown).
    bool Visible = true;
};

// What a list screen's grid shows, as the printed listing and the export to
// a spreadsheet take it: the data set behind the grid, its columns in their
// order with their captions, and the order the grid shows the rows in (the
// filter is already in the data set's statement). Both read it here, so that
// a listing and a spreadsheet of the same screen never disagree.
class TGridContent {
public:
    static TGridContent Of(ui::TDBGrid* grid);
    static TGridContent Of(ui::TcxGridDBTableView* view);
    // A banded view gives its shown columns only.
    static TGridContent Of(ui::TcxGridDBBandedTableView* view);
    // Whichever of the three `source` is; empty for anything else.
    static TGridContent OfAny(db::TComponent* source);

    // Null when the grid has no data set.
    db::TDataSet* DataSet = nullptr;
    // Every column in the grid's order, shown or not.
    std::vector<TGridColumn> Columns;
    // The grid's own order of the rows when it sorts them itself; empty when
    // it shows them in the data set's order.
    report::TQRRecordOrder RecordOrder;

    // The columns the grid shows, in its order.
    std::vector<TGridColumn> VisibleColumns() const;
};
