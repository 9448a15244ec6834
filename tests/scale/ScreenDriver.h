#pragma once

#include "UiTestFixture.h"
#include "ModalHelper.h"

#include "ui/Form.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace ui {
class TControl;
class TComboBox;
class TCustomDBRadioGroup;
class TDBComboBox;
class TDBCheckBox;
class TDBEdit;
class TcxGridDBTableView;
} // namespace ui

// What a user does to the module's windows, done with real key presses and
// mouse clicks on the widgets.
namespace screen {

void Click(const ui::TControl* control);
// Focuses the edit, selects what it holds and types over it.
using uitest::TypeInto;
// Ticks or clears a check box with the space bar.
void Toggle(ui::TDBCheckBox* box);
// Clicks the radio button with this caption.
void Choose(ui::TCustomDBRadioGroup* group, const QString& caption);
// Picks an item of a drop-down list with the keyboard.
void Choose(ui::TDBComboBox* box, const QString& item);
void Choose(ui::TComboBox* box, const QString& item);
// The caption of the radio button that shows as chosen; empty when none.
QString Chosen(const ui::TCustomDBRadioGroup* group);
// A key pressed where the user's focus is, with the window active.
using uitest::PressKey;
bool WaitActive(QWidget* window);

// The text a grid shows for a field in a row.
QString CellText(ui::TcxGridDBTableView* view, int row, const QString& fieldName);
// The first row whose field shows this text; -1 when none does.
int RowShowing(ui::TcxGridDBTableView* view, const QString& fieldName, const QString& text);
void ClickRow(ui::TcxGridDBTableView* view, int row);
void DoubleClickRow(ui::TcxGridDBTableView* view, int row);
// A double-click where the rows would be.
void DoubleClickInside(ui::TcxGridDBTableView* view);

// Runs steps once the window is active and ready says its show handling is
// over (a show handler may let pending events run before it has finished).
void WhenSettled(QWidget* window, std::function<bool()> ready, std::function<void()> steps);

// Runs steps on the next modal window once it is shown, settled and
// active. A window of another kind fails the test and is closed.
template <class Form> void OnModal(std::function<void(Form&)> steps, std::function<bool(Form&)> ready = nullptr)
{
    uitest::ModalHelper::OnNextModal([steps = std::move(steps), ready = std::move(ready)](QWidget* window) {
        auto* form = dynamic_cast<Form*>(ui::TForm::FromWindow(window));
        if (!form) {
            ADD_FAILURE() << "unexpected modal window '" << window->windowTitle().toStdString() << "'";
            window->hide();
            return;
        }
        WhenSettled(
            window, [form, ready] { return !ready || ready(*form); }, [form, steps] { steps(*form); });
    });
}

} // namespace screen
