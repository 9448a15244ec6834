/*
 * Checks what a message box says, which buttons Enter and Esc choose and which answer comes back.
 * Some tests use a ScriptedPresenter instead of a real box: the answer is queued first, MessageDlg
 * or ShowMessage returns it, and Last() holds the request to compare. The language comes from the
 * first TsiLangDispatcher created, so a test that needs one sets it up before it asks for a
 * dialog. The last test opens a real QMessageBox and answers it from a ModalHelper callback.
 */
#include "support/ModalHelper.h"
#include "support/ScriptedPresenter.h"
#include "support/UiTestFixture.h"

#include "ui/Application.h"
#include "ui/LangDispatcher.h"
#include "ui/MessageDlg.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace ui;
using uitest::ModalHelper;
using uitest::ScriptedPresenter;

namespace {

// One row of the table: the input of the call (language, type, buttons) and the title and words it
// must give. The words stand in the request's order, not that of the flags: mbAbort | mbOK gives
// OK, then &Abort.
struct WordsCase {
    const char* name;
    int language;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    QString title;
    QStringList words;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a case by its name
// instead of as raw bytes.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class DialogWordsTest : public uitest::UiTest, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(DialogWordsTest, TitleAndButtonsFollowTheActiveLanguage)
{
    const WordsCase& c = GetParam();
    TsiLangDispatcher dispatcher;
    dispatcher.SetActiveLanguage(c.language);
    ScriptedPresenter presenter;
    // Queued before MessageDlg runs. It is mrYes even for rows without a Yes button, such as
    // EnglishWarning: the scripted answer comes back without being checked against the buttons.
    presenter.Answer(mrYes);

    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja excluir registro?"), c.type, c.buttons), mrYes);
    const TMessageRequest& shown = presenter.Last();
    EXPECT_EQ(shown.Text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(shown.Type, c.type);
    EXPECT_EQ(shown.Title, c.title);
    EXPECT_EQ(ScriptedPresenter::Words(shown), c.words);
}

// Spanish and English lack some words: those show in Portuguese.
INSTANTIATE_TEST_SUITE_P(
    Languages, DialogWordsTest,
    ::testing::Values(
        WordsCase{"PortugueseConfirm",
                  1,
                  mtConfirmation,
                  mbYes | mbNo | mbCancel,
                  "Confirmação",
                  {"&Sim", "&Não", "Cancela"}},
        WordsCase{
            "SpanishConfirm", 2, mtConfirmation, mbYes | mbNo | mbCancel, "Confirmação", {"&Si", "&No", "Cancela"}},
        WordsCase{"EnglishConfirm", 3, mtConfirmation, mbYes | mbNo | mbCancel, "Confirm", {"&Yes", "&No", "Cancel"}},
        WordsCase{"SpanishWarning",
                  2,
                  mtWarning,
                  mbAbort | mbRetry | mbIgnore,
                  "Advertência",
                  {"&Aborta", "&Retry", "&Ignore"}},
        WordsCase{"EnglishWarning", 3, mtWarning, mbAbort | mbOK, "Warning", {"OK", "&Abort"}},
        WordsCase{"SpanishInformation", 2, mtInformation, mbOK, "Informacíon", {"OK"}},
        WordsCase{"PortugueseError", 1, mtError, mbOK | mbHelp, "Erro", {"OK", "&Help"}},
        WordsCase{
            "SpanishError", 2, mtError, mbYesToAll | mbNoToAll | mbAll, "Error", {"&All", "N&o to All", "Yes to &All"}},
        WordsCase{"UnknownLanguage", 9, mtWarning, mbNo | mbYes, "Advertência", {"&Sim", "&Não"}}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

TEST(DialogLanguageTest, WithoutADispatcherDialogsSpeakPortuguese)
{
    uitest::EnsureUiApplication();
    EXPECT_EQ(TsiLangDispatcher::CurrentLanguage(), 1);
    TsiLangDispatcher main;
    TsiLangDispatcher other;
    other.SetActiveLanguage(3);
    EXPECT_EQ(TsiLangDispatcher::CurrentLanguage(), 1); // the first one created is the module's
    main.SetActiveLanguage(2);
    EXPECT_EQ(TsiLangDispatcher::CurrentLanguage(), 2);
}

using MessageDlgTest = uitest::UiTest;

TEST_F(MessageDlgTest, EnterAndEscChooseTheUsualButtons)
{
    // Building a request shows nothing, so no presenter is needed here. Esc takes Cancel where
    // there is one and falls back to No; an empty button set still gets an OK.
    const TMessageRequest yesNoCancel = BuildMessageRequest("?", mtConfirmation, mbYes | mbNo | mbCancel, 0, 1);
    EXPECT_EQ(yesNoCancel.DefaultButton, mbYes);
    EXPECT_EQ(yesNoCancel.CancelButton, mbCancel);
    const TMessageRequest yesNo = BuildMessageRequest("?", mtConfirmation, mbYes | mbNo, 0, 1);
    EXPECT_EQ(yesNo.CancelButton, mbNo);
    const TMessageRequest none = BuildMessageRequest("!", mtWarning, TMsgDlgButtons(), 0, 1);
    EXPECT_EQ(ScriptedPresenter::Words(none), QStringList({"OK"}));
}

TEST_F(MessageDlgTest, ShowMessageIsAPlainBoxTitledWithTheApplication)
{
    Application()->SetTitle(QStringLiteral("Balanças"));
    ScriptedPresenter presenter;
    presenter.Answer(mrOk);
    ShowMessage(QStringLiteral("Registro gravado"));
    EXPECT_EQ(presenter.Last().Type, mtCustom);
    EXPECT_EQ(presenter.Last().Title, QStringLiteral("Balanças"));
    EXPECT_EQ(ScriptedPresenter::Words(presenter.Last()), QStringList({"OK"}));
    // The application object outlives this test, so the title is emptied again for the tests that
    // follow.
    Application()->SetTitle(QString());
}

// Compares the whole text, & mark included, so callers pass "&Si" and not "Si". Gives nullptr when
// no button matches.
QPushButton* buttonWithText(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

TEST_F(MessageDlgTest, TheQtMessageBoxShowsTheWordsAndAnswersTheChosenButton)
{
    TsiLangDispatcher dispatcher;
    dispatcher.SetActiveLanguage(2);
    // MessageDlg does not return until its box closes, so the callback that answers it must be
    // registered first. The second box below gets a callback of its own.
    ModalHelper::OnNextModal([](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirmação"));
        // The tags arrive unchanged and the format is plain text, so a message that holds markup
        // is shown letter by letter.
        EXPECT_EQ(box->text(), QStringLiteral("<b>Gravar?</b>"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        ASSERT_NE(buttonWithText(box, QStringLiteral("&Si")), nullptr);
        EXPECT_EQ(box->defaultButton(), buttonWithText(box, QStringLiteral("&Si")));
        QPushButton* no = buttonWithText(box, QStringLiteral("&No"));
        ASSERT_NE(no, nullptr);
        no->click();
    });
    EXPECT_EQ(MessageDlg(QStringLiteral("<b>Gravar?</b>"), mtConfirmation, mbYes | mbNo | mbCancel), mrNo);

    ModalHelper::OnNextModal([](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); });
    EXPECT_EQ(MessageDlg(QStringLiteral("Gravar?"), mtConfirmation, mbYes | mbNo | mbCancel), mrCancel);
}

} // namespace
