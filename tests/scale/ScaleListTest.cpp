// The scale-model list: opening a model from the grid, and the whole road
// of creating one from the host's modal call to the database.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "DemoSuite.h"
#include "ScriptedPresenter.h"
#include "support/OtherWriter.h"
#include "db/DataSet.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/Application.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBCheckBox.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBRadioGroup.h"
#include "ui/data/DBText.h"
#include "ui/data/DataSetModel.h"

#include <functional>

namespace {

// Rows are looked up by this key column, so the tests do not depend on the order in which the grid
// lists the models.
const QString KeyField = QStringLiteral("ID_BALANCA");

// One gesture that opens a model: the name labels a failure, and open performs the gesture on the
// given row. The gesture returns only after the detail window has closed again.
struct OpenWay {
    const char* name;
    std::function<void(TF_Balanca&, int row)> open;
};

using ScaleList = ScaleTestOn;

// Both gestures run on the same list and the same record, so each must leave the list browsing for
// the next one to start from the same state.
TEST_P(ScaleList, DoubleClickingARowAltersItAsAlteraDoes)
{
    // The button acts on the selected row and so needs a click on it first; the double click
    // carries its row itself.
    const OpenWay ways[] = {
        {"AlteraButton",
         [](TF_Balanca& list, int row) {
             screen::ClickRow(list.grdBalancaDBTableView1, row);
             screen::Click(list.B_Altera);
         }},
        {"DoubleClick", [](TF_Balanca& list, int row) { screen::DoubleClickRow(list.grdBalancaDBTableView1, row); }},
    };
    TF_Balanca& list = OpenList();
    const int row = screen::RowShowing(list.grdBalancaDBTableView1, KeyField, QStringLiteral("2"));
    // A negative row means that no row shows the key, and clicking on it would prove nothing.
    ASSERT_GE(row, 0);
    for (const OpenWay& way : ways) {
        SCOPED_TRACE(way.name);
        QString opened;
        // The handler has to be in place before the gesture, because the gesture does not return
        // while the modal window is open.
        screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
            opened = d.txtCodigo->Text() + QLatin1Char(' ') + d.edtNome->Text();
            EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsEdit);
            screen::PressKey(d, Qt::Key_Escape);
        });
        way.open(list, row);
        // If no detail window came up, opened is still empty and this comparison fails.
        EXPECT_EQ(opened, QStringLiteral("2 BALANÇA CONVENCIONAL"));
        EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsBrowse);
    }
}

TEST_P(ScaleList, DoubleClickingAnEmptyListDoesNothing)
{
    // The table is emptied before the list opens, so the list reads no rows at all.
    demo_suite::Exec(host, QStringLiteral("DELETE FROM ORVEK_PCP.BALANCA"));
    TF_Balanca& list = OpenList();
    ASSERT_EQ(list.grdBalancaDBTableView1->Model()->rowCount(), 0);
    EXPECT_FALSE(list.B_Altera->Enabled());
    uitest::ScriptedPresenter dialogs; // any dialog fails the test, and so does any modal window
    // There is no row to aim at, so the double click lands inside the grid itself.
    screen::DoubleClickInside(list.grdBalancaDBTableView1);
    EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsBrowse);
    EXPECT_TRUE(dialogs.Shown().empty());
}

// Another program holding the file is the embedded engine's own case.
using ScaleListOnFile = ScaleTest;

TEST_F(ScaleListOnFile, NovoWithoutAKeyFromTheSequenceSaysWhyAndLeavesNoHalfMadeModel)
{
    TF_Balanca& list = OpenList();
    const int rows = list.grdBalancaDBTableView1->Model()->rowCount();
    QStringList errors;
    // Exceptions that reach the application are collected here, so the failed key draw can be
    // counted and its text read.
    ui::Application()->OnException = [&errors](db::TComponent*, const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    };
    {
        // Another program holds the database for longer than the key may wait.
        OtherWriter other(path);
        // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything. Drawing a
        // key has to write, so it waits and then fails; ROLLBACK frees the lock again.
        other.Run("BEGIN IMMEDIATE");
        uitest::ScriptedPresenter dialogs; // no dialog, and no detail window
        screen::Click(list.B_Novo);
        other.Run("ROLLBACK");
    }
    // This stops the test when nothing was collected, since first() needs an element.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("database is locked"))) << errors.first().toStdString();
    EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsBrowse);
    // A record left half made would show up here as one row too many, or below as a pending update
    // or an open transaction.
    EXPECT_EQ(list.grdBalancaDBTableView1->Model()->rowCount(), rows);
    EXPECT_FALSE(list.MainTable->UpdatesPending());
    EXPECT_FALSE(InTransaction());

    // Once the other program is done, the next Novo draws its key.
    const QString key = NextKey();
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        EXPECT_EQ(d.txtCodigo->Text(), key);
        screen::TypeInto(d.edtNome, QStringLiteral("depois"));
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Novo);
    // The name is stored in capitals: "depois" was typed and "DEPOIS" is read back.
    EXPECT_EQ(StoredModel(key, QStringLiteral("NOME_MODELO_BALANCA")), QStringLiteral("DEPOIS"));
    // The count still stands at the one error from the locked attempt, so the second Novo raised
    // none.
    EXPECT_EQ(errors.size(), 1);
}

using ScaleRoad = ScaleTestOn;

TEST_P(ScaleRoad, ANewModelGoesFromTheModalListIntoTheDatabase)
{
    // NextKey looks ahead without drawing the key, so it can be read first and compared with what
    // the detail screen shows.
    const QString key = NextKey();
    const int before = StoredCount();
    uitest::ScriptedPresenter dialogs; // the road asks nothing
    QString listedAfterSave;
    // The two handlers are nested as the windows are: the one for the detail window is set up
    // while the list is already open.
    OnModalList([&](TF_Balanca& list) {
        screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
            EXPECT_EQ(d.txtCodigo->Text(), key);
            screen::TypeInto(d.edtNome, QStringLiteral("indicador novo"));
            screen::Choose(d.cxDBProtocoloCapturaPeso, QStringLiteral("Tru-Test"));
            screen::Toggle(d.chkEnviaPeso);
            screen::TypeInto(d.edtInicioIndicador, QStringLiteral("3"));
            screen::TypeInto(d.edtTamanhoIndicador, QStringLiteral("4"));
            screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
        });
        screen::Click(list.B_Novo);

        auto* grid = list.grdBalancaDBTableView1;
        const int row = screen::RowShowing(grid, KeyField, key);
        // The cell texts are copied while the list still exists; after the modal call there is no
        // grid left to ask.
        listedAfterSave = screen::CellText(grid, row, QStringLiteral("NOME_MODELO_BALANCA")) + QLatin1Char('|') +
                          screen::CellText(grid, row, QStringLiteral("DESCRICAO_ROTINA"));
        EXPECT_TRUE(list.B_Altera->Enabled());
        // Closing the list ends the modal call below, which would otherwise not return.
        screen::Click(list.B_Sair);
    });

    // The host's call blocks here while the handler above does the user's work.
    Ex_F_Balanca_Run(true);

    EXPECT_EQ(F_Balanca, nullptr);
    EXPECT_EQ(listedAfterSave, QStringLiteral("INDICADOR NOVO|Genérica"));
    EXPECT_EQ(StoredCount(), before + 1);
    // The choices are stored as codes: Tru-Test as 2 and the ticked sending box as 1. The start 3
    // and the length 4 are as typed, while G and the last 1 are defaults that nobody touched.
    EXPECT_EQ(StoredModel(key, QStringLiteral("NOME_MODELO_BALANCA, ROTINA, PROTOCOLO_CAPTURA_PESO, FORMA_ENVIO_PESO, "
                                              "POSICAO_INICIO_SEQ_PESAGEM, TAMANHO_SEQ_PESAGEM, CASAS_DECIMAIS_PESO")),
              QStringLiteral("INDICADOR NOVO|G|2|1|3|4|1"));
    EXPECT_TRUE(dialogs.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ScaleList, test_engine::BothEngines(), test_engine::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ScaleRoad, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
