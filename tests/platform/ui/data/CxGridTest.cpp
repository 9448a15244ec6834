/*
 * Drives a grid on a form with simulated mouse events and checks how columns, row order, colours
 * and dataset respond. SetUp binds a view to the fixture's dataset through three columns: ID, NAME
 * and KIND. Tests then compare the view's model, whose rows count from 0, with list, whose RecNo
 * counts from 1. A header click takes one of two paths: with OnColumnHeaderClick set, the view
 * marks the column and leaves the ordering to the handler; without it, the model orders the rows.
 * Clicks and pixel reads need laid-out widgets, so ShowForm comes before them.
 */
#include "DataUiFixture.h"

#include "ui/Colors.h"
#include "ui/Form.h"
#include "ui/MenuItem.h"
#include "ui/PopupMenu.h"
#include "ui/data/CxGrid.h"
#include "ui/data/CxGridBandedTableView.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/CxStyles.h"
#include "ui/data/DataSetModel.h"
#include "ui/data/GridTableView.h"

#include "db/Exceptions.h"
#include "db/Fields.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QHeaderView>
#include <QImage>
#include <QTest>

using namespace ui;

namespace {

class CxGridTest : public DataUiTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: form, source and list are used right below.
        DataUiTest::SetUp();
        grid = new TcxGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 560, 300);
        view = new TcxGridDBTableView(form);
        view->SetName(QStringLiteral("grdBalancaDBTableView1"));
        // A view appears in the grid only through a level; the banded test later swaps the view of
        // this same level.
        grid->AddLevel()->SetGridView(view);
        view->DataController().SetDataSource(source.get());
        view->OptionsData().SetEditing(false);
        view->OptionsData().SetInserting(false);
        view->OptionsData().SetDeleting(false);
        view->OptionsView().SetGroupByBox(false);
        AddColumn(QStringLiteral("Código"), QStringLiteral("ID"), 107);
        AddColumn(QStringLiteral("Nome"), QStringLiteral("NAME"), 299);
        AddColumn(QStringLiteral("Rotina"), QStringLiteral("KIND"), 0);
    }
    TcxGridDBColumn* AddColumn(const QString& caption, const QString& field, int width)
    {
        TcxGridDBColumn* column = view->CreateColumn();
        column->SetCaption(caption);
        column->DataBinding().SetFieldName(field);
        column->SetHeaderAlignmentHorz(taCenter);
        // A width of 0 means "leave the column's own width". KIND is added that way and still has
        // a header wide enough to click.
        if (width > 0)
            column->SetWidth(width);
        return column;
    }
    // Clicks the middle of a header section. The position is taken in viewport coordinates, so it
    // stays right if the header is scrolled, and pending events are run so that callers can check
    // the result at once.
    void ClickHeader(int column)
    {
        QHeaderView* header = view->Table()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        QApplication::processEvents();
    }
    TcxGrid* grid = nullptr;
    TcxGridDBTableView* view = nullptr;
};

TEST_F(CxGridTest, TheViewShowsItsColumnsAndIsFoundByName)
{
    ShowForm();
    EXPECT_EQ(grid->ActiveView(), view);
    EXPECT_TRUE(view->Widget()->isVisible());
    // The view has to fill the grid's inside, which is the area left after the frame.
    EXPECT_EQ(view->Widget()->geometry().size(), grid->Widget()->contentsRect().size());
    auto* found = dynamic_cast<TcxGridDBTableView*>(form->FindComponent(QStringLiteral("grdBalancaDBTableView1")));
    ASSERT_EQ(found, view);
    EXPECT_EQ(found->DataController().DataSet(), list.get());

    GridTableView* table = view->Table();
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    // The role can also hold a vertical flag, so only the horizontal part is compared.
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(table->columnWidth(0), 107);
    EXPECT_EQ(table->columnWidth(1), 299);
    EXPECT_EQ(table->model()->data(table->model()->index(1, 1)).toString(), QStringLiteral("two"));
    EXPECT_FALSE(table->model()->flags(table->model()->index(0, 1)).testFlag(Qt::ItemIsEditable));
}

TEST_F(CxGridTest, AHeaderClickFocusesTheColumnAndGivesItWithItsSortOrder)
{
    // Copies the state seen inside the handler, because the sort order changes again once the
    // handler returns.
    struct Click {
        TcxGridDBTableView* view;
        QString field;
        TcxDataSortOrder order;
        QString focused;
    };
    std::vector<Click> clicks;
    // The handler sees the order from before the click, and the view moves the mark on afterwards.
    // Three clicks on NAME therefore report none, ascending, descending; the first click on KIND
    // reports none, and KIND is ascending by the time the checks run.
    view->OnColumnHeaderClick = [&](TcxGridDBTableView* v, TcxGridDBColumn* column) {
        clicks.push_back({v, column->DataBinding().FieldName(), column->SortOrder(),
                          v->Controller().FocusedColumn()->DataBinding().FieldName()});
    };
    ShowForm();
    ClickHeader(1);
    ClickHeader(1);
    ClickHeader(1);
    ClickHeader(2);
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[0].view, view);
    EXPECT_EQ(clicks[0].field, QStringLiteral("NAME"));
    EXPECT_EQ(clicks[0].focused, QStringLiteral("NAME"));
    EXPECT_EQ(clicks[0].order, soNone);
    EXPECT_EQ(clicks[1].order, soAscending);
    EXPECT_EQ(clicks[2].order, soDescending);
    EXPECT_EQ(clicks[3].field, QStringLiteral("KIND"));
    EXPECT_EQ(clicks[3].order, soNone);
    EXPECT_EQ(view->Columns(2)->SortOrder(), soAscending);
    EXPECT_EQ(view->Columns(1)->SortOrder(), soNone) << "one column carries the mark";
    EXPECT_EQ(view->Controller().FocusedItem(), view->Columns(2));
    EXPECT_EQ(list->RecNo(), 1);
    EXPECT_EQ(view->Model()->SortColumn(), -1) << "the screen's handler orders the query";
}

// DevExpress views sort their records themselves when the screen does not
// handle the click: the rows follow the marked column.
TEST_F(CxGridTest, WithoutAHandlerAHeaderClickOrdersTheRowsByThatColumn)
{
    // The fixture's rows are one, two and three in that order. Zed is added for its capital
    // letter: a comparison by character code would put it before the lowercase names. The query is
    // reopened to fetch the new row.
    Raw("INSERT INTO T VALUES (4, 'Zed', 1, 0, 'G');");
    list->Close();
    list->Open();
    ShowForm();
    DataSetModel* model = view->Model();
    const auto names = [model] {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->data(model->index(row, 1)).toString();
        return shown;
    };
    // Makes "two" the current record, so that the checks can tell "the record stays" from "the row
    // number stays": it goes from row 1 to row 2 when the names are sorted.
    list->Next();

    ClickHeader(1);
    EXPECT_EQ(names(), (QStringList{"one", "three", "two", "Zed"})) << "regardless of case";
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("two")) << "the current record stays";
    EXPECT_EQ(view->Table()->currentIndex().row(), 2);

    ClickHeader(1);
    EXPECT_EQ(names(), (QStringList{"Zed", "two", "three", "one"}));
    GridTableView* table = view->Table();
    // Row 0 now shows Zed, the last record of the query, so the click must translate the shown row
    // to its record and not use the row number as it is.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(0, 1)).center());
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("Zed")) << "a clicked row moves to its record";

    // Empty values first; equal values in the query's order.
    ClickHeader(2);
    EXPECT_EQ(names(), (QStringList{"three", "two", "one", "Zed"}));
    list->Close();
    list->Open();
    // Lets any refresh still queued by the reopening run before the rows are read.
    QApplication::processEvents();
    EXPECT_EQ(names(), (QStringList{"three", "two", "one", "Zed"})) << "a reopened query stays ordered";

    // A saved record takes its place in the order, and stays current.
    ClickHeader(1);
    // NAME starts again at ascending although it was descending before, because the click on KIND
    // took its mark away.
    ASSERT_EQ(names(), (QStringList{"one", "three", "two", "Zed"}));
    // The current record is "one", shown in row 0. Renamed to "uno" it belongs between "two" and
    // "Zed", so the post must move it to row 2 and the selection must follow.
    list->First();
    list->Edit();
    list->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("uno"));
    list->Post();
    EXPECT_EQ(names(), (QStringList{"three", "two", "uno", "Zed"}));
    EXPECT_EQ(view->Table()->currentIndex().row(), 2);
    EXPECT_TRUE(errors.isEmpty());
}

// The exception leaves the handler before the mark is moved, so the column still says soNone, and
// the message is reported once through errors instead of escaping from the click.
TEST_F(CxGridTest, AFailingHeaderHandlerLeavesTheSortOrder)
{
    view->OnColumnHeaderClick = [](TcxGridDBTableView*, TcxGridDBColumn*) {
        throw db::EDatabaseError(QStringLiteral("ORDER BY failed"));
    };
    ShowForm();
    ClickHeader(0);
    EXPECT_EQ(view->Columns(0)->SortOrder(), soNone);
    EXPECT_EQ(errors, QStringList{QStringLiteral("ORDER BY failed")});
}

TEST_F(CxGridTest, AStyleSheetPaintsStripedRowsSelectionAndHeader)
{
    auto* repository = new TcxStyleRepository(form);
    const auto style = [&](const QColor& background, const QColor& text) {
        TcxStyle* s = repository->CreateStyle();
        s->SetColor(background);
        // An invalid colour means "not set": the header style gets a background but keeps the
        // default text colour.
        if (text.isValid())
            s->SetTextColor(text);
        s->SetFont(TFont{QStringLiteral("Verdana"), 11});
        return s;
    };
    TcxGridTableViewStyleSheet* sheet = repository->CreateStyleSheet(QStringLiteral("Default"));
    sheet->SetCaption(QStringLiteral("Windows Standard"));
    sheet->Styles().SetContent(style(clWhite, clBlack));
    sheet->Styles().SetContentOdd(style(clWhite, clBlack));
    sheet->Styles().SetContentEven(style(QColor(0xF1, 0xF0, 0xED), clBlack));
    sheet->Styles().SetHeader(style(QColor(0xDE, 0xDE, 0xBC), QColor()));
    sheet->Styles().SetSelection(style(QColor(0x0A, 0x24, 0x6A), clWhite));
    sheet->Styles().SetInactive(style(QColor(0x0A, 0x24, 0x6A), clWhite));
    // The sheet was created as "Default"; the lookup ignores case.
    view->Styles().SetStyleSheet(repository->FindStyleSheet(QStringLiteral("default")));
    ShowForm();

    EXPECT_EQ(view->Styles().Effective(TcxGridStyle::Header)->Color(), QColor(0xDE, 0xDE, 0xBC));
    EXPECT_EQ(view->Styles().Effective(TcxGridStyle::Content)->Font().Name, QStringLiteral("Verdana"));
    GridTableView* table = view->Table();
    const QImage image = table->viewport()->grab().toImage();
    // Reads a pixel 4 px from the right edge of the NAME cell, halfway down. The column is 299 px
    // wide and the names are short, so the point shows background and not a letter.
    const auto cellColour = [&](int row) {
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        return QColor(image.pixel(cell.right() - 4, cell.center().y()));
    };
    EXPECT_EQ(cellColour(0), QColor(0x0A, 0x24, 0x6A)) << "the current row is selected";
    // Rows count from 0, so row 1 takes the odd style and row 2 the even one. Row 0 would be even
    // too, but as the current row it shows the selection colour.
    EXPECT_EQ(cellColour(1), clWhite);
    EXPECT_EQ(cellColour(2), QColor(0xF1, 0xF0, 0xED));

    // A style that changes repaints the views that use it; one that goes
    // leaves them with their defaults.
    sheet->Styles().ContentEven()->SetColor(QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(view->ContentLook(2, 1, false).Background, QColor(0x80, 0xFF, 0x80));
    // The view must drop its pointer when the sheet is destroyed; otherwise the two checks below
    // would read freed memory.
    delete sheet;
    EXPECT_EQ(view->Styles().StyleSheet(), nullptr);
    EXPECT_FALSE(view->ContentLook(2, 1, false).Background.isValid());
}

TEST_F(CxGridTest, AContentStyleHandlerColoursChosenRows)
{
    auto* repository = new TcxStyleRepository(form);
    TcxStyle* red = repository->CreateStyle();
    red->SetTextColor(clRed);
    // Returning nullptr means "no special style", and the row keeps its defaults. Index 4 is the
    // fifth field of the record, and the row is a dataset row counted from 0.
    view->OnGetContentStyle = [&](TcxGridDBTableView*, int row, TcxGridDBColumn*) -> TcxStyle* {
        return list->ValueAt(row, 4).toString() == QStringLiteral("F") ? red : nullptr;
    };
    EXPECT_EQ(view->ContentLook(1, 0, false).Text, clRed);
    EXPECT_FALSE(view->ContentLook(0, 0, false).Text.isValid());
}

TEST_F(CxGridTest, ABandedViewShowsOnlyTheColumnsOfShownBands)
{
    auto* banded = new TcxGridDBBandedTableView(form);
    banded->DataController().SetDataSource(source.get());
    banded->AddBand()->SetCaption(QStringLiteral("Balança"));
    TcxGridBand* hiddenBand = banded->AddBand();
    TcxGridDBBandedColumn* id = banded->CreateColumn();
    id->DataBinding().SetFieldName(QStringLiteral("ID"));
    TcxGridDBBandedColumn* kind = banded->CreateColumn();
    kind->DataBinding().SetFieldName(QStringLiteral("KIND"));
    // Bands count from 0, so KIND goes to hiddenBand, the second one added. ID is given no index
    // and stays visible when that band is hidden.
    kind->SetBandIndex(1);
    // Replaces the view made in SetUp on the same level, which is why the old view's widget must
    // no longer be visible.
    grid->Levels(0)->SetGridView(banded);
    ShowForm();
    EXPECT_EQ(grid->ActiveView(), banded);
    EXPECT_FALSE(view->Widget()->isVisible());
    EXPECT_EQ(banded->VisibleColumnCount(), 2);
    hiddenBand->SetVisible(false);
    EXPECT_EQ(banded->VisibleColumnCount(), 1);
    EXPECT_EQ(banded->VisibleColumns(0), id);
    // Hiding the band hides the table's own column 1 too, while the index in VisibleColumns counts
    // shown columns only.
    EXPECT_TRUE(banded->Table()->isColumnHidden(1));
    EXPECT_EQ(banded->ClassName(), QStringLiteral("TcxGridDBBandedTableView"));
    EXPECT_EQ(kind->ClassName(), QStringLiteral("TcxGridDBBandedColumn"));
}

TEST_F(CxGridTest, ARightClickInTheRowsOpensTheViewsPopupMenu)
{
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetCaption(QStringLiteral("&Altera"));
    menu->Add(item);
    view->SetPopupMenu(menu);
    ShowForm();
    QWidget* rows = view->Table()->viewport();
    // The event carries the same point twice, in the viewport's coordinates and in the screen's,
    // since a menu opens at a screen position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), rows->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(rows, &event);
    QApplication::processEvents();
    EXPECT_TRUE(menu->Menu()->isVisible());
    // The menu is a window of its own, so it is closed here and does not stay open over the next
    // test.
    menu->Menu()->close();
}

TEST_F(CxGridTest, ADoubleClickRunsTheViewsHandler)
{
    int doubleClicks = 0;
    db::TComponent* sender = nullptr;
    view->OnDblClick = [&](db::TComponent* s) {
        ++doubleClicks;
        sender = s;
    };
    ShowForm();
    GridTableView* table = view->Table();
    const QRect cell = table->visualRect(table->model()->index(1, 1));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // A double click also contains ordinary presses, yet the handler must run just once. The first
    // press has already moved to the clicked record: row 1 is RecNo 2.
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(sender, view);
    EXPECT_EQ(list->RecNo(), 2);
}

} // namespace
