#include "DataUiFixture.h"

#include "ui/Form.h"
#include "ui/data/DBGrid.h"
#include "ui/data/DataSetModel.h"
#include "ui/data/GridTableView.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWindow>

using namespace ui;

namespace {

// The grids repaint only what changed and draw from kept copies; what the
// screen shows after a change must be what drawing the widget afresh shows.
class GridPaintTest : public DataUiTest {
protected:
    void SetUp() override
    {
        DataUiTest::SetUp();
        grid = new TDBGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 400, 200);
        grid->SetDataSource(source.get());
        ShowForm();
    }

    // The pixels of `widget` as they are on the screen now.
    static QImage OnScreen(QWidget* widget)
    {
        QApplication::processEvents();
        const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
        const QPixmap shot = widget->window()->windowHandle()->screen()->grabWindow(
            widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height());
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The pixels of `widget` drawn afresh.
    static QImage Fresh(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static void ExpectScreenUpToDate(QWidget* widget, const char* what)
    {
        EXPECT_TRUE(OnScreen(widget) == Fresh(widget)) << "the screen is behind: " << what;
    }

    GridTableView* Table() const { return grid->Table(); }

    TDBGrid* grid = nullptr;
};

TEST_F(GridPaintTest, TheScreenFollowsTheRecordsTitlesAndReopenings)
{
    ASSERT_FALSE(OnScreen(Table()->viewport()).isNull());
    ExpectScreenUpToDate(Table()->verticalHeader()->viewport(), "row header at first");

    list->Next();
    list->Next();
    ExpectScreenUpToDate(Table()->verticalHeader()->viewport(), "row mark moved to the third row");
    list->Edit();
    ExpectScreenUpToDate(Table()->verticalHeader()->viewport(), "row mark while editing");
    list->Cancel();

    // A short title: the column keeps its width, only the text differs.
    const int width = Table()->columnWidth(1);
    grid->Columns().Items(1)->Title().SetCaption(QStringLiteral("Item"));
    ASSERT_EQ(Table()->columnWidth(1), width);
    ExpectScreenUpToDate(Table()->horizontalHeader()->viewport(), "a title changed");
    // A header that never drew the old title draws the same.
    auto* other = new TDBGrid(form);
    other->SetParent(form);
    other->SetBounds(0, 200, 400, 200);
    other->SetDataSource(source.get());
    other->Columns().Items(1)->Title().SetCaption(QStringLiteral("Item"));
    QApplication::processEvents();
    EXPECT_TRUE(OnScreen(Table()->horizontalHeader()->viewport()) ==
                Fresh(other->Table()->horizontalHeader()->viewport()))
        << "the title header drew a kept copy of the old title";

    list->Close();
    list->SetSQL({QStringLiteral("SELECT ID, NAME, QTY, FLAG, KIND FROM T ORDER BY NAME")});
    list->Open();
    ExpectScreenUpToDate(Table()->viewport(), "cells after a reopening in a new order");
    ExpectScreenUpToDate(Table()->verticalHeader()->viewport(), "row mark after a reopening");
    ExpectScreenUpToDate(Table()->horizontalHeader()->viewport(), "titles after a reopening");
}

// Lines lie on the last pixel row of each row and the last pixel column of
// each column; each kind can be switched off on its own.
TEST_F(GridPaintTest, GridLinesBetweenRowsAndBetweenColumnsEachOnTheirOwn)
{
    GridTableView* table = Table();
    QStyleOptionViewItem option;
    option.initFrom(table);
    const QRgb lineColor =
        QColor::fromRgba(static_cast<QRgb>(table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table)))
            .rgb();
    const QHeaderView* rows = table->verticalHeader();
    const QHeaderView* columns = table->horizontalHeader();
    const int rowLine = rows->sectionViewportPosition(0) + rows->sectionSize(0) - 1;
    const int columnLine = columns->sectionViewportPosition(0) + columns->sectionSize(0) - 1;
    // Points on each line away from the other kind, and inside a cell.
    const QPoint onRowLine(columnLine - 5, rowLine);
    const QPoint onColumnLine(columnLine, rowLine - 5);
    const QPoint inCell(columnLine - 5, rowLine - 5);
    const QPoint belowLastRow(columnLine - 5, rows->length() + 5);

    struct Case {
        TDBGridOptions options;
        bool rowLines;
        bool columnLines;
    };
    const TDBGridOptions base = grid->Options() & ~TDBGridOptions(dgRowLines | dgColLines);
    const Case cases[] = {
        {base | dgRowLines | dgColLines, true, true},
        {base | dgRowLines, true, false},
        {base | dgColLines, false, true},
        {base, false, false},
    };
    for (const Case& c : cases) {
        grid->SetOptions(c.options);
        const QImage image = OnScreen(table->viewport());
        EXPECT_EQ(image.pixel(onRowLine) == lineColor, c.rowLines) << "rows " << c.rowLines;
        EXPECT_EQ(image.pixel(onColumnLine) == lineColor, c.columnLines) << "columns " << c.columnLines;
        EXPECT_NE(image.pixel(inCell), lineColor);
        EXPECT_NE(image.pixel(belowLastRow), lineColor) << "lines end with the rows";
    }
}

} // namespace
