/*
 * Checks how a form is shown, closed, focused and laid out. Closing is the common thread: a
 * button, a shortcut, the close box or a direct call all lead to OnClose, whose action decides
 * whether the form stays open, hides or is freed. Modal tests queue a callback first, because
 * ShowModal() returns only once the form has closed, and so the callback acts from inside it. The
 * focus tests share a small form with three edits, and the layout tests read geometry straight
 * from the widgets.
 */
#include "ToolBandForm.h"

#include "support/ModalHelper.h"
#include "support/UiTestFixture.h"

#include "ui/Application.h"
#include "ui/Edit.h"
#include "ui/Errors.h"

#include "db/Exceptions.h"

#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTest>

using namespace ui;
using uitest::ModalHelper;

namespace {

// Records the form's events and answers its close handler with a scripted
// action.
struct EventLog {
    int shows = 0;
    int activations = 0;
    int closes = 0;
    // Read again at each close, so a test can change the answer while the form is open.
    TCloseAction answer = caHide;

    // The handlers capture this, so the log has to be alive whenever the form fires one of them.
    void watch(TForm& form)
    {
        form.OnShow = [this](db::TComponent*) { ++shows; };
        form.OnActivate = [this](db::TComponent*) { ++activations; };
        form.OnClose = [this](db::TComponent*, TCloseAction& action) {
            ++closes;
            action = answer;
        };
    }
};

using FormTest = uitest::UiTest;

TEST_F(FormTest, ShowModalAnswersTheModalResultAButtonSets)
{
    ToolBandForm form(nullptr);
    EventLog log;
    log.watch(form);
    form.B_Novo->OnClick = [&form](db::TComponent*) { form.SetModalResult(mrYes); };

    ModalHelper::OnNextModal([&](QWidget* window) {
        EXPECT_EQ(TForm::FromWindow(window), &form);
        EXPECT_TRUE(form.Modal());
        QTest::mouseClick(form.B_Novo->Widget(), Qt::LeftButton);
    });
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
    EXPECT_EQ(log.shows, 1);
    EXPECT_GE(log.activations, 1);
    EXPECT_EQ(log.closes, 1);
}

TEST_F(FormTest, CloseActionNoneKeepsAModalFormOpenUntilTheHandlerAllowsIt)
{
    TForm form(nullptr);
    EventLog log;
    log.answer = caNone;
    log.watch(form);

    ModalHelper::OnNextModal([&](QWidget* window) {
        // The close handler answers caNone, so this request is refused and the result falls back
        // to mrNone.
        form.SetModalResult(mrOk);
        QTest::qWait(50);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
        window->close(); // the close box
        QTest::qWait(50);
        EXPECT_TRUE(window->isVisible());
        log.answer = caHide;
        window->close();
    });
    // A close through the window gives mrCancel, and the refused mrOk leaves no trace. The handler
    // ran three times: for mrOk, for the refused close box and for the accepted one.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(log.closes, 3);
}

TEST_F(FormTest, AClosingHandlerThatFailsKeepsTheFormOpenAndReportsTheError)
{
    QString reported;
    Application()->OnException = [&](db::TComponent*, const std::exception& e) { reported = ExceptionText(e); };
    TForm form(nullptr);
    // The exception leaves the action as it was, yet the form must not close. Its text goes to
    // OnException and does not come out of Close().
    form.OnClose = [](db::TComponent*, TCloseAction&) { throw db::EDatabaseError(QStringLiteral("gravação falhou")); };
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    form.Close();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(reported, QStringLiteral("gravação falhou"));
}

// One way to close the form. The name labels the test instance and its failure output, so it must
// be unique and free of spaces and punctuation.
struct CloseWay {
    const char* name;
    std::function<void(ToolBandForm&)> close;
};

void PrintTo(const CloseWay& way, std::ostream* os) { *os << way.name; }

class NonModalClose : public uitest::UiTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(NonModalClose, HonoursTheCloseAction)
{
    ToolBandForm form(nullptr);
    EventLog log;
    log.answer = caNone;
    log.watch(form);
    ASSERT_TRUE(uitest::ShowAndActivate(form));

    GetParam().close(form);
    QApplication::processEvents();
    EXPECT_TRUE(form.Visible());

    log.answer = caHide;
    GetParam().close(form);
    QApplication::processEvents();
    EXPECT_FALSE(form.Visible());
    // One per attempt: no way of closing may ask twice or skip the handler.
    EXPECT_EQ(log.closes, 2);
}

// Esc works here through the shortcut of Sair1, which the next test disables, and not as the
// dialog's built-in reject.
INSTANTIATE_TEST_SUITE_P(
    Ways, NonModalClose,
    ::testing::Values(CloseWay{"CloseCall", [](ToolBandForm& f) { f.Close(); }},
                      CloseWay{"CloseBox", [](ToolBandForm& f) { f.Dialog()->close(); }},
                      CloseWay{"EscShortCut", [](ToolBandForm& f) { QTest::keyClick(f.Dialog(), Qt::Key_Escape); }},
                      CloseWay{"ExitButton",
                               [](ToolBandForm& f) { QTest::mouseClick(f.B_Sair->Widget(), Qt::LeftButton); }}),
    [](const ::testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

TEST_F(FormTest, EscClosesNothingWithoutAShortCutForIt)
{
    ToolBandForm form(nullptr);
    // QDialog rejects on Esc by default, so the form has to hold that back when no enabled item
    // claims the key.
    form.Sair1->SetEnabled(false);
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    QTest::keyClick(form.Dialog(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(form.Visible());
}

TEST_F(FormTest, CloseActionFreeDestroysTheFormOnceTheEventIsOver)
{
    int destroyed = 0;
    // On the heap because caFree makes the form delete itself. After the wait below, the pointer
    // is dangling.
    auto* form = new ToolBandForm(nullptr);
    form->OnClose = [](db::TComponent*, TCloseAction& action) { action = caFree; };
    form->OnDestroy = [&](db::TComponent*) { ++destroyed; };
    QPointer<QDialog> window = form->Dialog();
    ASSERT_TRUE(uitest::ShowAndActivate(*form));
    form->Close();
    // The form is still alive when Close() returns, as its own code is running up to then.
    // Destruction waits for the event loop.
    EXPECT_EQ(destroyed, 0);
    QTRY_VERIFY(window.isNull());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(FormTest, AVisibleFormCannotBeShownModally)
{
    TForm form(nullptr);
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST_F(FormTest, ADetachedShowHandlerIsNotRunAndCanBeGivenBack)
{
    TForm form(nullptr);
    int shows = 0;
    form.OnShow = [&](db::TComponent*) { ++shows; };
    const TNotifyEvent kept = form.OnShow;
    form.OnShow = nullptr;
    form.Show();
    form.Hide();
    EXPECT_EQ(shows, 0);
    form.OnShow = kept;
    form.Show();
    EXPECT_EQ(shows, 1);
}

// Three edits one below the other. Tab order starts out as creation order, 0, 1 and 2.
class FocusForm : public TForm {
public:
    TEdit* First;
    TEdit* Second;
    TEdit* Third;
    explicit FocusForm(db::TComponent* owner) : TForm(owner)
    {
        SetClientWidth(300);
        SetClientHeight(120);
        First = edit("First", 10);
        Second = edit("Second", 40);
        Third = edit("Third", 70);
    }

private:
    TEdit* edit(const char* name, int top)
    {
        auto* e = new TEdit(this);
        e->SetName(QString::fromLatin1(name));
        e->SetParent(this);
        e->SetBounds(10, top, 120, 21);
        return e;
    }
};

TEST_F(FormTest, ActiveControlNoneTakesTheFocusAwayAndRunsTheExitHandler)
{
    FocusForm form(nullptr);
    int exits = 0;
    form.First->OnExit = [&](db::TComponent*) { ++exits; };
    form.SetActiveControl(form.First); // before showing: it gets the focus once shown
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    ASSERT_TRUE(form.First->Focused());
    EXPECT_EQ(form.ActiveControl(), form.First);

    form.SetActiveControl(nullptr);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    EXPECT_FALSE(form.First->Focused());

    // Focus can be given back, but not to a control that cannot take it.
    form.SetActiveControl(form.First);
    EXPECT_TRUE(form.First->Focused());
    form.Second->SetEnabled(false);
    EXPECT_FALSE(form.Second->CanFocus());
    EXPECT_THROW(form.Second->SetFocus(), EInvalidOperation);
}

TEST_F(FormTest, SelectNextFollowsTheTabOrderAndSkipsControlsThatCannotTakeTheFocus)
{
    FocusForm form(nullptr);
    // Moving Third to place 0 pushes First from 0 to 1 and Second from 1 to 2.
    form.Third->SetTabOrder(0); // Third, First, Second
    EXPECT_EQ(form.First->TabOrder(), 1);
    EXPECT_EQ(form.Second->TabOrder(), 2);
    ASSERT_TRUE(uitest::ShowAndActivate(form));

    form.Third->SetFocus();
    form.SelectNext();
    EXPECT_TRUE(form.First->Focused());
    form.Second->SetVisible(false);
    form.SelectNext();
    EXPECT_TRUE(form.Third->Focused()); // wraps, skipping the hidden one
    form.SelectNext(nullptr, false);
    EXPECT_TRUE(form.First->Focused());
}

TEST_F(FormTest, AlignedControlsFollowTheWindowSize)
{
    TForm form(nullptr);
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    auto* top = new TPanel(&form);
    top->SetParent(&form);
    top->SetHeight(40);
    top->SetAlign(alTop);
    auto* bottom = new TPanel(&form);
    bottom->SetParent(&form);
    bottom->SetHeight(20);
    bottom->SetAlign(alBottom);
    auto* client = new TPanel(&form);
    client->SetParent(&form);
    // Takes what the other two leave: 200 - 40 - 20 = 140 high, and 300 - 40 - 20 = 240 after the
    // resize.
    client->SetAlign(alClient);

    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 40, 300, 140));
    form.SetClientHeight(300);
    EXPECT_EQ(bottom->Widget()->geometry(), QRect(0, 280, 300, 20));
    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 40, 300, 240));
    // A hidden control gives up its strip, so the client area starts at 0.
    top->SetVisible(false);
    EXPECT_EQ(client->Top(), 0);
}

TEST_F(FormTest, ACentredFormOpensInTheMiddleOfTheScreenAndSkipsTabStopsOff)
{
    FocusForm form(nullptr);
    form.SetPosition(poScreenCenter);
    form.Second->SetTabStop(false);
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    const QRect area = form.Dialog()->screen()->availableGeometry();
    EXPECT_LE((form.Dialog()->geometry().center() - area.center()).manhattanLength(), 2);

    form.First->SetFocus();
    // Tab order passes from First over Second, whose tab stop is off, to Third.
    form.SelectNext();
    EXPECT_TRUE(form.Third->Focused());
    QTest::mouseClick(form.Second->Widget(), Qt::LeftButton);
    EXPECT_TRUE(form.Second->Focused()); // a click still focuses it
}

TEST_F(FormTest, BorderStyleDecidesWhetherTheWindowCanBeResized)
{
    TForm form(nullptr);
    // A fixed border pins minimum and maximum to the client size, also when the size is set
    // afterwards.
    form.SetBorderStyle(bsSingle);
    form.SetClientWidth(398);
    form.SetClientHeight(210);
    EXPECT_EQ(form.Dialog()->minimumSize(), QSize(398, 210));
    EXPECT_EQ(form.Dialog()->maximumSize(), QSize(398, 210));
    form.SetBorderStyle(bsSizeable);
    EXPECT_EQ(form.Dialog()->minimumSize(), QSize(0, 0));
    form.SetBorderStyle(bsNone);
    EXPECT_TRUE(form.Dialog()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

} // namespace
