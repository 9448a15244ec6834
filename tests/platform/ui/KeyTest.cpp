#include "support/UiTestFixture.h"

#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Memo.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace ui;

namespace {

class EntryForm : public TForm {
public:
    TEdit* Code;
    TMemo* Notes;
    TEdit* Name;
    explicit EntryForm(db::TComponent* owner) : TForm(owner)
    {
        SetClientWidth(300);
        SetClientHeight(200);
        Code = place(new TEdit(this), 10);
        Notes = place(new TMemo(this), 40);
        Name = place(new TEdit(this), 140);
    }

    // Enter moves on like Tab, except in a memo, where it starts a line.
    void UseEnterAsTab()
    {
        SetKeyPreview(true);
        OnKeyPress = [this](db::TComponent*, QChar& key) {
            if (key != QChar(13) || dynamic_cast<TMemo*>(ActiveControl()))
                return;
            key = QChar();
            SelectNext(ActiveControl());
        };
    }

private:
    template <class T>
    T* place(T* control, int top)
    {
        control->SetParent(this);
        control->SetBounds(10, top, 200, control->Height());
        return control;
    }
};

using KeyTest = uitest::UiTest;

TEST_F(KeyTest, KeyPreviewSeesKeysFirstAndCanSwallowOrReplaceThem)
{
    EntryForm form(nullptr);
    form.SetKeyPreview(true);
    QString previewed;
    form.OnKeyPress = [&](db::TComponent*, QChar& key) {
        previewed += key;
        if (key == QLatin1Char('x'))
            key = QChar();
        else if (key == QLatin1Char('a'))
            key = QLatin1Char('A');
    };
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    form.Code->SetFocus();

    QTest::keyClicks(form.Code->Widget(), QStringLiteral("axbc"));
    EXPECT_EQ(form.Code->Text(), QStringLiteral("Abc"));
    EXPECT_EQ(previewed, QStringLiteral("axbc")); // each key once
}

TEST_F(KeyTest, WithoutKeyPreviewTheFormOnlySeesKeysNoControlTakes)
{
    EntryForm form(nullptr);
    QString seen;
    form.OnKeyPress = [&](db::TComponent*, QChar& key) { seen += key; };
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    form.Code->SetFocus();
    QTest::keyClicks(form.Code->Widget(), QStringLiteral("ab"));
    EXPECT_TRUE(seen.isEmpty());

    form.SetActiveControl(nullptr);
    QTest::keyClicks(form.Dialog(), QStringLiteral("q"));
    EXPECT_EQ(seen, QStringLiteral("q"));
}

TEST_F(KeyTest, AControlsOwnKeyDownHandlerCanSwallowAKey)
{
    EntryForm form(nullptr);
    form.Code->OnKeyDown = [](db::TComponent*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space)
            key = 0;
    };
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    form.Code->SetFocus();
    QTest::keyClicks(form.Code->Widget(), QStringLiteral("a b"));
    EXPECT_EQ(form.Code->Text(), QStringLiteral("ab"));
}

TEST_F(KeyTest, EnterMovesToTheNextControlExceptInAMemo)
{
    EntryForm form(nullptr);
    form.UseEnterAsTab();
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    form.Code->SetFocus();

    QTest::keyClicks(form.Code->Widget(), QStringLiteral("12"));
    QTest::keyClick(form.Code->Widget(), Qt::Key_Return);
    EXPECT_EQ(form.Code->Text(), QStringLiteral("12"));
    ASSERT_TRUE(form.Notes->Focused());

    QTest::keyClicks(form.Notes->Widget(), QStringLiteral("a"));
    QTest::keyClick(form.Notes->Widget(), Qt::Key_Return);
    QTest::keyClicks(form.Notes->Widget(), QStringLiteral("b"));
    EXPECT_TRUE(form.Notes->Focused());
    EXPECT_EQ(form.Notes->Lines(), QStringList({"a", "b"}));

    // Tab leaves the memo, Enter leaves the last edit for the first one.
    QTest::keyClick(form.Notes->Widget(), Qt::Key_Tab);
    ASSERT_TRUE(form.Name->Focused());
    QTest::keyClick(form.Name->Widget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(form.Code->Focused());
}

} // namespace
