#include "UiTestFixture.h"

#include "ModalHelper.h"

#include "ui/Application.h"
#include "ui/Form.h"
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application();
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
    if (text.isEmpty())
        QTest::keyClick(edit->Widget(), Qt::Key_Delete);
    else
        QTest::keyClicks(edit->Widget(), text);
}

bool ShowAndActivate(ui::TForm& form)
{
    form.Show();
    return QTest::qWaitForWindowActive(form.Dialog());
}

void UiTest::SetUpTestSuite()
{
    EnsureUiApplication();
}

void UiTest::TearDown()
{
    ui::Application()->OnException = nullptr;
    EXPECT_FALSE(ModalHelper::Pending()) << "a modal action was queued but no modal window showed";
    ModalHelper::Reset();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QApplication::processEvents();
}

} // namespace uitest
