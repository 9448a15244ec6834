#pragma once

#include "GridContent.h"
#include "U_Relatorio_Default5.h"

#include "db/Fields.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace db {
class TDataSet;
class TField;
} // namespace db
namespace report {
class TQRSysData;
}
namespace ui {
class DataSetModel;
class TsiLang;
class TDBGrid;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
} // namespace ui

// The listing every list screen prints without a report of its own: the
// default page with a grey column header and one detail line per record,
// laid out at run time from the screen's grid, one heading and one value
// per column, left to right, with the grid's widths. Columns that do not
// fit the portrait page turn it landscape, once; a column that does not fit
// the landscape page is left out, and named in the preview's status line so
// that nobody takes the listing for complete. A listing that prints pages
// across instead continues such columns on the pages that follow.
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

    // One column as the grid has it; one bound to no field is printed
    // empty, left-aligned.
    using Column = TGridColumn;
    using RightAligned = std::initializer_list<db::TFieldType>;
    // Places one column's heading and value (see the class comment).
    void AdicionaColuna(const Column& column, RightAligned rightAligned);

    // The headings and values in another font than the report's (a smaller
    // one, so that more columns fit); set before the columns are added.
    void SetColumnFont(const QFont& font);
    // Columns that do not fit the landscape page continue on pages that
    // follow, each stretch of rows printed once per part across, every part
    // after the first repeating the first column (the record's key in most
    // listings) unless that column takes more than a third of the page; a
    // footer line says which part a page is and that it continues. Set
    // before the columns are added.
    void SetPagesAcross(bool on);
    bool PagesAcross() const { return partMark_ != nullptr; }

    // The captions of the columns that fit on no page, in column order.
    const QStringList& LeftOutColumns() const { return leftOut_; }
    // One sentence naming them; empty when every column is printed.
    QString LeftOutNotice() const;

    // The title of the listing: the caption of its title label.
    QString DocumentTitle() const override;

    ui::TsiLang* siLang_F_Listagem5;

private:
    void buildTranslations();
    void fitLayoutToListing();
    void moveFooterRight();
    // Takes the grid's data set, its order and these of its columns.
    void layOut(const TGridContent& content, const std::vector<TGridColumn>& columns, RightAligned rightAligned);
    // Pages across: how far left the elements of the last part move, where
    // a part's own columns begin on its page, and a new part from the column
    // at `left` on the band.
    double lastPartShift() const;
    double continuationLeft() const;
    void startPartAt(double left);
    void updatePartsAcross();

    QStringList leftOut_;
    report::TQRSysData* partMark_ = nullptr;
    // The left edge on the band of the first column of each part after the
    // first.
    std::vector<double> partLefts_;
};

// The listing while the print command shows it.
extern TF_Listagem5* F_Listagem5;
