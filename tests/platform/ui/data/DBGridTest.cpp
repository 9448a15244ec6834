#include "DataUiFixture.h"

#include "ui/Form.h"
#include "ui/data/DBGrid.h"
#include "ui/data/DataSetModel.h"
#include "ui/data/GridTableView.h"

#include "db/Fields.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

using namespace ui;

namespace {

class DBGridTest : public DataUiTest {
protected:
    void SetUp() override
    {
        DataUiTest::SetUp();
        grid = new TDBGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 560, 300);
        grid->SetDataSource(source.get());
    }
    void ClickTitle(int column)
    {
        QHeaderView* header = grid->Table()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        QApplication::processEvents();
    }
    TDBGrid* grid = nullptr;
};

TEST_F(DBGridTest, ATitleClickGivesTheColumnWithItsFieldAndGrid)
{
    std::vector<std::pair<QString, TDBGrid*>> clicked;
    grid->OnTitleClick = [&](TColumn* column) { clicked.emplace_back(column->FieldName(), column->Grid()); };
    ShowForm();
    ClickTitle(2);
    ClickTitle(0);
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[0].first, QStringLiteral("QTY"));
    EXPECT_EQ(clicked[0].second, grid);
    EXPECT_EQ(clicked[1].first, QStringLiteral("ID"));
    EXPECT_EQ(list->RecNo(), 1) << "a title click does not move the record";
}

TEST_F(DBGridTest, AColumnSurvivesAHandlerThatReopensTheQuery)
{
    QString afterReopen;
    grid->OnTitleClick = [&](TColumn* column) {
        list->Close();
        list->Open();
        afterReopen = column->FieldName() + QLatin1Char('/') + column->Title().Caption();
    };
    ShowForm();
    ClickTitle(1);
    EXPECT_EQ(afterReopen, QStringLiteral("NAME/NAME"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DBGridTest, SelectedIndexIsTheFocusedColumnAndCanBeSet)
{
    ShowForm();
    EXPECT_EQ(grid->FieldCount(), 5);
    EXPECT_EQ(grid->Columns().Count(), 5);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    grid->SetSelectedIndex(4);
    EXPECT_EQ(grid->SelectedIndex(), 4);
    EXPECT_EQ(grid->Table()->currentIndex().column(), 4);
    EXPECT_EQ(grid->SelectedField()->FieldName(), QStringLiteral("KIND"));
    grid->SetSelectedIndex(0);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(list->RecNo(), 1);

    // The column stays selected when the record moves and the rows are reread.
    grid->SetSelectedIndex(2);
    list->Next();
    list->Close();
    list->Open();
    EXPECT_EQ(grid->SelectedIndex(), 2);
}

TEST_F(DBGridTest, ReadOnlyGridsRefuseEditingAndEditableOnesWriteTheField)
{
    DataSetModel* model = grid->Model();
    grid->SetReadOnly(true);
    EXPECT_FALSE(model->flags(model->index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model->setData(model->index(0, 1), QStringLiteral("x")));
    EXPECT_EQ(list->State(), db::TDataSetState::dsBrowse);

    grid->SetReadOnly(false);
    ASSERT_TRUE(model->flags(model->index(1, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model->setData(model->index(1, 1), QStringLiteral("dois")));
    EXPECT_EQ(list->RecNo(), 2);
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("dois"));

    EXPECT_FALSE(model->setData(model->index(1, 2), QStringLiteral("abc")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("'abc'")));
    EXPECT_DOUBLE_EQ(list->FieldByName(QStringLiteral("QTY"))->AsFloat(), 10);
    list->Cancel();
}

TEST_F(DBGridTest, CustomColumnsShowTheirTitlesWidthsAndVisibility)
{
    TColumn* name = grid->Columns().Add();
    name->SetFieldName(QStringLiteral("NAME"));
    name->Title().SetCaption(QStringLiteral("Nome"));
    name->SetWidth(180);
    TColumn* id = grid->Columns().Add();
    id->SetFieldName(QStringLiteral("ID"));
    TColumn* hidden = grid->Columns().Add();
    hidden->SetFieldName(QStringLiteral("KIND"));
    hidden->SetVisible(false);
    ShowForm();

    EXPECT_EQ(grid->Columns().State(), csCustomized);
    EXPECT_EQ(grid->FieldCount(), 3);
    GridTableView* table = grid->Table();
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ID"));
    EXPECT_EQ(table->columnWidth(0), 180);
    EXPECT_TRUE(table->isColumnHidden(2));

    // Widths and visibility outlive a reopen; a width the user drags is kept.
    table->horizontalHeader()->resizeSection(0, 120);
    list->Close();
    list->Open();
    EXPECT_EQ(table->columnWidth(0), 120);
    EXPECT_EQ(name->Width(), 120);
    EXPECT_TRUE(table->isColumnHidden(2));
}

} // namespace
