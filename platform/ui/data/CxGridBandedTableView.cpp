/*
 * Adds bands to a table view: each column carries a band index, and the view owns the bands it
 * refers to. Changes to a band or to the strip go through bandsChanged, which installs or removes
 * the strip painter and has the view laid out again. When the strip is painted, paintBands works
 * out the extent of each caption from the columns shown at that moment.
 */
#include "CxGridBandedTableView.h"

#include "GridTableView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace ui {

int TcxGridBand::Index() const
{
    for (int i = 0; i < view_.BandCount(); ++i)
        if (view_.Bands(i) == this)
            return i;
    return -1;
}

void TcxGridBand::SetCaption(const QString& caption)
{
    caption_ = caption;
    view_.bandsChanged();
}

void TcxGridBand::SetVisible(bool visible)
{
    visible_ = visible;
    view_.bandsChanged();
}

// Hiding a band leaves the Visible flag of its columns alone, so those that were visible come back
// with it. Outside a banded view only that flag counts.
bool TcxGridDBBandedColumn::IsShown() const
{
    auto* view = dynamic_cast<TcxGridDBBandedTableView*>(GridView());
    return Visible() && (!view || view->bandShown(bandIndex_));
}

TcxGridDBBandedTableView::TcxGridDBBandedTableView(db::TComponent* owner) : TcxGridDBTableView(owner)
{
    bandsChanged();
}

// The installed painter captures this and reads bands_, so it is removed before the members go and
// the base destructor runs.
TcxGridDBBandedTableView::~TcxGridDBBandedTableView() { SetBandStripPainter(nullptr); }

TcxGridBand* TcxGridDBBandedTableView::AddBand()
{
    // The constructor is private, so std::make_unique cannot reach it. Bands are held by pointer,
    // which keeps the returned address valid when the vector grows.
    bands_.push_back(std::unique_ptr<TcxGridBand>(new TcxGridBand(*this)));
    bandsChanged();
    return bands_.back().get();
}

// Makes banded columns, which the static_casts in CreateColumn and Columns depend on.
TcxGridDBColumn* TcxGridDBBandedTableView::NewColumn(db::TComponent* owner)
{
    return new TcxGridDBBandedColumn(owner, this);
}

TcxGridDBBandedColumn* TcxGridDBBandedTableView::CreateColumn(db::TComponent* owner)
{
    return static_cast<TcxGridDBBandedColumn*>(TcxGridDBTableView::CreateColumn(owner));
}

TcxGridDBBandedColumn* TcxGridDBBandedTableView::Columns(int index) const
{
    return static_cast<TcxGridDBBandedColumn*>(TcxGridDBTableView::Columns(index));
}

bool TcxGridDBBandedTableView::bandShown(int index) const
{
    // Columns of a band that does not exist (yet) show.
    return index < 0 || index >= BandCount() || bands_[static_cast<size_t>(index)]->Visible();
}

void TcxGridDBBandedTableView::SetBandHeaders(bool show)
{
    bandHeaders_ = show;
    bandsChanged();
}

void TcxGridDBBandedTableView::bandsChanged()
{
    if (bandHeaders_)
        SetBandStripPainter([this](QPainter& painter) { paintBands(painter); });
    else
        SetBandStripPainter(nullptr);
    LayoutChanged();
}

// Walks the columns from left to right and draws a run when the band changes. Shown columns in
// bands 0, 0, 1, 0 give three runs, with the caption of band 0 drawn twice. A hidden column is
// skipped and does not split a run, and a band index with no band yet draws an empty header.
void TcxGridDBBandedTableView::paintBands(QPainter& painter)
{
    GridTableView* table = Table();
    if (!table)
        return;
    QHeaderView* header = table->horizontalHeader();
    // Neighbouring shown columns of the same band make one run.
    int runBand = -1;
    QRect run;
    const auto flush = [&] {
        if (runBand < 0 || run.isEmpty())
            return;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = run;
        option.text = runBand < BandCount() ? Bands(runBand)->Caption() : QString();
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        header->style()->drawControl(QStyle::CE_Header, &option, &painter, header);
    };
    for (int i = 0; i < ColumnCount(); ++i) {
        const TcxGridDBBandedColumn* column = Columns(i);
        if (!column->IsShown())
            continue;
        const QRect section = HeaderSectionRect(i);
        if (column->BandIndex() == runBand) {
            run = run.united(section);
            continue;
        }
        flush();
        runBand = column->BandIndex();
        run = section;
    }
    // The loop draws a run only when another follows, so the last one is drawn here.
    flush();
}

} // namespace ui
