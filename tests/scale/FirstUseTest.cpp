// What a user new to the registration trips on, tried through the real
// windows: each test does what the user did and checks what they see.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "DemoSuite.h"
#include "ScriptedPresenter.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBCheckBox.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBRadioGroup.h"
#include "db/Query.h"
#include "search/C_PesquisaGlobal5.h"
#include "ui/Edit.h"
#include "ui/RadioButton.h"

#include <QApplication>
#include <QTest>

namespace {

using FirstUse = ScaleTestOn;

// The database raises the column with its UPPER; the typed text must be
// raised the same way, accented letters included.
TEST_P(FirstUse, AccentedWordsAreFoundInCapitalsMode)
{
    const QString names = QStringLiteral("SELECT 1 ID, 'BALANÇA' NOME FROM dual UNION ALL "
                                         "SELECT 2 ID, 'JOÃO' NOME FROM dual UNION ALL "
                                         "SELECT 3 ID, 'OUTRA' NOME FROM dual");
    for (const auto& [typed, key] : {std::pair{QStringLiteral("balança"), 1}, std::pair{QStringLiteral("joão"), 2}}) {
        SCOPED_TRACE(typed.toStdString());
        screen::OnModal<TF_PesquisaGlobal5>([typed](TF_PesquisaGlobal5& d) {
            d.RadioMaiuscula->SetChecked(true);
            d.Word_Search->SetFocus();
            d.Word_Search->SetText(typed); // pasted: the test keyboard types ASCII only
            screen::PressKey(d.Word_Search, Qt::Key_Return);
            // One match confirms by itself; no match leaves the dialog open.
            if (d.Query->IsEmpty())
                screen::PressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(F_PesquisaGlobal5->Open(names, 1, 2, 3, pgWordSearch, QString()).toInt(), key);
    }
}

// CONSULTA may create models but not alter them: what they typed into a
// new one is still theirs to keep when they press Esc.
TEST_P(FirstUse, EscOnANewModelAsksAnInsertOnlyUserBeforeLosingIt)
{
    LogInAs(demo_suite::LimitedUser);
    TF_Balanca& list = OpenList();
    const int before = StoredCount();
    uitest::ScriptedPresenter dialogs;
    dialogs.Answer(ui::mrCancel).Answer(ui::mrYes);
    bool stillOpen = false;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtNome, QStringLiteral("modelo novo"));
        screen::PressKey(d, Qt::Key_Escape); // Cancel: stays open, the name kept
        stillOpen = d.Visible() && d.edtNome->Text() == QStringLiteral("MODELO NOVO");
        screen::PressKey(d, Qt::Key_Escape); // Yes: saved and closed
    });
    screen::Click(list.B_Novo);
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown().front().Text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(StoredCount(), before + 1);
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP.BALANCA WHERE NOME_MODELO_BALANCA = 'MODELO NOVO'")),
              QStringLiteral("1"));
}

// The detail screen is one window reused for every record: a new record
// must not open where the last one was left.
TEST_P(FirstUse, ANewModelOpensWithTheCursorOnItsName)
{
    TF_Balanca& list = OpenList();
    uitest::ScriptedPresenter dialogs;
    dialogs.Answer(ui::mrNo).Answer(ui::mrNo); // each new record is left unsaved
    screen::OnModal<TF_BalancaDetalhe>([](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtQtdeVariacao, QStringLiteral("3"));
        screen::PressKey(d, Qt::Key_Escape);
    });
    screen::Click(list.B_Novo);
    QWidget* focused = nullptr;
    QWidget* name = nullptr;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        focused = QApplication::focusWidget();
        name = d.edtNome->Widget();
        screen::PressKey(d, Qt::Key_Escape);
    });
    screen::Click(list.B_Novo);
    EXPECT_EQ(focused, name);
}

// A pasted NUL or TAB is refused at once with the field named, and what
// is saved is the name without it.
TEST_P(FirstUse, ControlCharactersPastedIntoANameAreRefused)
{
    TF_Balanca& list = OpenList();
    auto* grid = list.grdBalancaDBTableView1;
    for (const QString& pasted : {QStringLiteral("AB") + QChar(0) + QStringLiteral("C"), QStringLiteral("AB\tC")}) {
        SCOPED_TRACE(pasted.toUtf8().toPercentEncoding().toStdString());
        screen::ClickRow(grid, screen::RowShowing(grid, QStringLiteral("ID_BALANCA"), QStringLiteral("2")));
        uitest::ScriptedPresenter dialogs;
        dialogs.Answer(ui::mrOk);
        QString shown;
        screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
            d.edtNome->SetFocus();
            d.edtNome->SetText(pasted);
            shown = d.edtNome->Text();
            screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
        });
        screen::Click(list.B_Altera);
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Last().Type, ui::mtWarning);
        EXPECT_TRUE(dialogs.Last().Text.contains(QStringLiteral("NOME_MODELO_BALANCA"))) << dialogs.Last().Text.toStdString();
        EXPECT_EQ(shown, QStringLiteral("ABC"));
        EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")), QStringLiteral("ABC"));
    }
}

// Without the update right nothing on the record changes, the protocol and
// the check boxes no more than the text boxes, and the window says why.
TEST_P(FirstUse, AReadOnlyModelRefusesEveryControlAndSaysSo)
{
    LogInAs(demo_suite::LimitedUser);
    TF_Balanca& list = OpenList();
    auto* grid = list.grdBalancaDBTableView1;
    screen::ClickRow(grid, screen::RowShowing(grid, QStringLiteral("ID_BALANCA"), QStringLiteral("2")));
    uitest::ScriptedPresenter dialogs; // nothing is asked
    QString caption, protocol;
    bool ticked = true, sendTicked = true;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        caption = d.Caption();
        screen::Choose(d.cxDBProtocoloCapturaPeso, QStringLiteral("Tru-Test"));
        protocol = screen::Chosen(d.cxDBProtocoloCapturaPeso);
        const bool before = d.chkEstabilizacaoBalanca->Checked();
        screen::Toggle(d.chkEstabilizacaoBalanca);
        ticked = d.chkEstabilizacaoBalanca->Checked() != before;
        const bool sendBefore = d.chkEnviaPeso->Checked();
        screen::Toggle(d.chkEnviaPeso);
        sendTicked = d.chkEnviaPeso->Checked() != sendBefore;
        screen::PressKey(d, Qt::Key_Escape);
    });
    screen::Click(list.B_Altera);
    EXPECT_TRUE(caption.contains(QStringLiteral("somente consulta"))) << caption.toStdString();
    EXPECT_EQ(protocol, QStringLiteral("Convencional"));
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(sendTicked);
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("PROTOCOLO_CAPTURA_PESO")), QStringLiteral("0"));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, FirstUse, test_engine::BothEngines(), test_engine::EngineName);
