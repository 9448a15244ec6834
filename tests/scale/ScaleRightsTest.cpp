// Deleting scale models from the list, and what each demo user may do
// there: GERENTE everything, CONSULTA creates and looks but neither alters
// nor deletes.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "DemoSuite.h"
#include "ScriptedPresenter.h"
#include "db/DataSet.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBText.h"

namespace {

// The tests pick their record by this key and not by its position in the grid.
const QString KeyField = QStringLiteral("ID_BALANCA");

using ScaleDelete = ScaleTestOn;

// The same record is tried twice, first with No and then with Yes. The order matters: after Yes
// there would be no record 3 left to refuse.
TEST_P(ScaleDelete, ExcluiAsksFirstAndDeletesOnlyOnYes)
{
    TF_Balanca& list = OpenList();
    auto* grid = list.grdBalancaDBTableView1;
    // This is counted once, before both answers: No must leave the count as it is, and Yes must
    // bring it to one less.
    const int before = StoredCount();
    for (const ui::TModalResult answer : {ui::mrNo, ui::mrYes}) {
        SCOPED_TRACE(answer == ui::mrYes ? "Yes" : "No");
        screen::ClickRow(grid, screen::RowShowing(grid, KeyField, QStringLiteral("3")));
        uitest::ScriptedPresenter dialogs;
        // The answer is queued before the click, because the click does not return until the
        // question is answered.
        dialogs.Answer(answer);
        screen::Click(list.B_Exclui);
        // The checks below read the last dialog, so the test stops here if there was none.
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Last().Type, ui::mtConfirmation);
        // The record is named, and a hurried Enter keeps it.
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Deseja excluir registro?\n\n3 - PRIX TOLEDO PRT1"));
        EXPECT_EQ(dialogs.Last().DefaultButton, ui::mbNo);
        const bool deleted = answer == ui::mrYes;
        EXPECT_EQ(StoredCount(), deleted ? before - 1 : before);
        // The total alone could hide the loss of a different record, so record 3 is counted by its
        // own key as well.
        EXPECT_EQ(StoredModel(QStringLiteral("3"), QStringLiteral("COUNT(*)")),
                  deleted ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(screen::RowShowing(grid, KeyField, QStringLiteral("3")) >= 0, !deleted);
        // After either answer nothing may be left open: no edit, no pending update and no
        // transaction.
        EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsBrowse);
        EXPECT_FALSE(list.MainTable->UpdatesPending());
        EXPECT_FALSE(InTransaction());
    }
    // The others are where they were.
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")),
              QStringLiteral("BALANÇA CONVENCIONAL"));
}

using ScaleRights = ScaleTestOn;

TEST_P(ScaleRights, GerenteMayDoEverything)
{
    TF_Balanca& list = OpenList();
    // With a record selected, the state of the buttons speaks for the user's rights and not for
    // the lack of a record.
    screen::ClickRow(list.grdBalancaDBTableView1,
                     screen::RowShowing(list.grdBalancaDBTableView1, KeyField, QStringLiteral("2")));
    EXPECT_TRUE(list.B_Novo->Enabled());
    EXPECT_TRUE(list.B_Altera->Enabled());
    EXPECT_TRUE(list.B_Exclui->Enabled());
}

TEST_P(ScaleRights, ConsultaSeesTheRecordButNeitherAltersNorDeletesIt)
{
    // The login comes before the list is opened, so the list starts with this user's rights.
    LogInAs(demo_suite::LimitedUser);
    TF_Balanca& list = OpenList();
    auto* grid = list.grdBalancaDBTableView1;
    screen::ClickRow(grid, screen::RowShowing(grid, KeyField, QStringLiteral("2")));
    EXPECT_FALSE(list.B_Exclui->Enabled());
    EXPECT_TRUE(list.B_Novo->Enabled());   // the demo lets CONSULTA create
    // Without an enabled button the click below would open no window, so the test stops here.
    ASSERT_TRUE(list.B_Altera->Enabled()); // to look at the record

    uitest::ScriptedPresenter dialogs; // nothing is asked
    QString shown;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        shown = d.txtCodigo->Text() + QLatin1Char(' ') + d.edtNome->Text();
        screen::TypeInto(d.edtNome, QStringLiteral("outro nome"));
        EXPECT_EQ(d.edtNome->Text(), QStringLiteral("BALANÇA CONVENCIONAL")) << "typing is not taken";
        // An accepted save would close the window; here it has to stay open, as this user may not
        // alter the record.
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(d.Visible());
        // The refused typing left nothing to save, so Escape closes the window without a question.
        screen::PressKey(d, Qt::Key_Escape);
    });
    screen::Click(list.B_Altera);
    EXPECT_EQ(shown, QStringLiteral("2 BALANÇA CONVENCIONAL"));
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsBrowse);
    // The database is read as well, because the screen alone would not show that the save wrote
    // nothing.
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")),
              QStringLiteral("BALANÇA CONVENCIONAL"));
}

// Each test in these suites runs once for each of the two engines.
INSTANTIATE_TEST_SUITE_P(Engines, ScaleDelete, test_engine::BothEngines(), test_engine::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ScaleRights, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
