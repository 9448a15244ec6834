/*
 * Checks which menu item answers a key press while no menu is open. The form's menu covers the
 * whole window, and the memo has its own menu that is asked first while the memo has the focus.
 * Every item counts its clicks under its own name, so a test sends keys to a widget and then reads
 * the counts. The fixture shows the form and focuses the edit before each test.
 */
#include "support/UiTestFixture.h"

#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/MenuItem.h"
#include "ui/PopupMenu.h"

#include <QMenu>
#include <QTest>
#include <algorithm>
#include <map>

using namespace ui;

namespace {

// shortCut is given to the menu item, key and modifiers are what a test sends, so the two must
// describe the same keys.
struct Item {
    const char* name;
    QKeySequence shortCut;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// A list screen's context menu, attached to the window, plus a memo that
// carries a menu of its own.
class MenuForm : public TForm {
public:
    TEdit* Edit;
    TMemo* Memo;
    TPopupMenu* PopupMenu1;
    TPopupMenu* MemoMenu;
    // Reading with [] adds a zero entry for an item that has not fired.
    std::map<QString, int> clicks;

    static const std::vector<Item>& Items()
    {
        static const std::vector<Item> items = {
            {"Novo1", QKeySequence(Qt::Key_Insert), Qt::Key_Insert, Qt::NoModifier},
            {"Altera1", QKeySequence(Qt::ALT | Qt::Key_Return), Qt::Key_Return, Qt::AltModifier},
            {"Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete), Qt::Key_Delete, Qt::ControlModifier},
            {"Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F), Qt::Key_F, Qt::ControlModifier},
            {"Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), Qt::Key_P, Qt::ControlModifier},
            {"Sair1", QKeySequence(Qt::ALT | Qt::Key_F4), Qt::Key_F4, Qt::AltModifier},
        };
        return items;
    }

    explicit MenuForm(db::TComponent* owner) : TForm(owner)
    {
        SetClientWidth(300);
        SetClientHeight(200);
        Edit = new TEdit(this);
        Edit->SetParent(this);
        Memo = new TMemo(this);
        Memo->SetParent(this);
        Memo->SetBounds(10, 50, 200, 100);

        PopupMenu1 = new TPopupMenu(this);
        for (const Item& i : Items())
            item(PopupMenu1, i.name, i.shortCut);
        // Replaces the caption that item() has just set with the dash that marks a separator.
        item(PopupMenu1, "N1", QKeySequence())->SetCaption(QStringLiteral("-"));
        SetPopupMenu(PopupMenu1);

        MemoMenu = new TPopupMenu(this);
        item(MemoMenu, "Fechar1", QKeySequence(Qt::Key_Return));
        item(MemoMenu, "Adiciona1", QKeySequence(Qt::Key_Insert));
        Memo->SetPopupMenu(MemoMenu);
    }

    // Casts without a check, so it is meant for menu item names only. An unknown name gives
    // nullptr.
    TMenuItem* Find(const char* name) { return static_cast<TMenuItem*>(FindComponent(QString::fromLatin1(name))); }

private:
    TMenuItem* item(TPopupMenu* menu, const char* name, const QKeySequence& shortCut)
    {
        auto* i = new TMenuItem(this);
        // The name is also the key in clicks, and the form as owner makes the item reachable
        // through Find().
        i->SetName(QString::fromLatin1(name));
        i->SetCaption(QStringLiteral("&") + QString::fromLatin1(name));
        i->SetShortCut(shortCut);
        i->OnClick = [this](db::TComponent* sender) { ++clicks[sender->Name()]; };
        menu->Add(i);
        return i;
    }
};

class MenuTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        form = std::make_unique<MenuForm>(nullptr);
        ASSERT_TRUE(uitest::ShowAndActivate(*form));
        form->Edit->SetFocus();
    }
    std::unique_ptr<MenuForm> form;
};

TEST_F(MenuTest, ShortCutsWorkWhileTheMenuIsClosedAndOnlyWhileTheItemIsEnabled)
{
    ASSERT_FALSE(form->PopupMenu1->Menu()->isVisible());
    for (const Item& i : MenuForm::Items()) {
        SCOPED_TRACE(i.name);
        QTest::keyClick(form->Edit->Widget(), i.key, i.modifiers);
        EXPECT_EQ(form->clicks[i.name], 1);

        form->Find(i.name)->SetEnabled(false);
        QTest::keyClick(form->Edit->Widget(), i.key, i.modifiers);
        EXPECT_EQ(form->clicks[i.name], 1);
        // Hidden first and enabled again afterwards, so that only the missing visibility can hold
        // the next key back.
        form->Find(i.name)->SetVisible(false);
        form->Find(i.name)->SetEnabled(true);
        QTest::keyClick(form->Edit->Widget(), i.key, i.modifiers);
        EXPECT_EQ(form->clicks[i.name], 1);
    }
    EXPECT_TRUE(form->Edit->Text().isEmpty());
}

TEST_F(MenuTest, EnterStandsForBothEnterKeys)
{
    // The item is bound to Alt+Return, and the keypad's Enter with its extra modifier has to match
    // it too.
    QTest::keyClick(form->Edit->Widget(), Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
    EXPECT_EQ(form->clicks["Altera1"], 1);
}

TEST_F(MenuTest, AControlsMenuActsOnlyWhileTheControlHasTheFocusAndWinsOverTheWindowsMenu)
{
    QTest::keyClick(form->Edit->Widget(), Qt::Key_Return);
    EXPECT_EQ(form->clicks["Fechar1"], 0);
    QTest::keyClick(form->Edit->Widget(), Qt::Key_Insert);
    EXPECT_EQ(form->clicks["Novo1"], 1);
    EXPECT_EQ(form->clicks["Adiciona1"], 0);

    // From here the memo's items answer: Insert raises Adiciona1 and leaves Novo1 at 1.
    form->Memo->SetFocus();
    QTest::keyClick(form->Memo->Widget(), Qt::Key_Return);
    EXPECT_EQ(form->clicks["Fechar1"], 1);
    EXPECT_TRUE(form->Memo->Text().isEmpty()); // the short-cut took the key
    QTest::keyClick(form->Memo->Widget(), Qt::Key_Insert);
    EXPECT_EQ(form->clicks["Adiciona1"], 1);
    EXPECT_EQ(form->clicks["Novo1"], 1);

    // With the memo's item disabled, the window's item answers the key.
    form->Find("Adiciona1")->SetEnabled(false);
    QTest::keyClick(form->Memo->Widget(), Qt::Key_Insert);
    EXPECT_EQ(form->clicks["Novo1"], 2);
}

TEST_F(MenuTest, ClickRunsTheHandlerOnlyForAnEnabledItem)
{
    TMenuItem* novo = form->Find("Novo1");
    novo->Click();
    EXPECT_EQ(form->clicks["Novo1"], 1);
    novo->SetEnabled(false);
    // Ignored while disabled, unlike Click() on a TSpeedButton, which runs its handler regardless.
    novo->Click();
    EXPECT_EQ(form->clicks["Novo1"], 1);
}

TEST_F(MenuTest, AFormWalkingItsMenuItemsByClassDisablesTheirShortCuts)
{
    // Visits the items of both menus, since the form owns them all.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (form->Components(i)->ClassName() == QLatin1String("TMenuItem"))
            static_cast<TMenuItem*>(form->Components(i))->SetEnabled(false);
    for (const Item& i : MenuForm::Items())
        QTest::keyClick(form->Edit->Widget(), i.key, i.modifiers);
    // Items that never fired have no entry, and an empty map passes.
    EXPECT_TRUE(std::all_of(form->clicks.begin(), form->clicks.end(), [](const auto& c) { return c.second == 0; }));
}

TEST_F(MenuTest, ADetachedMenuStopsActing)
{
    // Detaching leaves the items and their shortcuts in place, so attaching the menu again is
    // enough to restore them.
    form->SetPopupMenu(nullptr);
    QTest::keyClick(form->Edit->Widget(), Qt::Key_Insert);
    EXPECT_EQ(form->clicks["Novo1"], 0);
    form->SetPopupMenu(form->PopupMenu1);
    QTest::keyClick(form->Edit->Widget(), Qt::Key_Insert);
    EXPECT_EQ(form->clicks["Novo1"], 1);
}

TEST_F(MenuTest, DestroyingTheMenuFirstLeavesNoShortCutBehind)
{
    delete form->PopupMenu1;
    // The form drops its reference to the deleted menu, so nothing is left to answer the key.
    EXPECT_EQ(form->PopupMenu(), nullptr);
    QTest::keyClick(form->Edit->Widget(), Qt::Key_Insert);
    EXPECT_EQ(form->clicks["Novo1"], 0);
}

} // namespace
