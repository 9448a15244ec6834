/*
 * Checks the path a typed key takes through a form. With key preview on, the form's OnKeyPress
 * sees a key before the focused control and may alter it; without it, the form gets only keys that
 * no control takes. A control's OnKeyDown can also stop a key before it becomes text.
 */
#include "support/UiTestFixture.h"

#include "ui/Edit.h"
#include "ui/Form.h"

#include <QTest>

using namespace ui;

namespace {

class EntryForm : public TForm {
public:
    TEdit* Code;
    explicit EntryForm(db::TComponent* owner) : TForm(owner)
    {
        SetClientWidth(300);
        SetClientHeight(200);
        Code = place(new TEdit(this), 10);
    }

private:
    template <class T> T* place(T* control, int top)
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
        // A null character drops the key, and a changed one is passed on: of a, x, b and c the
        // edit receives A, b and c.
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

    // With no active control the keys go to the window itself.
    form.SetActiveControl(nullptr);
    QTest::keyClicks(form.Dialog(), QStringLiteral("q"));
    EXPECT_EQ(seen, QStringLiteral("q"));
}

TEST_F(KeyTest, AControlsOwnKeyDownHandlerCanSwallowAKey)
{
    EntryForm form(nullptr);
    form.Code->OnKeyDown = [](db::TComponent*, int& key, Qt::KeyboardModifiers) {
        // The key comes by reference, and setting it to 0 also keeps the space out of the text.
        if (key == Qt::Key_Space)
            key = 0;
    };
    ASSERT_TRUE(uitest::ShowAndActivate(form));
    form.Code->SetFocus();
    QTest::keyClicks(form.Code->Widget(), QStringLiteral("a b"));
    EXPECT_EQ(form.Code->Text(), QStringLiteral("ab"));
}

} // namespace
