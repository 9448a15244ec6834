/*
 * Prepares the application for window tests and sends input to windows as a user would. Setup
 * picks the platform, creates the application objects and installs the modal helper, in that
 * order. The key functions settle focus or window activation before sending a key, since a key
 * sent elsewhere would test nothing. UiTest ties this together, with setup once per suite and a
 * cleanup after each test.
 */
#include "UiTestFixture.h"

#include "ModalHelper.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/WinControl.h"
#include "ui/data/DBEdit.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

namespace uitest {

namespace {

class FinalizeApplication : public ::testing::Environment {
public:
    void TearDown() override { ui::FinalizeApplication(); }
};

} // namespace

void EnsureUiApplication()
{
    // Has to come before the application is created, because Qt reads the variable only then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application();
    // A static is initialised once, so the environment is registered a single time however many
    // suites call this.
    static const bool finalizeRegistered = [] {
        ::testing::AddGlobalTestEnvironment(new FinalizeApplication);
        return true;
    }();
    (void)finalizeRegistered;
    ModalHelper::Install();
}

void EnsureHostApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before EnsureUiApplication, so that ui::Application finds an instance already there.
    // argc and argv are static because QApplication keeps references to them.
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives as long as the test program
    }
    EnsureUiApplication();
}

void TypeInto(ui::TDBEdit* edit, const QString& text)
{
    edit->SetFocus();
    edit->SelectAll();
    // Typing replaces the selection, but an empty text sends no keys at all, so the old content
    // needs an explicit Delete.
    if (text.isEmpty())
        QTest::keyClick(edit->Widget(), Qt::Key_Delete);
    else
        QTest::keyClicks(edit->Widget(), text);
}

namespace {

// A window a modal one covered takes a moment to be active again once that
// one has closed.
constexpr int ReactivationTimeoutMs = 1000;

void pressOnFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    // The focus may be in another window, or nowhere; the key then goes to the window itself.
    if (!target || target->window() != window)
        target = window;
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

} // namespace

void PressKey(ui::TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Short-cuts belong to the active window.
    QWidget* window = form.Dialog();
    if (!QTest::qWaitForWindowActive(window, ReactivationTimeoutMs)) {
        // The failure is recorded without ending the test: the window is activated after all, so
        // the remaining steps still run and report.
        ADD_FAILURE() << "'" << window->windowTitle().toStdString()
                      << "' is not the active window, so its short-cuts do nothing; activating it as a click would";
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    pressOnFocus(window, key, modifiers);
}

void PressKey(ui::TWinControl* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    control->SetFocus();
    // The focus may sit in a child window of the control (an open drop-down
    // list), which takes the key as the user's would.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control->Widget();
    QTest::keyClick(target, key, modifiers);
}

bool ShowAndActivate(ui::TForm& form)
{
    form.Show();
    return QTest::qWaitForWindowActive(form.Dialog());
}

void UiTest::SetUpTestSuite() { EnsureUiApplication(); }

void UiTest::TearDown()
{
    ui::Application()->OnException = nullptr;
    // Checked before Reset, which would otherwise clear the evidence of an action no window ever
    // picked up.
    EXPECT_FALSE(ModalHelper::Pending()) << "a modal action was queued but no modal window showed";
    ModalHelper::Reset();
    // Override cursors form a stack, and each call removes one, hence the loop.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QApplication::processEvents();
}

} // namespace uitest
