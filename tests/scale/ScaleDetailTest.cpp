// The detail screen switches its weighing-sequence fields with "Envia Peso
// Após Estabilização" and its weight-layout fields with the protocol.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "ScriptedPresenter.h"
#include "db/DataSet.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/Colors.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxDBSpinEdit.h"
#include "ui/data/DBCheckBox.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBRadioGroup.h"
#include "ui/data/DBText.h"

#include <vector>

namespace {

// The controls that the protocol switches as a group. weightLayoutState compares its count with 5,
// so a control added or removed here changes that number too.
std::vector<ui::TControl*> weightLayout(TF_BalancaDetalhe& d)
{
    return {d.edtStabilizacao, d.edtCaracterPeso, d.edtPosicaoInicioPeso, d.edtTamanhoPeso, d.spnCasasDecimais};
}

// "on" when all five can be typed in, "off" when none can, "mixed" else.
QString weightLayoutState(TF_BalancaDetalhe& d)
{
    int enabled = 0;
    for (ui::TControl* c : weightLayout(d))
        enabled += c->Enabled() ? 1 : 0;
    // A partial switch, say three of the five enabled, reads "mixed" and so matches neither
    // expected state.
    return enabled == 5 ? QStringLiteral("on") : enabled == 0 ? QStringLiteral("off") : QStringLiteral("mixed");
}

// Each weighing-sequence field as "enabled/colour".
QString sequenceState(TF_BalancaDetalhe& d)
{
    // The enabled flag and the colour are read separately, so a field that is disabled but still
    // drawn in the window colour fails the comparison. Any other colour appears by its name in the
    // failure message.
    auto one = [](ui::TDBEdit* e) {
        const QString colour = e->Color() == ui::clWindow    ? QStringLiteral("window")
                               : e->Color() == ui::clBtnFace ? QStringLiteral("face")
                                                             : e->Color().name();
        return (e->Enabled() ? QStringLiteral("enabled/") : QStringLiteral("disabled/")) + colour;
    };
    return one(d.edtInicioIndicador) + QLatin1Char(' ') + one(d.edtTamanhoIndicador);
}

// The first half is edtInicioIndicador and the second edtTamanhoIndicador, in the order
// sequenceState joins them.
const QString SequenceOn = QStringLiteral("enabled/window enabled/window");
const QString SequenceOff = QStringLiteral("disabled/face disabled/face");

using ScaleDetailRules = ScaleTestOn;

TEST_P(ScaleDetailRules, ANewRecordFollowsTheSendTickAndTheProtocolAtOnce)
{
    TF_Balanca& list = OpenList();
    uitest::ScriptedPresenter dialogs;
    // The toggles and choices below alter the new record, so Esc brings up the question that this
    // answers.
    dialogs.Answer(ui::mrNo); // leaving without saving
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        // The starting state of a new record: the send box is unticked, so the sequence fields are
        // off, and the weight layout can be typed in.
        EXPECT_EQ(sequenceState(d), SequenceOff);
        EXPECT_EQ(weightLayoutState(d), QStringLiteral("on"));

        // Ticking and then unticking shows that the fields follow in both directions, straight
        // after the click and without a save.
        screen::Toggle(d.chkEnviaPeso);
        EXPECT_EQ(sequenceState(d), SequenceOn);
        screen::Toggle(d.chkEnviaPeso);
        EXPECT_EQ(sequenceState(d), SequenceOff);

        // Tru-Test comes before each of the other two protocols, so every step has to change the
        // state. Were Convencional followed directly by Prix Toledo PRT1, the layout would be on
        // already and the second choice would prove nothing.
        const std::pair<QString, QString> protocols[] = {
            {QStringLiteral("Tru-Test"), QStringLiteral("off")},
            {QStringLiteral("Convencional"), QStringLiteral("on")},
            {QStringLiteral("Tru-Test"), QStringLiteral("off")},
            {QStringLiteral("Prix Toledo PRT1"), QStringLiteral("on")},
        };
        for (const auto& [protocol, layout] : protocols) {
            SCOPED_TRACE(protocol.toStdString());
            screen::Choose(d.cxDBProtocoloCapturaPeso, protocol);
            EXPECT_EQ(weightLayoutState(d), layout);
            EXPECT_TRUE(d.rdgTipoRotina->Enabled()); // the routine type stays selectable
        }
        screen::PressKey(d, Qt::Key_Escape);
    });
    // The click opens the modal detail screen and returns once it closes, so the steps above must
    // already be in place.
    screen::Click(list.B_Novo);
}

TEST_P(ScaleDetailRules, AStoredTruTestModelThatSendsOpensWithItsFieldsSwitched)
{
    TF_Balanca& list = OpenList();
    // B_Altera opens the model of the chosen row, so the row is clicked first.
    screen::ClickRow(list.grdBalancaDBTableView1,
                     screen::RowShowing(list.grdBalancaDBTableView1, QStringLiteral("NOME_MODELO_BALANCA"),
                                        QStringLiteral("TRU-TEST XR5000")));
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        EXPECT_EQ(d.txtCodigo->Text(), QStringLiteral("1"));
        EXPECT_EQ(screen::Chosen(d.cxDBProtocoloCapturaPeso), QStringLiteral("Tru-Test"));
        EXPECT_TRUE(d.chkEnviaPeso->Checked());
        // Nothing has been toggled or chosen in this window: both states must come from the stored
        // values as the record opens.
        EXPECT_EQ(weightLayoutState(d), QStringLiteral("off"));
        EXPECT_EQ(sequenceState(d), SequenceOn);
        screen::PressKey(d, Qt::Key_Escape);
    });
    screen::Click(list.B_Altera);
    // The detail screen edits through the list's own MainTable. Leaving with Esc must also end
    // that edit, or the table would stay in its edit state behind a closed window.
    EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsBrowse);
}

// Supplies the engines as parameters, so each TEST_P above runs once per engine, with the engine's
// name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ScaleDetailRules, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
