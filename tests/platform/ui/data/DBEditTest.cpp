#include "DataUiFixture.h"

#include "ui/Colors.h"
#include "ui/Form.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBText.h"

#include "db/Exceptions.h"
#include "db/Fields.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace ui;

namespace {

class DBEditTest : public DataUiTest {
protected:
    TDBEdit* PlaceEdit(const QString& field, int top)
    {
        auto* edit = new TDBEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, top, 150, 21);
        edit->SetDataSource(source.get());
        edit->SetDataField(field);
        return edit;
    }
    QLineEdit* LineEdit(TDBEdit* edit) { return static_cast<QLineEdit*>(edit->Widget()); }
    void TypeInto(TDBEdit* edit, const QString& text)
    {
        edit->SetFocus();
        QApplication::processEvents();
        LineEdit(edit)->selectAll();
        QTest::keyClicks(LineEdit(edit), text);
    }
};

TEST_F(DBEditTest, ShowsTheCurrentRecordAndFollowsItsMoves)
{
    TDBEdit* name = PlaceEdit(QStringLiteral("NAME"), 10);
    TDBEdit* qty = PlaceEdit(QStringLiteral("QTY"), 40);
    auto* id = new TDBText(form);
    id->SetParent(form);
    id->SetDataSource(source.get());
    id->SetDataField(QStringLiteral("ID"));
    EXPECT_EQ(name->Text(), QStringLiteral("one"));
    EXPECT_EQ(qty->Text(), QStringLiteral("2,5"));
    EXPECT_EQ(id->Text(), QStringLiteral("1"));
    EXPECT_EQ(name->MaxLength(), 0);
    EXPECT_EQ(LineEdit(name)->maxLength(), 30);
    list->Last();
    EXPECT_EQ(name->Text(), QStringLiteral("three"));
    EXPECT_EQ(qty->Text(), QString());
    EXPECT_EQ(id->Text(), QStringLiteral("3"));
    list->Close();
    EXPECT_EQ(name->Text(), QString());
    EXPECT_TRUE(LineEdit(name)->isReadOnly());
}

TEST_F(DBEditTest, TypedTextReachesTheFieldWhenTheEditLosesTheFocus)
{
    TDBEdit* name = PlaceEdit(QStringLiteral("NAME"), 10);
    TDBEdit* qty = PlaceEdit(QStringLiteral("QTY"), 40);
    int exits = 0;
    name->OnExit = [&](db::TComponent*) { ++exits; };
    ShowForm();

    TypeInto(name, QStringLiteral("uno"));
    EXPECT_EQ(list->State(), db::TDataSetState::dsEdit);
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("one")) << "written before leaving";
    EXPECT_TRUE(name->Modified());

    qty->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("uno"));
    EXPECT_FALSE(name->Modified());
    EXPECT_EQ(exits, 1);
}

TEST_F(DBEditTest, APostWritesTheTextStillInTheEdit)
{
    TDBEdit* qty = PlaceEdit(QStringLiteral("QTY"), 40);
    ShowForm();
    TypeInto(qty, QStringLiteral("4,75"));
    list->Post();
    EXPECT_DOUBLE_EQ(list->FieldByName(QStringLiteral("QTY"))->AsFloat(), 4.75);
    EXPECT_EQ(qty->Text(), QStringLiteral("4,75"));
    EXPECT_EQ(list->State(), db::TDataSetState::dsBrowse);
}

TEST_F(DBEditTest, LettersInANumericFieldAreRefusedAndStayForCorrection)
{
    TDBEdit* qty = PlaceEdit(QStringLiteral("QTY"), 40);
    TDBEdit* name = PlaceEdit(QStringLiteral("NAME"), 10);
    int exits = 0;
    qty->OnExit = [&](db::TComponent*) { ++exits; };
    ShowForm();

    qty->SetText(QStringLiteral("12x")); // not typed: typing would not take the letter
    qty->SetFocus();
    name->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("'12x'"))) << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains(QStringLiteral("QTY"))) << errors.first().toStdString();
    EXPECT_DOUBLE_EQ(list->FieldByName(QStringLiteral("QTY"))->AsFloat(), 2.5);
    EXPECT_EQ(qty->Text(), QStringLiteral("12x"));
    EXPECT_TRUE(qty->Focused()) << "the edit takes the focus back for the correction";
    EXPECT_EQ(exits, 0) << "the exit handler waits for a value the field takes";

    // A post with the bad text still in the edit fails the same way.
    EXPECT_THROW(list->Post(), db::EConvertError);
    EXPECT_EQ(list->State(), db::TDataSetState::dsEdit);
    EXPECT_DOUBLE_EQ(list->FieldByName(QStringLiteral("QTY"))->AsFloat(), 2.5);
}

TEST_F(DBEditTest, ANumericEditTakesOnlyWhatItsFieldCanHoldAsTheUserTypes)
{
    TDBEdit* qty = PlaceEdit(QStringLiteral("QTY"), 40);   // NUMBER: any decimals
    TDBEdit* flag = PlaceEdit(QStringLiteral("FLAG"), 70); // NUMBER(1): one digit, no point
    ShowForm();
    const struct {
        TDBEdit* edit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {qty, "1a2,5.3x", "12,53"},
        {qty, "-7.25", "-7.25"},
        {flag, "3.7", "3"},
        {flag, "x", "3"},
    };
    for (const auto& c : cases) {
        TypeInto(c.edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.edit->Text(), QString::fromUtf8(c.kept)) << c.typed;
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DBEditTest, UpperCaseEditsTurnTypedLettersToUpperCase)
{
    TDBEdit* name = PlaceEdit(QStringLiteral("NAME"), 10);
    name->SetCharCase(ecUpperCase);
    EXPECT_EQ(name->Text(), QStringLiteral("ONE"));
    ShowForm();
    TypeInto(name, QStringLiteral("prix x1"));
    EXPECT_EQ(name->Text(), QStringLiteral("PRIX X1"));
    name->UpdateData();
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("PRIX X1"));
    name->SetText(QStringLiteral("balança"));
    EXPECT_EQ(name->Text(), QStringLiteral("BALANÇA"));
    list->Post();
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("BALANÇA"));
}

TEST_F(DBEditTest, AnExitHandlerTakenOffStaysSilentWhileTheValueStillReachesTheField)
{
    TDBEdit* name = PlaceEdit(QStringLiteral("NAME"), 10);
    PlaceEdit(QStringLiteral("QTY"), 40);
    db::TComponent* exitedBy = nullptr;
    int exits = 0;
    name->OnExit = [&](db::TComponent* sender) {
        ++exits;
        exitedBy = sender;
    };
    ShowForm();
    TypeInto(name, QStringLiteral("held"));

    TNotifyEvent held = name->OnExit;
    name->OnExit = nullptr;
    form->SetActiveControl(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(FieldText(QStringLiteral("NAME")), QStringLiteral("held"));
    EXPECT_EQ(exits, 0);
    held(name);
    name->OnExit = held;
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(exitedBy, name);
}

TEST_F(DBEditTest, EditsTakeTheColourTheyAreGivenEnabledOrNot)
{
    TDBEdit* name = PlaceEdit(QStringLiteral("NAME"), 10);
    EXPECT_EQ(name->Color(), clWindow);
    name->SetColor(clBtnFace);
    name->SetEnabled(false);
    EXPECT_EQ(LineEdit(name)->palette().color(QPalette::Disabled, QPalette::Base), clBtnFace);
    name->SetEnabled(true);
    name->SetColor(clWindow);
    EXPECT_EQ(LineEdit(name)->palette().color(QPalette::Active, QPalette::Base), clWindow);
}

} // namespace
