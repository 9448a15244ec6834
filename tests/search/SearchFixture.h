#pragma once

#include "FrameworkFixture.h"
#include "ui/data/GridTableView.h"

#include <QList>
#include <functional>

class QWidget;
namespace db {
class TDataSet;
}
namespace ui {
class TEdit;
class TWinControl;
class TComboBox;
class TRadioButton;
class TCheckBox;
} // namespace ui

// The module's lookup dialogs over the test table ORVEK_PCP.TESTE:
//   1 ALFA 10.5, 2 BETA 20, 3 O'BRIEN 30, 4 GAMA (no value), 5 ALFABETO 15.
class SearchTest : public FrameworkTest {
protected:
    // Runs `act` once the next modal dialog shows, with its window active.
    static void WhileShown(const std::function<void(QWidget*)>& act);
};

// The rows of a dataset as the values of one column, in its order; the
// current row is kept.
QList<int> IdsOf(db::TDataSet* dataSet, int column = 0);

// A user's doings in a dialog.
void TypeText(ui::TEdit* edit, const QString& text);
void Choose(ui::TComboBox* box, const QString& item);
void Check(ui::TRadioButton* radio);
void Toggle(ui::TCheckBox* box);
using uitest::PressKey;
// A click on a grid's column title.
void ClickTitle(QWidget* table, int column);
