#pragma once

#include "U_Relatorio_Default5.h"

#include "db/Fields.h"

#include <QString>
#include <initializer_list>

namespace db {
class TDataSet;
class TField;
} // namespace db
namespace ui {
class TDBGrid;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
} // namespace ui

// The listing every list screen prints without a report of its own: the
// default page with a grey column header and one detail line per record,
// laid out at run time from the screen's grid, one heading and one value
// per column, left to right, with the grid's widths. Columns that do not
// fit the portrait page turn it landscape, once; a column that does not fit
// the landscape page is left out.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    explicit TF_Listagem5(db::TComponent* owner);
    ~TF_Listagem5() override;
    QString ClassName() const override { return QStringLiteral("TF_Listagem5"); }

    report::TQRBand* DetailBand1;
    report::TQRBand* ColumnHeaderBand1;

    // Every column of a plain data grid, visible or not.
    void CriaRelatorio(ui::TDBGrid* Grid);
    // Every column of a rich grid's table view, visible or not.
    void CriaRelatorio(ui::TcxGridDBTableView* cxGridTV);
    // Only the visible columns of a banded view.
    void CriaRelatorio(ui::TcxGridDBBandedTableView* cxGridBDTV);

    // One column as the grid has it.
    struct Column {
        QString Caption;
        QString FieldName;
        int Width = 0;
        // Null when the column is bound to no field (printed empty,
        // left-aligned).
        db::TField* Field = nullptr;
    };
    using RightAligned = std::initializer_list<db::TFieldType>;
    // Places one column's heading and value (see the class comment).
    void AdicionaColuna(const Column& column, RightAligned rightAligned);

private:
    void fitLayoutToListing();
    void moveFooterRight();
};

// The listing while the print command shows it.
extern TF_Listagem5* F_Listagem5;
