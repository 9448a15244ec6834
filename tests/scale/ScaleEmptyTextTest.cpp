// Oracle has no empty text: a field the user clears is stored as NULL, so
// the filter's "NULO" finds the record, as it would on Oracle.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "ModalHelper.h"
#include "db/DataSet.h"
#include "listing/C_FiltroGlobal2.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBComboBox.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBNavigator.h"

#include <QTest>
#include <QToolButton>

namespace {

// Gives the keys in the order the dataset lists them. It moves the dataset's cursor and leaves it
// at the end, so the row that was current is lost.
QList<int> ListedKeys(db::TDataSet& list)
{
    QList<int> keys;
    for (list.First(); !list.Eof(); list.Next())
        keys << list.FieldByName(QStringLiteral("ID_BALANCA"))->AsInteger();
    return keys;
}

using ScaleEmptyText = ScaleTestOn;

TEST_P(ScaleEmptyText, AClearedFieldIsStoredAsNullAndTheFilterFindsItAsNulo)
{
    TF_Balanca& list = OpenList();
    auto* grid = list.grdBalancaDBTableView1;
    // Model 2 must start with a value, or clearing the field would prove nothing. Stored reads a
    // NULL as empty text, so anything different from an empty string is a real value.
    ASSERT_NE(StoredModel(QStringLiteral("2"), QStringLiteral("CARACTER_INICIO")), QString());

    screen::ClickRow(grid, screen::RowShowing(grid, QStringLiteral("ID_BALANCA"), QStringLiteral("2")));
    screen::OnModal<TF_BalancaDetalhe>([](TF_BalancaDetalhe& d) {
        // Typing an empty text clears the field; Ctrl+S then saves the record and closes the
        // screen.
        screen::TypeInto(d.edtInicioString, QString());
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Altera);
    // The condition is left to the database because Stored turns both NULL and empty text into the
    // same empty string.
    EXPECT_EQ(Stored(QStringLiteral(
                  "SELECT COUNT(*) FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = 2 AND CARACTER_INICIO IS NULL")),
              QStringLiteral("1"));

    // The handler is set before B_Filtro is clicked, as that click opens the modal filter. The
    // cast gives null if some other form comes up instead.
    uitest::ModalHelper::OnNextModal([](QWidget* window) {
        auto* filter = dynamic_cast<TF_FiltroGlobal2*>(ui::TForm::FromWindow(window));
        ASSERT_NE(filter, nullptr);
        // The condition is constantly true, so the steps wait for nothing beyond the window having
        // settled.
        screen::WhenSettled(
            window, [] { return true; },
            [filter] {
                // The insert button adds the condition row that the two combo boxes then fill:
                // first the column, then the operator. NULO needs no value, so OK follows at once.
                QTest::mouseClick(filter->DBNavigator1->Button(ui::nbInsert), Qt::LeftButton);
                screen::Choose(filter->DBComboBox1, QStringLiteral("CARACTER_INICIO"));
                screen::Choose(filter->DBComboBox2, QStringLiteral("NULO"));
                QTest::mouseClick(filter->B_OK->Widget(), Qt::LeftButton);
            });
    });
    screen::Click(list.B_Filtro);
    // Model 1 never had a start character; model 2 has none since it was cleared.
    EXPECT_EQ(ListedKeys(*list.MainTable), QList<int>({1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ScaleEmptyText, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
