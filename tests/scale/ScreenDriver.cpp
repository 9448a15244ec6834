/*
 * Plays the user on the module's windows through simulated Qt key presses and mouse clicks, and
 * reads back what radio groups and grids display. Targets are found by visible text or field name:
 * RowShowing turns a text into a row number, which the click functions turn into a point in the
 * table's viewport. WhenSettled instead puts its steps off to the event loop, polling with
 * single-shot timers until the window is active and ready.
 */
#include "ScreenDriver.h"

#include "ui/ComboBox.h"
#include "ui/Control.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBCheckBox.h"
#include "ui/data/DBComboBox.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBRadioGroup.h"
#include "ui/data/DataSetModel.h"
#include "ui/data/GridTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace screen {

namespace {

// Both sides must match exactly once the button's accelerator marks are stripped, so callers pass
// the plain caption.
QRadioButton* radioButton(const ui::TCustomDBRadioGroup* group, const QString& caption)
{
    for (QRadioButton* button : group->Widget()->findChildren<QRadioButton*>())
        if (ui::StripAccelChars(button->text()) == caption)
            return button;
    return nullptr;
}

int columnOf(const ui::DataSetModel* model, const QString& fieldName)
{
    const auto& columns = model->Columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// At this step the limit below allows roughly 5000 / 20 = 250 polls.
constexpr int SettleStepMs = 20;
constexpr qint64 ActivationTimeoutMs = 5000;
constexpr int ReactivationTimeoutMs = 1000;

// Each poll hands the same running timer to the next, so the limit covers the whole wait and not a
// single step.
void settleThenRun(QPointer<QWidget> window, std::function<bool()> ready, std::function<void()> steps,
                   QElapsedTimer waited)
{
    QTimer::singleShot(SettleStepMs, [window, ready = std::move(ready), steps = std::move(steps), waited]() mutable {
        // The QPointer is null once the window is destroyed; polling then ends without calling
        // ready or steps, which may refer to its form.
        if (!window)
            return;
        const bool settled = window->isActiveWindow() && ready();
        if (!settled && waited.elapsed() < ActivationTimeoutMs) {
            settleThenRun(window, std::move(ready), std::move(steps), waited);
            return;
        }
        // A timeout is recorded as a failure but the steps still run, so a modal window they close
        // is not left open.
        EXPECT_TRUE(settled) << "window '" << window->windowTitle().toStdString() << "' never became ready and active";
        steps();
    });
}

QPoint rowCentre(ui::TcxGridDBTableView* view, int row)
{
    ui::GridTableView* table = view->Table();
    return table->visualRect(table->model()->index(row, 0)).center();
}

} // namespace

void Click(const ui::TControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }

void Toggle(ui::TDBCheckBox* box)
{
    box->SetFocus();
    QTest::keyClick(box->Widget(), Qt::Key_Space);
}

void Choose(ui::TCustomDBRadioGroup* group, const QString& caption)
{
    QRadioButton* button = radioButton(group, caption);
    if (!button) {
        ADD_FAILURE() << "no radio button '" << caption.toStdString() << "'";
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

namespace {

// Home, then Down as often as the item's place in the list.
void chooseWithKeys(QWidget* box, const QStringList& items, const QString& item)
{
    const auto index = items.indexOf(item);
    if (index < 0) {
        ADD_FAILURE() << "no item '" << item.toStdString() << "'";
        return;
    }
    // Home gives a known start whatever was selected before: the item at index 2 takes Home and
    // two Downs, the first one Home alone.
    QTest::keyClick(box, Qt::Key_Home);
    for (qsizetype i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

void Choose(ui::TDBComboBox* box, const QString& item) { chooseWithKeys(box->Widget(), box->Items(), item); }

void Choose(ui::TComboBox* box, const QString& item) { chooseWithKeys(box->Widget(), box->Items(), item); }

QString Chosen(const ui::TCustomDBRadioGroup* group)
{
    for (QRadioButton* button : group->Widget()->findChildren<QRadioButton*>())
        if (button->isChecked())
            return ui::StripAccelChars(button->text());
    return QString();
}

bool WaitActive(QWidget* window) { return QTest::qWaitForWindowActive(window); }

// Returns at once; the steps run later from the event loop, so whatever they capture by reference
// must still exist then.
void WhenSettled(QWidget* window, std::function<bool()> ready, std::function<void()> steps)
{
    QElapsedTimer waited;
    waited.start();
    settleThenRun(window, std::move(ready), std::move(steps), waited);
}

QString CellText(ui::TcxGridDBTableView* view, int row, const QString& fieldName)
{
    const ui::DataSetModel* model = view->Model();
    const int column = columnOf(model, fieldName);
    // An unknown field or a row out of range reads the same as an empty cell.
    if (column < 0 || row < 0 || row >= model->rowCount())
        return QString();
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

int RowShowing(ui::TcxGridDBTableView* view, const QString& fieldName, const QString& text)
{
    for (int row = 0; row < view->Model()->rowCount(); ++row)
        if (CellText(view, row, fieldName) == text)
            return row;
    return -1;
}

void ClickRow(ui::TcxGridDBTableView* view, int row)
{
    QTest::mouseClick(view->Table()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(view, row));
}

void DoubleClickRow(ui::TcxGridDBTableView* view, int row)
{
    QTest::mouseDClick(view->Table()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(view, row));
}

void DoubleClickInside(ui::TcxGridDBTableView* view)
{
    QWidget* viewport = view->Table()->viewport();
    // A fixed point near the top needs no row, so this also works on an empty grid.
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(viewport->width() / 2, 10));
}

} // namespace screen
