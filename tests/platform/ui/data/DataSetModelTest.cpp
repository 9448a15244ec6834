#include "DataUiFixture.h"

#include "ui/Form.h"
#include "ui/data/DBGrid.h"
#include "ui/data/DataSetModel.h"
#include "ui/data/GridTableView.h"

#include "db/Exceptions.h"
#include "db/Fields.h"

#include <QApplication>
#include <QScrollBar>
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

    // Closing empties the view; opening fills it again.
    list->Close();
    EXPECT_EQ(model->rowCount(), 0);
    list->Open();
    EXPECT_EQ(model->rowCount(), 3);
}

} // namespace
