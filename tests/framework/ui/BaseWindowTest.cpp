#include "FrameworkFixture.h"

#include "framework/C_Form5.h"
#include "ui/Edit.h"
#include "ui/SpeedButton.h"

#include <QTest>

namespace {

// A single-purpose window with two edits, counting its exit clicks.
class TF_Simples : public TF_Single_Form5 {
public:
    explicit TF_Simples(db::TComponent* owner) : TF_Single_Form5(owner)
    {
        Primeiro = place(QStringLiteral("Primeiro"), 50);
        Segundo = place(QStringLiteral("Segundo"), 80);
    }
    ~TF_Simples() override { DoDestroy(); }
    void B_SairClick(db::TComponent* sender) override
    {
        ++exits;
        TF_Single_Form5::B_SairClick(sender);
    }

    void FormDestroy(db::TComponent* sender) override
    {
        ++*destroyed;
        TF_Single_Form5::FormDestroy(sender);
    }

    ui::TEdit* Primeiro;
    ui::TEdit* Segundo;
    int exits = 0;
    std::shared_ptr<int> destroyed = std::make_shared<int>(0);

private:
    ui::TEdit* place(const QString& name, int top)
    {
        auto* edit = new ui::TEdit(this);
        edit->SetName(name);
        edit->SetParent(this);
        edit->SetBounds(10, top, 150, 21);
        return edit;
    }
};

} // namespace

using BaseWindow = uitest::UiTest;

TEST_F(BaseWindow, EnterMovesOnAsTabAndEscClosesThroughTheExitButton)
{
    std::unique_ptr<TF_Simples> window(ui::CreateForm<TF_Simples>(nullptr));
    ASSERT_TRUE(uitest::ShowAndActivate(*window));
    window->Primeiro->SetFocus();
    QTest::keyClicks(window->Primeiro->Widget(), QStringLiteral("12"));
    QTest::keyClick(window->Primeiro->Widget(), Qt::Key_Return);
    EXPECT_TRUE(window->Segundo->Focused());
    EXPECT_EQ(window->Primeiro->Text(), QStringLiteral("12"));

    QTest::keyClick(window->Segundo->Widget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->exits, 1);
}

TEST_F(BaseWindow, DestroyingTheWindowRunsItsDestroyStepOnce)
{
    std::unique_ptr<TF_Simples> window(ui::CreateForm<TF_Simples>(nullptr));
    const std::shared_ptr<int> destroyed = window->destroyed;
    window.reset();
    EXPECT_EQ(*destroyed, 1);
}
