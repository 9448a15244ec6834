/*
 * Reads a grid or table view into one plain description: its data set, its columns and its row
 * order. OfAny finds the kind of source by casts and passes it to the matching Of, and both view
 * overloads go through ofView. The result keeps pointers to the data set, its fields and the
 * grid's model, so it must not outlive them.
 */
#include "GridContent.h"

#include "db/DataSource.h"
#include "ui/data/CxGridBandedTableView.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBGrid.h"
#include "ui/data/DataSetModel.h"

namespace {

db::TDataSet* dataSetOf(db::TDataSource* source) { return source ? source->DataSet() : nullptr; }

TGridColumn columnOf(ui::TcxGridDBColumn* c)
{
    return {c->Caption(), c->DataBinding().FieldName(), c->Width(), c->DataBinding().Field(), c->IsShown()};
}

// A grid that orders its rows itself shows them in its order; it has read
// every row to order them.
report::TQRRecordOrder orderOf(const ui::DataSetModel* model)
{
    // A negative sort column means the grid does not sort, and the order stays empty.
    if (!model || model->SortColumn() < 0)
        return {};
    // The model is asked at each call, not copied, so a later sort or row count shows through;
    // positions past the last row give -1.
    return [model](int position) { return position < model->rowCount() ? model->DataSetRow(position) : -1; };
}

// A view's data set and order, and its columns: all of them, or only those
// it shows.
TGridContent ofView(ui::TcxGridDBTableView* view, bool shownOnly)
{
    TGridContent content;
    content.DataSet = dataSetOf(view->DataController().DataSource());
    content.RecordOrder = orderOf(view->Model());
    const int count = shownOnly ? view->VisibleColumnCount() : view->ColumnCount();
    for (int i = 0; i < count; ++i)
        content.Columns.push_back(columnOf(shownOnly ? view->VisibleColumns(i) : view->Columns(i)));
    return content;
}

} // namespace

TGridContent TGridContent::Of(ui::TDBGrid* grid)
{
    TGridContent content;
    content.DataSet = dataSetOf(grid->DataSource());
    content.RecordOrder = orderOf(grid->Model());
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        ui::TColumn* c = grid->Columns().Items(i);
        content.Columns.push_back({c->Title().Caption(), c->FieldName(), c->Width(), c->Field(), c->Visible()});
    }
    return content;
}

TGridContent TGridContent::Of(ui::TcxGridDBTableView* view) { return ofView(view, false); }

TGridContent TGridContent::Of(ui::TcxGridDBBandedTableView* view) { return ofView(view, true); }

TGridContent TGridContent::OfAny(db::TComponent* source)
{
    if (auto* grid = dynamic_cast<ui::TDBGrid*>(source))
        return Of(grid);
    // A banded view is also a TcxGridDBTableView, so it must be tried first; otherwise it would be
    // read with its hidden columns too.
    if (auto* banded = dynamic_cast<ui::TcxGridDBBandedTableView*>(source))
        return Of(banded);
    if (auto* view = dynamic_cast<ui::TcxGridDBTableView*>(source))
        return Of(view);
    // A null source fails all three casts and ends here as well.
    return {};
}

std::vector<TGridColumn> TGridContent::VisibleColumns() const
{
    std::vector<TGridColumn> shown;
    for (const TGridColumn& c : Columns)
        if (c.Visible)
            shown.push_back(c);
    return shown;
}
