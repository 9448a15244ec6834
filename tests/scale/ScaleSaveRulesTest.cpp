// Creating scale models in the detail screen: the defaults of a new record
// and the rules every save runs, seen as the user sees them.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "ScriptedPresenter.h"
#include "db/DataSet.h"
#include "errors/U_Erro.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/data/CxDBSpinEdit.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBCheckBox.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBRadioGroup.h"
#include "ui/data/DBText.h"
#include "ui/Memo.h"
#include "ui/SpeedButton.h"

#include <functional>

using screen::Choose;
using screen::PressKey;
using screen::Toggle;
using screen::TypeInto;

namespace {

// The warnings are spelled out in full, so a change of wording on the screen makes these tests
// fail.
const QString NameMessage = QStringLiteral("É Necessário Informar o Nome da Balança!");
const QString QuantityMessage =
    QStringLiteral("É Necessário Informar a Quantidade Variação de Peso Maior ou Igual a Zero!");
const QString StartMessage = QStringLiteral("É Necessário Informar o campo Início Indicador Pesagem!");
const QString LengthMessage = QStringLiteral("É Necessário Informar o campo Tamanho Indicador Pesagem!");

using Fill = std::function<void(TF_BalancaDetalhe&)>;

// One row of the table below. A case has either a refusal or the two expected routine texts; an
// empty refusal is what marks the record as accepted.
struct SaveCase {
    const char* name;
    // This only fills in the fields. The test itself does the saving, so that every case is saved
    // in the same way.
    Fill fill;
    QString refusal;      // the warning; empty when the record is accepted
    QString storedRotina; // an accepted record's routine type, stored
    QString shownRotina;  // and as the list shows it
};

// A name is what a new record needs to pass when its other fields keep their defaults. The
// function has the shape of Fill, so a case can also use it directly.
void named(TF_BalancaDetalhe& d) { TypeInto(d.edtNome, QStringLiteral("modelo")); }

// The sending box starts unticked in a new record, so one toggle turns it on. An empty start or
// length leaves that field without a value, which is what the refused cases rely on.
void sendingAfterStabilisation(TF_BalancaDetalhe& d, const QString& start, const QString& length)
{
    named(d);
    Toggle(d.chkEnviaPeso);
    TypeInto(d.edtInicioIndicador, start);
    TypeInto(d.edtTamanhoIndicador, length);
}

// An accepted save closes the detail window, while a refused one leaves it open with the user's
// values.
void saveWithCtrlS(TF_BalancaDetalhe& d) { PressKey(d, Qt::Key_S, Qt::ControlModifier); }

using ScaleSaveRules = ScaleTestOn;

// Each case creates a record through Novo, fills it and saves it. A refused case is checked while
// the window is still open and again after leaving; an accepted one is checked in the database and
// in the grid.
TEST_P(ScaleSaveRules, EverySaveRunsTheRulesOnWhatTheUserEntered)
{
    const SaveCase cases[] = {
        {"TruTestWithFixaIsStoredAsGeneric",
         [](TF_BalancaDetalhe& d) {
             named(d);
             // Fixa is chosen first and Tru-Test after it, so the stored G shows that the protocol
             // overrides a routine type the user had already picked.
             Choose(d.rdgTipoRotina, QStringLiteral("Fixa"));
             Choose(d.cxDBProtocoloCapturaPeso, QStringLiteral("Tru-Test"));
         },
         {},
         QStringLiteral("G"),
         QStringLiteral("Genérica")},
        {"FixaStaysFixedForOtherProtocols",
         [](TF_BalancaDetalhe& d) {
             named(d);
             // The protocol comes first here and the routine type last, and the user's choice of
             // Fixa is kept.
             Choose(d.cxDBProtocoloCapturaPeso, QStringLiteral("Prix Toledo PRT1"));
             Choose(d.rdgTipoRotina, QStringLiteral("Fixa"));
         },
         {},
         QStringLiteral("F"),
         QStringLiteral("Fixa")},
        {"QuantityZeroIsAccepted",
         [](TF_BalancaDetalhe& d) {
             named(d);
             // Zero is the lowest quantity allowed; the next case, with -1, lies just below it.
             TypeInto(d.edtQtdeVariacao, QStringLiteral("0"));
         },
         {},
         QStringLiteral("G"),
         QStringLiteral("Genérica")},
        {"NegativeQuantityIsRefused",
         [](TF_BalancaDetalhe& d) {
             named(d);
             TypeInto(d.edtQtdeVariacao, QStringLiteral("-1"));
         },
         QuantityMessage,
         {},
         {}},
        {"SendingWithoutTheSequenceStartIsRefused",
         [](TF_BalancaDetalhe& d) { sendingAfterStabilisation(d, {}, {}); },
         StartMessage,
         {},
         {}},
        {"SendingWithSequenceLengthZeroIsRefused",
         [](TF_BalancaDetalhe& d) { sendingAfterStabilisation(d, QStringLiteral("5"), QStringLiteral("0")); },
         LengthMessage,
         {},
         {}},
        {"SendingWithBothSequenceFieldsIsAccepted",
         [](TF_BalancaDetalhe& d) { sendingAfterStabilisation(d, QStringLiteral("5"), QStringLiteral("3")); },
         {},
         QStringLiteral("G"),
         QStringLiteral("Genérica")},
        {"NotSendingNeedsNoSequenceFields", named, {}, QStringLiteral("G"), QStringLiteral("Genérica")},
        {"AnEmptyNameIsReportedBeforeANegativeQuantity",
         [](TF_BalancaDetalhe& d) { TypeInto(d.edtQtdeVariacao, QStringLiteral("-1")); },
         NameMessage,
         {},
         {}},
    };

    // One list serves all the cases, so accepted records pile up in it from case to case.
    TF_Balanca& list = OpenList();
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool refused = !c.refusal.isEmpty();
        // This is counted anew for each case, since the accepted cases before it have added
        // records.
        const int before = StoredCount();
        // A fresh presenter for each case starts with no dialogs shown. An accepted case queues no
        // answer, so any dialog there fails the test.
        uitest::ScriptedPresenter dialogs;
        if (refused)
            dialogs.Answer(ui::mrOk).Answer(ui::mrNo); // the warning; then "save the changes?" on leaving
        // The key is copied out while the window is open, because the checks after it closes need
        // it to find the record.
        QString key;
        screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& detail) {
            key = detail.txtCodigo->Text();
            c.fill(detail);
            saveWithCtrlS(detail);
            // The accepted save has already closed the window, so there is nothing more to do in
            // it.
            if (!refused)
                return;
            // Only the warning has been shown so far; the second queued answer waits for the
            // question that Escape brings up.
            EXPECT_EQ(dialogs.Shown().size(), 1u);
            EXPECT_EQ(dialogs.Last().Text, c.refusal);
            EXPECT_EQ(dialogs.Last().Type, ui::mtWarning);
            EXPECT_EQ(dialogs.Last().Buttons, ui::TMsgDlgButtons(ui::mbOK));
            EXPECT_TRUE(detail.Visible());
            // The refused record is still being inserted, with nothing written and no transaction
            // left open, so the user can correct it.
            EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsInsert);
            EXPECT_FALSE(InTransaction());
            EXPECT_EQ(StoredCount(), before);
            // Leaving with changes asks whether to save them, and the queued No discards the
            // record.
            PressKey(detail, Qt::Key_Escape);
        });
        screen::Click(list.B_Novo);

        if (refused) {
            EXPECT_EQ(StoredCount(), before);
            // The key was drawn for this record, yet no row may carry it.
            EXPECT_EQ(StoredModel(key, QStringLiteral("COUNT(*)")), QStringLiteral("0"));
            continue;
        }
        EXPECT_TRUE(dialogs.Shown().empty());
        EXPECT_EQ(StoredCount(), before + 1);
        EXPECT_EQ(StoredModel(key, QStringLiteral("ROTINA")), c.storedRotina);
        auto* grid = list.grdBalancaDBTableView1;
        // The table holds the code and the grid shows its description: a stored G is listed as
        // Genérica, and F as Fixa.
        EXPECT_EQ(screen::CellText(grid, screen::RowShowing(grid, QStringLiteral("ID_BALANCA"), key),
                                   QStringLiteral("DESCRICAO_ROTINA")),
                  c.shownRotina);
    }
}

// An existing model is first refused and then corrected in the same window, so the test also shows
// that a refusal does not spoil the save after it.
TEST_P(ScaleSaveRules, AnAlteredModelRunsTheSameRules)
{
    TF_Balanca& list = OpenList();
    auto* grid = list.grdBalancaDBTableView1;
    screen::ClickRow(grid, screen::RowShowing(grid, QStringLiteral("ID_BALANCA"), QStringLiteral("2")));
    uitest::ScriptedPresenter dialogs;
    // One answer is queued for the one warning; a further dialog would find none.
    dialogs.Answer(ui::mrOk);
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        // Typing an empty text clears the name that the record already had.
        TypeInto(d.edtNome, QString());
        saveWithCtrlS(d);
        EXPECT_EQ(dialogs.Last().Text, NameMessage);
        EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsEdit);
        // The refusal must leave the stored name untouched while the edit is still open.
        EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")),
                  QStringLiteral("BALANÇA CONVENCIONAL"));

        TypeInto(d.edtNome, QStringLiteral("convencional agora tru-test"));
        Choose(d.cxDBProtocoloCapturaPeso, QStringLiteral("Tru-Test"));
        saveWithCtrlS(d);
    });
    screen::Click(list.B_Altera);
    // The second save went through without asking anything, so the warning is still the only
    // dialog.
    EXPECT_EQ(dialogs.Shown().size(), 1u);
    // The name is stored in capitals, and the protocol Tru-Test as 2.
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA, ROTINA, PROTOCOLO_CAPTURA_PESO")),
              QStringLiteral("CONVENCIONAL AGORA TRU-TEST|G|2"));
    EXPECT_EQ(screen::CellText(grid, screen::RowShowing(grid, QStringLiteral("ID_BALANCA"), QStringLiteral("2")),
                               QStringLiteral("DESCRICAO_ROTINA")),
              QStringLiteral("Genérica"));
}

using ScaleNewRecord = ScaleTestOn;

TEST_P(ScaleNewRecord, ShowsTheNextKeyAndTheDefaultsBeforeAnythingIsTyped)
{
    // The expected key is read before Novo draws it, since afterwards NextKey would already give
    // the one behind it.
    const QString next = NextKey();
    TF_Balanca& list = OpenList();
    uitest::ScriptedPresenter dialogs;
    // The defaults count as a change, so Escape asks about saving even though nothing was typed.
    dialogs.Answer(ui::mrNo); // leaving without saving
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        EXPECT_EQ(d.txtCodigo->Text(), next);
        EXPECT_EQ(screen::Chosen(d.rdgTipoRotina), QStringLiteral("Genérica"));
        EXPECT_EQ(d.spnCasasDecimais->Text(), QStringLiteral("1"));
        EXPECT_EQ(screen::Chosen(d.cxDBProtocoloCapturaPeso), QStringLiteral("Convencional"));
        EXPECT_EQ(d.edtQtdeVariacao->Text(), QStringLiteral("0"));
        EXPECT_FALSE(d.chkEstabilizacaoBalanca->Checked());
        EXPECT_FALSE(d.chkEnviaPeso->Checked());
        PressKey(d, Qt::Key_Escape);
    });
    screen::Click(list.B_Novo);
    // The key was drawn when the record started: leaving leaves a gap.
    EXPECT_EQ(NextKey().toInt(), next.toInt() + 1);
}

// Each TypeInto replaces the whole text, so the checks are independent of each other, and the last
// one leaves a valid value to save.
TEST_P(ScaleNewRecord, ANumericFieldTakesOnlyWhatItCanHoldAsTheUserTypes)
{
    TF_Balanca& list = OpenList();
    QString key;
    uitest::ScriptedPresenter dialogs;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        key = d.txtCodigo->Text();
        named(d);
        TypeInto(d.edtQtdeVariacao, QStringLiteral("abc"));
        EXPECT_EQ(d.edtQtdeVariacao->Text(), QStringLiteral("0")); // letters are not taken
        // A whole-number column of five digits takes no point and no sixth digit.
        TypeInto(d.edtQtdeVariacao, QStringLiteral("3.7"));
        // Only the point is dropped and both digits stay, so 3.7 becomes 37.
        EXPECT_EQ(d.edtQtdeVariacao->Text(), QStringLiteral("37"));
        TypeInto(d.edtQtdeVariacao, QStringLiteral("1234567"));
        // The sixth and seventh digits are dropped, so 1234567 stops at 12345.
        EXPECT_EQ(d.edtQtdeVariacao->Text(), QStringLiteral("12345"));
        TypeInto(d.edtQtdeVariacao, QStringLiteral("37"));
        saveWithCtrlS(d);
    });
    screen::Click(list.B_Novo);
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(StoredModel(key, QStringLiteral("NOME_MODELO_BALANCA, QUANTIDADE_VERIFICACAO_PESO")),
              QStringLiteral("MODELO|37"));
}

TEST_P(ScaleNewRecord, ANameWithQuotesIsStoredAndListedExactly)
{
    TF_Balanca& list = OpenList();
    QString key;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        key = d.txtCodigo->Text();
        // Quotes end a text in SQL, a semicolon ends a statement and two dashes start a comment,
        // so a name pasted into the statement would break it or be cut short.
        TypeInto(d.edtNome, QStringLiteral("pesa 'a' \"b\" d'agua; --"));
        saveWithCtrlS(d);
    });
    screen::Click(list.B_Novo);
    // Only the case of the letters changes; every quote and sign comes back as typed.
    const QString expected = QStringLiteral("PESA 'A' \"B\" D'AGUA; --");
    EXPECT_EQ(StoredModel(key, QStringLiteral("NOME_MODELO_BALANCA")), expected);
    auto* grid = list.grdBalancaDBTableView1;
    EXPECT_EQ(screen::CellText(grid, screen::RowShowing(grid, QStringLiteral("ID_BALANCA"), key),
                               QStringLiteral("NOME_MODELO_BALANCA")),
              expected);
}

// Both suites run every test on each of the two engines.
INSTANTIATE_TEST_SUITE_P(Engines, ScaleSaveRules, test_engine::BothEngines(), test_engine::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ScaleNewRecord, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
