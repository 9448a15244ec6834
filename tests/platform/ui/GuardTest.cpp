/*
 * Checks where an exception thrown under Guarded() ends up. A silent abort is dropped, another
 * exception goes to the application's OnException with its sender, and without a handler, or when
 * the handler itself throws, an error box shows the text. The scripted presenter stands in for
 * real boxes and records the requests. User clicks pass through the same routing, while a direct
 * Click() does not.
 */
#include "support/ScriptedPresenter.h"
#include "support/UiTestFixture.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/SpeedButton.h"

#include "db/Exceptions.h"

#include <QTest>
#include <QToolButton>
#include <stdexcept>

using namespace ui;

namespace {

struct Routed {
    int calls = 0;
    db::TComponent* sender = nullptr;
    QString text;
};

class GuardTest : public uitest::UiTest {
protected:
    Routed routed;
    // Called by the tests that want a handler, not in SetUp(), so that the others see the default
    // error box.
    void InstallHandler()
    {
        Application()->OnException = [this](db::TComponent* sender, const std::exception& e) {
            ++routed.calls;
            routed.sender = sender;
            routed.text = ExceptionText(e);
        };
    }
};

TEST_F(GuardTest, SilentAbortIsDroppedWithOrWithoutAHandler)
{
    uitest::ScriptedPresenter presenter; // any dialog would fail the test
    EXPECT_FALSE(Guarded(nullptr, [] { db::Abort(); }));
    InstallHandler();
    EXPECT_FALSE(Guarded(nullptr, [] { db::Abort(); }));
    EXPECT_EQ(routed.calls, 0);
}

TEST_F(GuardTest, OtherExceptionsReachOnExceptionWithTheirSenderAndText)
{
    InstallHandler();
    db::TComponent sender;
    EXPECT_FALSE(Guarded(&sender, [] { throw db::EDatabaseError(QStringLiteral("ORA-00001: chave duplicada")); }));
    EXPECT_EQ(routed.calls, 1);
    EXPECT_EQ(routed.sender, &sender);
    EXPECT_EQ(routed.text, QStringLiteral("ORA-00001: chave duplicada"));

    EXPECT_FALSE(Guarded(&sender, [] { throw std::runtime_error("falha genérica"); }));
    // Holds for standard exceptions too, accents included: the text of what() arrives unchanged.
    EXPECT_EQ(routed.text, QStringLiteral("falha genérica"));
    // True means the body ran to its end. Nothing is reported, so the count stays at 2.
    EXPECT_TRUE(Guarded(&sender, [] {}));
    EXPECT_EQ(routed.calls, 2);
}

TEST_F(GuardTest, WithoutHandlerTheDefaultErrorBoxShowsTheText)
{
    uitest::ScriptedPresenter presenter;
    // Queued first, because the box is opened and answered before Guarded() returns.
    presenter.Answer(mrOk);
    Guarded(nullptr, [] { throw db::EDatabaseError(QStringLiteral("Tabela não encontrada")); });
    ASSERT_EQ(presenter.Shown().size(), 1u);
    const TMessageRequest& box = presenter.Last();
    EXPECT_EQ(box.Text, QStringLiteral("Tabela não encontrada"));
    EXPECT_EQ(box.Type, mtError);
    EXPECT_EQ(box.Buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(box.Title, QStringLiteral("Erro"));
}

TEST_F(GuardTest, AHandlerThatFailsFallsBackToTheDefaultBoxWithItsOwnError)
{
    uitest::ScriptedPresenter presenter;
    presenter.Answer(mrOk);
    Application()->OnException = [](db::TComponent*, const std::exception&) {
        throw db::EDatabaseError(QStringLiteral("sem conexão"));
    };
    Guarded(nullptr, [] { throw db::EDatabaseError(QStringLiteral("original")); });
    // The last box carries the handler's failure instead of the original text.
    EXPECT_EQ(presenter.Last().Text, QStringLiteral("sem conexão"));
}

TEST_F(GuardTest, AnExceptionInAUserClickIsRoutedAndNeverReachesQt)
{
    InstallHandler();
    TForm form(nullptr);
    auto* button = new TSpeedButton(&form);
    button->SetParent(&form);
    button->OnClick = [](db::TComponent*) { throw db::EDatabaseError(QStringLiteral("clique falhou")); };
    ASSERT_TRUE(uitest::ShowAndActivate(form));

    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    // The handler has already run when mouseClick() returns, and it gets the button, not the form,
    // as sender.
    EXPECT_EQ(routed.calls, 1);
    EXPECT_EQ(routed.sender, button);
    EXPECT_EQ(routed.text, QStringLiteral("clique falhou"));

    // Click() is the program's own call: its exception goes to the caller.
    EXPECT_THROW(button->Click(), db::EDatabaseError);
    EXPECT_EQ(routed.calls, 1);
}

} // namespace
