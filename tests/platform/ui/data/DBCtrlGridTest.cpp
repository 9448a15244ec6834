#include "DataUiFixture.h"

#include "ui/Form.h"
#include "ui/data/DBCheckBox.h"
#include "ui/data/DBCtrlGrid.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DataSetModel.h"

#include "db/Fields.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

using namespace ui;

namespace {

class DBCtrlGridTest : public DataUiTest {
protected:
    void SetUp() override
    {
        DataUiTest::SetUp();
        grid = new TDBCtrlGrid(form);
        grid->SetParent(form);
        grid->SetPanelHeight(29);
        grid->SetPanelWidth(400);
        grid->SetRowCount(8);
        grid->SetLeft(5);
        grid->SetTop(5);
        grid->SetDataSource(source.get());
        name = new TDBEdit(form);
        name->SetParent(grid);
        name->SetBounds(52, 3, 192, 21);
        name->SetDataSource(source.get());
        name->SetDataField(QStringLiteral("NAME"));
        qty = new TDBEdit(form);
        qty->SetParent(grid);
        qty->SetBounds(250, 3, 100, 21);
        qty->SetDataSource(source.get());
        qty->SetDataField(QStringLiteral("QTY"));
    }
    void ClickPanel(int panel, const QPoint& at)
    {
        const QRect rect = grid->PanelRect(panel);
        QTest::mouseClick(grid->Widget()->childAt(rect.topLeft() + at), Qt::LeftButton, {},
                          grid->Widget()->childAt(rect.topLeft() + at)->mapFrom(grid->Widget(), rect.topLeft() + at));
        QApplication::processEvents();
    }
    TDBCtrlGrid* grid = nullptr;
    TDBEdit* name = nullptr;
    TDBEdit* qty = nullptr;
};

TEST_F(DBCtrlGridTest, TheControlsEditTheCurrentRecordOnItsPanel)
{
    ShowForm();
    EXPECT_EQ(grid->Widget()->height(), 29 * 8 + 2 * static_cast<QFrame*>(grid->Widget())->frameWidth());
    EXPECT_EQ(name->Parent(), grid);
    EXPECT_EQ(grid->PanelIndex(), 0);
    EXPECT_EQ(name->Text(), QStringLiteral("one"));

    // A click on the third record's name makes it current, with the focus
    // on its name.
    ClickPanel(2, QPoint(60, 12));
    EXPECT_EQ(list->RecNo(), 3);
    EXPECT_EQ(grid->PanelIndex(), 2);
    EXPECT_EQ(grid->ClientWidget()->geometry().top(), 2 * 29);
    EXPECT_TRUE(name->Focused());
    EXPECT_EQ(name->Text(), QStringLiteral("three"));

    static_cast<QLineEdit*>(name->Widget())->selectAll();
    QTest::keyClicks(name->Widget(), QStringLiteral("tres"));
    QTest::keyClick(name->Widget(), Qt::Key_Up); // to the record above
    EXPECT_EQ(list->RecNo(), 2);
    EXPECT_EQ(grid->PanelIndex(), 1);
    EXPECT_EQ(list->ValueAt(2, 1).toString(), QStringLiteral("tres"));
    EXPECT_EQ(list->ValueAt(0, 1).toString(), QStringLiteral("one"));
    EXPECT_EQ(name->Text(), QStringLiteral("two"));
}

TEST_F(DBCtrlGridTest, OtherRecordsAreDrawnWithTheirOwnValues)
{
    ShowForm();
    const QImage before = grid->Widget()->grab(grid->PanelRect(1)).toImage();
    list->Edit();
    list->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("two"));
    list->FieldByName(QStringLiteral("QTY"))->SetAsFloat(10);
    list->Post();
    // The first record now holds what the second holds: drawn away from
    // the live panel, both look the same, and the second as before.
    list->Last();
    QApplication::processEvents();
    const QImage first = grid->Widget()->grab(grid->PanelRect(0)).toImage();
    const QImage second = grid->Widget()->grab(grid->PanelRect(1)).toImage();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second, before);
}

TEST_F(DBCtrlGridTest, InsertAndCtrlDeleteWorkOnThePanel)
{
    ShowForm();
    name->SetFocus();
    QTest::keyClick(name->Widget(), Qt::Key_Insert);
    EXPECT_EQ(list->State(), db::TDataSetState::dsInsert);
    EXPECT_EQ(grid->PanelIndex(), 0);
    EXPECT_EQ(name->Text(), QString());
    list->Cancel();
    QTest::keyClick(name->Widget(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(list->RecordCount(), 2);
    EXPECT_EQ(name->Text(), QStringLiteral("two"));
}

TEST_F(DBCtrlGridTest, TypingIntoAnEmptyGridStartsItsFirstRecord)
{
    auto criteria = Query(QStringLiteral("SELECT ID, NAME, QTY FROM T WHERE 1 = 0"));
    criteria->SetCachedUpdates(true);
    criteria->Open();
    source->SetDataSet(criteria.get());
    ShowForm();
    EXPECT_EQ(grid->PanelIndex(), 0);
    name->SetFocus();
    QTest::keyClicks(name->Widget(), QStringLiteral("abc"));
    EXPECT_EQ(criteria->State(), db::TDataSetState::dsInsert);
    EXPECT_EQ(name->Text(), QStringLiteral("abc")) << "the first key is not lost to the new record";
    criteria->Post();
    EXPECT_EQ(criteria->FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("abc"));
    EXPECT_EQ(grid->Model()->rowCount(), 1);
    source->SetDataSet(list.get());
}

} // namespace
