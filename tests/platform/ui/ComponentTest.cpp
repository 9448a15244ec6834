/*
 * Exercises the component model through small forms: creation order and lookup, layout, speed
 * button defaults, and who destroys what. Each test builds its own form, changes it through the
 * wrappers, and reads the result from the wrapper or from the Qt widget, action or window behind
 * it. A wrapper and its widget have separate lifetimes, which QPointers make visible from outside.
 * Ownership runs from an owner component or the application down to the form, and from there to
 * its components.
 */
#include "ToolBandForm.h"

#include "support/UiTestFixture.h"

#include "ui/Application.h"
#include "ui/Label.h"

#include <QAction>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace ui;

namespace {

using ComponentTest = uitest::UiTest;

TEST_F(ComponentTest, ComponentsKeepCreationOrderAnswerTheirClassAndAreFoundByName)
{
    ToolBandForm form(nullptr);
    const std::vector<std::pair<QString, QString>> expected = {
        {"Panel_ToolBar", "TPanel"},
        {"Panel_TopToolBar", "TPanel"},
        {"ToolBar1", "TToolBar"},
        {"Bevel_Panel", "TBevel"},
        {"Template_Separator1", "TToolButton"},
        {"B_Novo", "TSpeedButton"},
        {"B_Altera", "TSpeedButton"},
        {"B_Pesquisa", "TSpeedButton"},
        {"Template_Separator2", "TToolButton"},
        {"B_Sair", "TSpeedButton"},
        {"PopupMenu1", "TPopupMenu"},
        {"Novo1", "TMenuItem"},
        {"N1", "TMenuItem"},
        {"Sair1", "TMenuItem"},
    };
    // An assert, because the loop below indexes expected by component number and would run past
    // its end if the form had more components.
    ASSERT_EQ(form.ComponentCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < form.ComponentCount(); ++i) {
        EXPECT_EQ(form.Components(i)->Name(), expected[i].first) << i;
        EXPECT_EQ(form.Components(i)->ClassName(), expected[i].second) << i;
    }
    EXPECT_EQ(form.ClassName(), QStringLiteral("TF_Banda"));
    // Lookup ignores case, so b_novo finds B_Novo, and an unknown name gives nullptr instead of an
    // error.
    EXPECT_EQ(form.FindComponent(QStringLiteral("b_novo")), form.B_Novo);
    EXPECT_EQ(form.FindComponent(QStringLiteral("B_Nada")), nullptr);
    EXPECT_TRUE(form.N1->IsSeparator());
    EXPECT_TRUE(form.N1->Action()->isSeparator());
}

TEST_F(ComponentTest, ToolBandIsLaidOutTopDownAndTheToolBarLeftToRight)
{
    ToolBandForm form(nullptr);
    EXPECT_EQ(form.Panel_ToolBar->Widget()->geometry(), QRect(0, 0, 400, 37));
    EXPECT_EQ(form.Panel_TopToolBar->Widget()->geometry(), QRect(0, 0, 400, 5));
    EXPECT_EQ(form.ToolBar1->Widget()->geometry(), QRect(0, 5, 400, 30));
    // The bevel sits on the panel's bottom edge, 34 + 3 = 37, and so covers the last row of the
    // tool bar, which ends at 5 + 30 = 35.
    EXPECT_EQ(form.Bevel_Panel->Widget()->geometry(), QRect(0, 34, 400, 3));

    // The hidden button takes no room.
    EXPECT_EQ(form.B_Novo->Widget()->geometry(), QRect(5, 0, 65, 26));
    // Each control starts where the previous visible one ends: 5 + 65 = 70, then 70 + 65 = 135 for
    // the separator, then 135 + 8 = 143.
    EXPECT_EQ(form.B_Altera->Left(), 70);
    EXPECT_EQ(form.Template_Separator2->Widget()->geometry(), QRect(135, 0, 8, 26));
    EXPECT_EQ(form.B_Sair->Left(), 143);

    // Hiding a button closes the gap at once: 143 - 65 = 78.
    form.B_Altera->SetVisible(false);
    EXPECT_EQ(form.B_Sair->Left(), 78);
    form.SetClientWidth(520);
    EXPECT_EQ(form.Panel_ToolBar->Width(), 520);
    EXPECT_EQ(form.ToolBar1->Width(), 520);
}

TEST_F(ComponentTest, SpeedButtonsComeFlatSizedAndCaptionedForTheToolBand)
{
    ToolBandForm form(nullptr);
    TSpeedButton* b = form.B_Sair;
    auto* tool = static_cast<QToolButton*>(b->Widget());
    EXPECT_EQ(b->Width(), 65);
    EXPECT_EQ(b->Height(), 26);
    EXPECT_TRUE(b->Flat());
    EXPECT_EQ(tool->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(tool->icon().isNull());
    EXPECT_TRUE(b->Font().Bold);
    EXPECT_EQ(b->Font().Color, clNavy);
    // The wrapper keeps the font name it was given, while the widget must end up with a family the
    // font database really has.
    EXPECT_EQ(b->Font().Name, QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(tool->font().bold());
    EXPECT_EQ(tool->font().pixelSize(), 11);
    EXPECT_TRUE(QFontDatabase::hasFamily(tool->font().family())) << tool->font().family().toStdString();
    EXPECT_EQ(tool->palette().color(QPalette::ButtonText), clNavy);

    EXPECT_EQ(tool->toolTip(), QStringLiteral("Fechar a janela"));
    b->SetShowHint(false);
    EXPECT_TRUE(tool->toolTip().isEmpty());
    EXPECT_EQ(b->Hint(), QStringLiteral("Fechar a janela"));
}

TEST_F(ComponentTest, TheCaptionAcceleratorClicksTheButtonOnlyWhileItIsEnabled)
{
    ToolBandForm form(nullptr);
    int clicks = 0;
    form.B_Novo->OnClick = [&](db::TComponent*) { ++clicks; };
    ASSERT_TRUE(uitest::ShowAndActivate(form));

    QTest::keyClick(form.Dialog(), Qt::Key_N, Qt::AltModifier);
    // Polls, since the click may arrive only after keyClick() has returned.
    QTRY_COMPARE(clicks, 1);

    form.B_Novo->SetEnabled(false);
    QTest::keyClick(form.Dialog(), Qt::Key_N, Qt::AltModifier);
    // A click that must not come cannot be polled for, so this leaves a late one 300 ms to show
    // up.
    QTest::qWait(300);
    EXPECT_EQ(clicks, 1);
    // The program's own Click() runs the handler regardless.
    form.B_Novo->Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ComponentTest, ALabelShowsItsCaptionWithoutTheAcceleratorMark)
{
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    // A single & marks the accelerator and is dropped, and && stands for one literal &.
    label->SetCaption(QStringLiteral("&Código && nome"));
    auto* qlabel = static_cast<QLabel*>(label->Widget());
    EXPECT_EQ(qlabel->text(), QStringLiteral("Código & nome"));
    EXPECT_EQ(label->Width(), qlabel->sizeHint().width()); // auto-sized
}

TEST_F(ComponentTest, AWrapperOutlivingItsWidgetAnswersNeutrallyAndIsDestroyedOnce)
{
    QPointer<QWidget> novoWidget;
    QPointer<QAction> novoAction;
    {
        ToolBandForm form(nullptr);
        novoWidget = form.B_Novo->Widget();
        novoAction = form.Novo1->Action();
        const int before = form.ComponentCount();

        // The panel's widget takes the whole band's widgets with it.
        delete form.Panel_ToolBar;
        // Only the panel leaves the component list. The wrappers of the controls on it stay
        // registered, although their widgets are gone.
        EXPECT_EQ(form.ComponentCount(), before - 1);
        EXPECT_TRUE(novoWidget.isNull());
        EXPECT_EQ(form.B_Novo->Widget(), nullptr);
        EXPECT_EQ(form.B_Novo->Width(), 0);
        EXPECT_EQ(form.B_Novo->Parent(), nullptr);
        form.B_Novo->SetCaption(QStringLiteral("&Novo"));
        form.B_Novo->SetBounds(1, 2, 3, 4);
        EXPECT_EQ(form.FindComponent(QStringLiteral("B_Novo")), form.B_Novo);
    } // the form destroys the remaining wrappers, widgetless ones included
    EXPECT_TRUE(novoAction.isNull());
}

TEST_F(ComponentTest, DestroyingAButtonReflowsTheToolBar)
{
    ToolBandForm form(nullptr);
    // A component may be deleted ahead of its owner: it drops out of the owner's list, and the
    // separator moves from 135 to 70.
    delete form.B_Altera;
    EXPECT_EQ(form.FindComponent(QStringLiteral("B_Altera")), nullptr);
    EXPECT_EQ(form.Template_Separator2->Left(), 70);
}

TEST_F(ComponentTest, TheOwnerDestroysItsFormsWithTheirDestroyEventRunOnce)
{
    int destroyed = 0;
    QPointer<QDialog> window;
    {
        db::TComponent owner;
        auto* form = CreateForm<ToolBandForm>(&owner);
        form->OnDestroy = [&](db::TComponent* sender) {
            ++destroyed;
            // Its components are still there while the event runs.
            EXPECT_NE(static_cast<TForm*>(sender)->FindComponent(QStringLiteral("B_Sair")), nullptr);
        };
        window = form->Dialog();
        form->Show();
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ComponentTest, TheApplicationOwnsTheFormsItCreatesAndRunsTheirCreateEvent)
{
    struct CountingForm : TForm {
        int created = 0;
        explicit CountingForm(db::TComponent* owner) : TForm(owner)
        {
            // Set in the constructor so that the handler is in place when CreateForm() fires the
            // event on the finished form.
            OnCreate = [this](db::TComponent*) { ++created; };
        }
    };
    auto* form = Application()->CreateForm<CountingForm>();
    EXPECT_EQ(form->Owner(), Application());
    EXPECT_EQ(form->created, 1);
    // A second call has no effect: the create event runs once per form.
    form->DoCreate();
    EXPECT_EQ(form->created, 1);
    delete form;
}

} // namespace
