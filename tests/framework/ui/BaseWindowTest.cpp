#include "FrameworkFixture.h"

#include "framework/C_Form5.h"
#include "ui/Edit.h"
#include "ui/Memo.h"
#include "ui/SpeedButton.h"

#include <QTest>

namespace {

// A single-purpose window with an edit, a memo and an edit, counting its
// exit clicks.
class TF_Simples : public TF_Single_Form5 {
public:
    explicit TF_Simples(db::TComponent* owner) : TF_Single_Form5(owner)
    {
        Primeiro = place(new ui::TEdit(this), QStringLiteral("Primeiro"), 50);
        Notas = place(new ui::TMemo(this), QStringLiteral("Notas"), 80);
        Segundo = place(new ui::TEdit(this), QStringLiteral("Segundo"), 150);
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
    ui::TMemo* Notas;
    ui::TEdit* Segundo;
    int exits = 0;
    std::shared_ptr<int> destroyed = std::make_shared<int>(0);

private:
    template <class Control> Control* place(Control* control, const QString& name, int top)
    {
        control->SetName(name);
        control->SetParent(this);
        control->SetBounds(10, top, 150, control->Height());
        return control;
    }
};

} // namespace

using BaseWindow = uitest::UiTest;

TEST_F(BaseWindow, EnterMovesOnAsTabExceptInAMemoAndEscClosesThroughTheExitButton)
{
    std::unique_ptr<TF_Simples> window(ui::CreateForm<TF_Simples>(nullptr));
    ASSERT_TRUE(uitest::ShowAndActivate(*window));
    window->Primeiro->SetFocus();
    QTest::keyClicks(window->Primeiro->Widget(), QStringLiteral("12"));
    QTest::keyClick(window->Primeiro->Widget(), Qt::Key_Return);
    ASSERT_TRUE(window->Notas->Focused());
    EXPECT_EQ(window->Primeiro->Text(), QStringLiteral("12")) << "Enter leaves no character behind";

    // In the memo Enter starts a line; Tab leaves it.
    QTest::keyClicks(window->Notas->Widget(), QStringLiteral("a"));
    QTest::keyClick(window->Notas->Widget(), Qt::Key_Return);
    QTest::keyClicks(window->Notas->Widget(), QStringLiteral("b"));
    EXPECT_TRUE(window->Notas->Focused());
    EXPECT_EQ(window->Notas->Lines(), (QStringList{"a", "b"}));
    QTest::keyClick(window->Notas->Widget(), Qt::Key_Tab);
    ASSERT_TRUE(window->Segundo->Focused());

    // The keypad's Enter does the same, and from the last control the
    // focus goes round to the first.
    QTest::keyClick(window->Segundo->Widget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(window->Primeiro->Focused());

    QTest::keyClick(window->Primeiro->Widget(), Qt::Key_Escape);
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
