#include "DataUiFixture.h"

#include "support/ScriptedPresenter.h"

#include "ui/Form.h"
#include "ui/data/CxDBSpinEdit.h"
#include "ui/data/DBCheckBox.h"
#include "ui/data/DBComboBox.h"
#include "ui/data/DBNavigator.h"
#include "ui/data/DBRadioGroup.h"

#include "db/Fields.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace ui;

namespace {

class DataControlsTest : public DataUiTest {
protected:
    template <class T> T* Place(const QString& field)
    {
        auto* control = new T(form);
        control->SetParent(form);
        control->SetDataSource(source.get());
        control->SetDataField(field);
        return control;
    }
    double Number(const QString& field) const { return list->FieldByName(field)->AsFloat(); }
};

TEST_F(DataControlsTest, ACheckBoxWritesItsValuesAndReportsEveryChangeOfState)
{
    auto* flag = Place<TDBCheckBox>(QStringLiteral("FLAG"));
    flag->SetValueChecked(QStringLiteral("1"));
    flag->SetValueUnchecked(QStringLiteral("0"));
    flag->SetCaption(QStringLiteral("Envia Peso"));
    int clicks = 0;
    flag->OnClick = [&](db::TComponent*) { ++clicks; };
    ShowForm();
    auto* box = static_cast<QCheckBox*>(flag->Widget());
    EXPECT_TRUE(flag->Checked());

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_FALSE(flag->Checked());
    EXPECT_EQ(list->State(), db::TDataSetState::dsEdit);
    EXPECT_EQ(FieldText(QStringLiteral("FLAG")), QStringLiteral("0"));
    EXPECT_EQ(clicks, 1);

    list->Cancel(); // the record's value comes back: ticked again
    EXPECT_TRUE(flag->Checked());
    EXPECT_EQ(clicks, 2);
    list->Next(); // FLAG 0
    EXPECT_FALSE(flag->Checked());
    EXPECT_EQ(clicks, 3);
    list->Next(); // FLAG null: clear, no change of state
    EXPECT_FALSE(flag->Checked());
    EXPECT_EQ(clicks, 3);
    list->Edit();
    list->FieldByName(QStringLiteral("FLAG"))->SetAsFloat(1);
    EXPECT_TRUE(flag->Checked());
    EXPECT_EQ(clicks, 4);
    list->Cancel();
}

TEST_F(DataControlsTest, ARadioGroupWritesTheChosenValueAtOnce)
{
    auto* protocol = Place<TcxDBRadioGroup>(QStringLiteral("QTY"));
    protocol->SetColumns(3);
    protocol->SetItems(
        {QStringLiteral("Convencional"), QStringLiteral("Prix Toledo PRT1"), QStringLiteral("Tru-Test")});
    protocol->SetValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("10")});
    protocol->SetShowBorder(false);
    protocol->SetTransparent(true);
    protocol->SetBounds(10, 10, 400, 30);
    int clicks = 0;
    protocol->OnClick = [&](db::TComponent*) { ++clicks; };
    ShowForm();
    EXPECT_EQ(protocol->ItemIndex(), -1) << "2,5 is none of the values";

    const auto buttons = static_cast<QGroupBox*>(protocol->Widget())->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_LT(buttons[0]->x(), buttons[1]->x()) << "three columns side by side";
    QTest::mouseClick(buttons[2], Qt::LeftButton, {}, QPoint(6, buttons[2]->height() / 2));
    EXPECT_EQ(protocol->ItemIndex(), 2);
    EXPECT_EQ(list->State(), db::TDataSetState::dsEdit);
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("QTY")), 10);
    EXPECT_EQ(clicks, 1);

    list->Post();
    list->Next(); // QTY 10 as read
    EXPECT_EQ(protocol->ItemIndex(), 2);
    list->First(); // QTY 10 as posted
    EXPECT_EQ(protocol->ItemIndex(), 2);
    list->Last();
    EXPECT_EQ(protocol->ItemIndex(), -1);
    EXPECT_EQ(clicks, 1) << "only the user's choice counts as a click";

    auto* routine = Place<TDBRadioGroup>(QStringLiteral("KIND"));
    routine->SetItems({QStringLiteral("Fixa"), QStringLiteral("Genérica")});
    routine->SetValues({QStringLiteral("F"), QStringLiteral("G")});
    list->First();
    EXPECT_EQ(routine->ItemIndex(), 1);
    routine->SetItemIndex(0);
    EXPECT_EQ(FieldText(QStringLiteral("KIND")), QStringLiteral("F"));
    EXPECT_EQ(routine->ClassName(), QStringLiteral("TDBRadioGroup"));
    EXPECT_EQ(protocol->ClassName(), QStringLiteral("TcxDBRadioGroup"));
}

TEST_F(DataControlsTest, ASpinEditStaysInItsRangeAndWritesAtOnce)
{
    auto* decimals = Place<TcxDBSpinEdit>(QStringLiteral("FLAG"));
    decimals->SetMinValue(1);
    decimals->SetMaxValue(10);
    ShowForm();
    auto* spin = static_cast<QSpinBox*>(decimals->Widget());
    EXPECT_EQ(decimals->Value(), 1);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("FLAG")), 2);
    EXPECT_EQ(list->State(), db::TDataSetState::dsEdit);
    decimals->SetValue(99);
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("FLAG")), 10);
    list->Cancel();
    list->Last(); // null
    EXPECT_EQ(decimals->Text(), QString());
}

TEST_F(DataControlsTest, AListComboBoxWritesTheChoiceAndReportsIt)
{
    auto* op = Place<TDBComboBox>(QStringLiteral("NAME"));
    op->SetStyle(csDropDownList);
    op->SetSorted(true);
    op->SetItems({QStringLiteral("two"), QStringLiteral("one"), QStringLiteral("NULO")});
    op->SetCursor(crHandPoint);
    QStringList changes;
    op->OnChange = [&](db::TComponent*) { changes << op->Text(); };
    EXPECT_EQ(op->Items(), (QStringList{QStringLiteral("NULO"), QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(op->Text(), QStringLiteral("one"));
    EXPECT_EQ(op->Widget()->cursor().shape(), Qt::PointingHandCursor);
    ShowForm();

    auto* combo = static_cast<QComboBox*>(op->Widget());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("two"));
    EXPECT_EQ(changes, QStringList{QStringLiteral("two")});
    list->Cancel();
    EXPECT_EQ(op->Text(), QStringLiteral("one"));
    list->Last(); // "three" is not in the list
    EXPECT_EQ(op->ItemIndex(), -1);
    EXPECT_EQ(changes.size(), 1) << "a record's value is not a change by the user";
}

TEST_F(DataControlsTest, AComboBoxsOpenListShowsItsLongestTextWhole)
{
    auto* op = Place<TDBComboBox>(QStringLiteral("NAME"));
    op->SetStyle(csDropDownList);
    op->SetBounds(10, 10, 60, 21); // narrower than its texts, as a screen may lay it out
    op->SetItems({QStringLiteral("IGUAL"), QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR IGUAL")});
    ShowForm();
    auto* combo = static_cast<QComboBox*>(op->Widget());
    const int widest = combo->view()->fontMetrics().horizontalAdvance(QStringLiteral("MAIOR IGUAL"));
    combo->showPopup();
    EXPECT_GE(combo->view()->viewport()->width(), widest);
    combo->hidePopup();
}

TEST_F(DataControlsTest, ANavigatorWithInsertAndDeleteOnly)
{
    auto* navigator = new TDBNavigator(form);
    navigator->SetParent(form);
    navigator->SetBounds(10, 10, 40, 19);
    navigator->SetDataSource(source.get());
    navigator->SetVisibleButtons(nbInsert | nbDelete);
    navigator->SetFlat(true);
    ShowForm();
    EXPECT_FALSE(navigator->Button(nbFirst)->isVisible());
    ASSERT_TRUE(navigator->Button(nbInsert)->isVisible());
    EXPECT_EQ(navigator->Button(nbInsert)->width(), 20);

    QTest::mouseClick(navigator->Button(nbInsert), Qt::LeftButton);
    EXPECT_EQ(list->State(), db::TDataSetState::dsInsert);
    list->FieldByName(QStringLiteral("ID"))->SetAsFloat(9);
    list->Post();
    EXPECT_EQ(list->RecordCount(), 4);

    {
        uitest::ScriptedPresenter presenter;
        presenter.Answer(mrCancel);
        QTest::mouseClick(navigator->Button(nbDelete), Qt::LeftButton);
        EXPECT_EQ(list->RecordCount(), 4);
        EXPECT_EQ(presenter.Last().Text, QStringLiteral("Delete record?"));
    }
    {
        uitest::ScriptedPresenter presenter;
        presenter.Answer(mrOk);
        QTest::mouseClick(navigator->Button(nbDelete), Qt::LeftButton);
        EXPECT_EQ(list->RecordCount(), 3);
    }
    navigator->SetConfirmDelete(false);
    QTest::mouseClick(navigator->Button(nbDelete), Qt::LeftButton);
    EXPECT_EQ(list->RecordCount(), 2);
    EXPECT_TRUE(errors.isEmpty());

    list->Close();
    EXPECT_FALSE(navigator->ButtonEnabled(nbInsert));
    EXPECT_FALSE(navigator->ButtonEnabled(nbDelete));
}

} // namespace
