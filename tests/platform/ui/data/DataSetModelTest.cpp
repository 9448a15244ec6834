#include "DataUiFixture.h"

#include "ui/Form.h"
#include "ui/data/DBGrid.h"
#include "ui/data/DataSetModel.h"
#include "ui/data/GridTableView.h"

#include "db/Exceptions.h"
#include "db/Fields.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace ui;

namespace {

class DataSetModelTest : public DataUiTest {
protected:
    TDBGrid* PlaceGrid()
    {
        auto* grid = new TDBGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 500, 300);
        grid->SetDataSource(source.get());
        return grid;
    }
    void ClickRow(TDBGrid* grid, int row)
    {
        GridTableView* table = grid->Table();
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
};

TEST_F(DataSetModelTest, AGridOverAHugeTableFetchesOnlyWhatItShowsAndMoreAsItScrolls)
{
    Raw("CREATE TABLE BIG (N INTEGER);"
        "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < 100000) "
        "INSERT INTO BIG SELECT X FROM C;");
    auto big = Query(QStringLiteral("SELECT N FROM BIG ORDER BY N"));
    big->Open();
    source->SetDataSet(big.get());
    TDBGrid* grid = PlaceGrid();
    ShowForm();

    DataSetModel* model = grid->Model();
    const int shown = model->rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, 2 * db::TDataSet::FetchBlock);
    EXPECT_EQ(shown, big->FetchedCount());
    EXPECT_TRUE(model->canFetchMore(QModelIndex()));

    model->fetchMore(QModelIndex());
    EXPECT_EQ(model->rowCount(), shown + db::TDataSet::FetchBlock);

    QScrollBar* bar = grid->Table()->verticalScrollBar();
    const int beforeScroll = model->rowCount();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_GT(model->rowCount(), beforeScroll);
    EXPECT_LT(model->rowCount(), 1000);
    EXPECT_EQ(model->rowCount(), big->FetchedCount());
    EXPECT_EQ(model->data(model->index(beforeScroll, 0)).toString(), QString::number(beforeScroll + 1));
    source->SetDataSet(list.get());
}

TEST_F(DataSetModelTest, TheSelectedRowAndTheCurrentRecordFollowEachOther)
{
    TDBGrid* grid = PlaceGrid();
    ShowForm();
    GridTableView* table = grid->Table();
    EXPECT_EQ(table->currentIndex().row(), 0);

    ClickRow(grid, 2);
    EXPECT_EQ(list->RecNo(), 3);
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("three"));

    list->Prior();
    EXPECT_EQ(table->currentIndex().row(), 1);
    EXPECT_TRUE(table->selectionModel()->isSelected(table->currentIndex()));

    list->First();
    EXPECT_EQ(table->currentIndex().row(), 0);
}

TEST_F(DataSetModelTest, AMoveThatCannotPostLeavesTheSelectionOnTheRecord)
{
    TDBGrid* grid = PlaceGrid();
    ShowForm();
    list->BeforePost = [](db::TDataSet*) { throw db::EDatabaseError(QStringLiteral("refused")); };
    list->Edit();
    list->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("changed"));

    ClickRow(grid, 2);
    EXPECT_EQ(list->RecNo(), 1);
    EXPECT_EQ(grid->Table()->currentIndex().row(), 0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), QStringLiteral("refused"));
    list->BeforePost = nullptr;
    list->Cancel();
}

TEST_F(DataSetModelTest, CellsShowValuesAsTheirFieldsWouldForEveryRow)
{
    TDBGrid* grid = PlaceGrid();
    DataSetModel* model = grid->Model();
    ASSERT_EQ(model->columnCount(), 5);
    struct Case {
        int row;
        int column;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "one"}, {0, 2, "2,5"}, {1, 2, "10"}, {2, 2, ""}, {2, 1, "three"}, {1, 0, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model->data(model->index(c.row, c.column)).toString(), QString::fromUtf8(c.text))
            << "row " << c.row << ", column " << c.column;
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NAME"));
    EXPECT_TRUE(model->data(model->index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    // A value typed into the current record shows at once.
    list->Next();
    list->Edit();
    list->FieldByName(QStringLiteral("QTY"))->SetAsFloat(7.25);
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), QStringLiteral("7,25"));
    list->Cancel();
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), QStringLiteral("10"));

    // Closing empties the view once the events are handled; until then the
    // rows read empty. Opening fills it again.
    list->Close();
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QString());
    QApplication::processEvents();
    EXPECT_EQ(model->rowCount(), 0);
    list->Open();
    EXPECT_EQ(model->rowCount(), 3);
}

// A new order or filter closes and reopens the query at once: the grid's
// rows take the new values in place, and its columns, current cell and
// sideways scrolling stay as the user left them.
TEST_F(DataSetModelTest, AReopeningReplacesTheRowsInPlace)
{
    TDBGrid* grid = PlaceGrid();
    grid->SetBounds(0, 0, 120, 150);
    ShowForm();
    GridTableView* table = grid->Table();
    DataSetModel* model = grid->Model();
    table->setColumnWidth(1, 200);
    table->SetFocusedColumn(4);
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    const int scrolled = table->horizontalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(model, &QAbstractItemModel::rowsRemoved);

    list->Close();
    list->SetSQL({QStringLiteral("SELECT ID, NAME, QTY, FLAG, KIND FROM T ORDER BY ID DESC")});
    list->Open();
    QApplication::processEvents();

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removals.count(), 0);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("three"));
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), QStringLiteral("one"));
    EXPECT_EQ(table->columnWidth(1), 200);
    EXPECT_EQ(table->currentIndex(), model->index(0, 4));
    EXPECT_EQ(table->horizontalScrollBar()->value(), scrolled);

    // Fewer rows after the reopening: the extra ones go.
    list->Close();
    list->SetSQL({QStringLiteral("SELECT ID, NAME, QTY, FLAG, KIND FROM T WHERE ID > 1 ORDER BY ID")});
    list->Open();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("two"));
}

} // namespace

namespace {

int visibleEditors(GridTableView* table)
{
    int count = 0;
    for (const QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>())
        count += editor->isVisible() ? 1 : 0;
    return count;
}

// The rows stay in place across a reopening; a cell editor left open would
// write into whatever record now sits on its row.
TEST_F(DataSetModelTest, AnOpenCellEditorClosesWhenTheQueryReopens)
{
    TDBGrid* grid = PlaceGrid();
    ShowForm();
    GridTableView* table = grid->Table();
    const QModelIndex cell = grid->Model()->index(0, 1);
    table->setCurrentIndex(cell);
    table->edit(cell);
    QApplication::processEvents();
    ASSERT_EQ(visibleEditors(table), 1);
    QLineEdit* editor = table->viewport()->findChild<QLineEdit*>();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("typed"));

    list->Close();
    list->Open();
    QApplication::processEvents();

    EXPECT_EQ(visibleEditors(table), 0);
    EXPECT_EQ(list->State(), db::TDataSetState::dsBrowse);
    for (int row = 0; row < grid->Model()->rowCount(); ++row)
        EXPECT_NE(grid->Model()->data(grid->Model()->index(row, 1)).toString(), QStringLiteral("typed"));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
