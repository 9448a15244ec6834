/*
 * Checks that forms follow the active language. A form registers its texts with its TsiLang, which
 * attaches by name to a dispatcher; the dispatcher holds the active language, and switching it
 * rewrites the registered texts of the attached forms, shown or not. Snapshots of nine texts are
 * compared with one expected set per language. The dispatcher has to exist before a form is built,
 * because the form looks it up in its constructor.
 */
#include "support/UiTestFixture.h"

#include "ui/Form.h"
#include "ui/Lang.h"
#include "ui/LangDispatcher.h"
#include "ui/MenuItem.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"

#include "db/Exceptions.h"

#include <QDialog>

using namespace ui;

namespace {

// A screen with a translated caption, buttons, a menu item, a hint and a
// named string; "&Sair" is a text its base screen registered.
class TranslatedForm : public TForm {
public:
    QString ClassName() const override { return QStringLiteral("TF_Teste"); }

    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TSpeedButton* B_Fechar;
    TSpeedButton* B_Sair;
    TMenuItem* Novo1;
    TsiLang* siLang;

    TranslatedForm(db::TComponent* owner, const QString& dispatcher) : TForm(owner)
    {
        // Texts come first, then Register(), which takes the current ones as the Portuguese
        // originals. The dispatcher is attached last, when there is something to translate, and an
        // unknown name throws there.
        SetCaption(QStringLiteral("Cadastro de teste"));
        B_Novo = button("B_Novo", "&Novo");
        B_Novo->SetHint(QStringLiteral("Cria um novo registro"));
        B_Grava = button("B_Grava", "&Grava");
        B_Fechar = button("B_Fechar", "Fechar");
        B_Fechar->SetHint(QStringLiteral("Fechar"));
        B_Sair = button("B_Sair", "&Sair");
        auto* menu = new TPopupMenu(this);
        Novo1 = new TMenuItem(this);
        Novo1->SetName(QStringLiteral("Novo1"));
        Novo1->SetCaption(QStringLiteral("&Novo"));
        menu->Add(Novo1);

        siLang = new TsiLang(this);
        siLang->SetName(QStringLiteral("siLang_F_Teste"));
        // Adds the base screen's texts to those searched, which is where the translation of &Sair
        // comes from.
        siLang->AddContext(QStringLiteral("TF_TesteBase"));
        siLang->Register({CaptionOf(this), CaptionOf(B_Novo), HintOf(B_Novo), CaptionOf(B_Grava), CaptionOf(B_Fechar),
                          HintOf(B_Fechar), CaptionOf(B_Sair), CaptionOf(Novo1),
                          NamedString(QStringLiteral("IDS_0"), QStringLiteral("Listagem "))});
        siLang->SetLangDispatcher(dispatcher);
    }

private:
    TSpeedButton* button(const char* name, const char* caption)
    {
        auto* b = new TSpeedButton(this);
        b->SetName(QString::fromLatin1(name));
        b->SetParent(this);
        b->SetCaption(QString::fromUtf8(caption));
        return b;
    }
};

struct Shown {
    QString caption, novo, novoHint, grava, fechar, fecharHint, sair, novoItem, ids0;
    bool operator==(const Shown&) const = default;
};

Shown shownBy(TranslatedForm& f)
{
    // Positional, so the order has to match the fields of Shown.
    return {f.Caption(),          f.B_Novo->Caption(),   f.B_Novo->Hint(),
            f.B_Grava->Caption(), f.B_Fechar->Caption(), f.B_Fechar->Hint(),
            f.B_Sair->Caption(),  f.Novo1->Caption(),    f.siLang->GetText(QStringLiteral("IDS_0"))};
}

void PrintTo(const Shown& s, std::ostream* os)
{
    *os << QStringList{s.caption, s.novo, s.novoHint, s.grava, s.fechar, s.fecharHint, s.sair, s.novoItem, s.ids0}
               .join(QStringLiteral(" | "))
               .toStdString();
}

const Shown portuguese{
    "Cadastro de teste", "&Novo", "Cria um novo registro", "&Grava", "Fechar", "Fechar", "&Sair", "&Novo", "Listagem "};
// &Grava has no Spanish text here and stays Portuguese. Fechar gets one translation as a caption
// and another as a hint, so the text alone does not decide it.
const Shown spanish{"Registro de prueba",
                    "&Nuevo",
                    "Crea un nuevo registro",
                    "&Grava",
                    "Cerrar",
                    "Cerrar la ventana",
                    "&Salir",
                    "&Nuevo",
                    "Listado"};
// Gaps differ by language: the form's caption and the hint of B_Novo are also left in Portuguese
// here.
const Shown english{"Cadastro de teste",
                    "&New",
                    "Cria um novo registro",
                    "&Grava",
                    "Close",
                    "Close the window",
                    "E&xit",
                    "&New",
                    "Report"};

class LanguageTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        // Owned by dataModule, which frees it with the fixture unless a test deletes it first.
        dispatcher = new TsiLangDispatcher(&dataModule);
        dispatcher->SetName(QStringLiteral("siLangDispatcher_Main"));
    }
    db::TComponent dataModule;
    TsiLangDispatcher* dispatcher = nullptr;
};

TEST_F(LanguageTest, SwitchingTheLanguageRetranslatesOpenFormsAtOnce)
{
    TranslatedForm first(nullptr, QStringLiteral("siLangDispatcher_Main"));
    TranslatedForm second(nullptr, QStringLiteral("siLangDispatcher_Main"));
    first.Show();
    EXPECT_EQ(shownBy(first), portuguese);

    // Languages are numbered from 1: Portuguese, Spanish, English.
    dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(shownBy(first), spanish);
    // Never shown, and translated all the same.
    EXPECT_EQ(shownBy(second), spanish);
    EXPECT_EQ(first.Dialog()->windowTitle(), QStringLiteral("Registro de prueba"));

    dispatcher->SetLanguage(QStringLiteral("English"));
    EXPECT_EQ(shownBy(first), english);

    dispatcher->SetActiveLanguage(1);
    EXPECT_EQ(shownBy(first), portuguese);
}

TEST_F(LanguageTest, AFormCreatedLaterStartsInTheActiveLanguage)
{
    dispatcher->SetActiveLanguage(3);
    TranslatedForm form(nullptr, QStringLiteral("siLangDispatcher_Main"));
    EXPECT_EQ(shownBy(form), english);
}

TEST_F(LanguageTest, ALanguageOutsideTheThreeSelectsPortuguese)
{
    TranslatedForm form(nullptr, QStringLiteral("siLangDispatcher_Main"));
    dispatcher->SetActiveLanguage(2);
    // Starting from Spanish shows that 7 falls back to Portuguese and does not just leave the
    // language as it was.
    dispatcher->SetActiveLanguage(7);
    EXPECT_EQ(dispatcher->ActiveLanguage(), 1);
    EXPECT_EQ(shownBy(form), portuguese);
}

TEST_F(LanguageTest, TheDispatcherIsNamedPlainOrWithItsOwnerAndMustExist)
{
    dataModule.SetName(QStringLiteral("DataModule_Library"));
    // Both the owner-qualified name and the plain one work, and case does not matter.
    EXPECT_EQ(TsiLangDispatcher::Find(QStringLiteral("DataModule_Library.siLangDispatcher_Main")), dispatcher);
    EXPECT_EQ(TsiLangDispatcher::Find(QStringLiteral("silangdispatcher_main")), dispatcher);
    EXPECT_THROW(TranslatedForm(nullptr, QStringLiteral("siLangDispatcher_Outro")), db::Exception);
}

TEST_F(LanguageTest, ATextChangedByCodeBecomesTheNewPortugueseTextWhenRegisteredAgain)
{
    TranslatedForm form(nullptr, QStringLiteral("siLangDispatcher_Main"));
    form.B_Grava->SetCaption(QStringLiteral("&Novo"));
    // Done while Portuguese is active, so the new caption &Novo replaces &Grava as the original
    // and brings its own translation, &Nuevo.
    form.siLang->Register({CaptionOf(form.B_Grava)});
    dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(form.B_Grava->Caption(), QStringLiteral("&Nuevo"));
    // Registering while translated keeps the Portuguese text it had.
    form.siLang->Register({CaptionOf(form.B_Grava)});
    dispatcher->SetActiveLanguage(1);
    EXPECT_EQ(form.B_Grava->Caption(), QStringLiteral("&Novo"));
}

TEST_F(LanguageTest, ComponentsAndDispatchersThatGoLeaveNothingDangling)
{
    auto form = std::make_unique<TranslatedForm>(nullptr, QStringLiteral("siLangDispatcher_Main"));
    // The button was registered, so the next switch has to pass over it and still reach Novo1.
    delete form->B_Novo;
    dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(form->Novo1->Caption(), QStringLiteral("&Nuevo"));

    // Without its dispatcher the form keeps what it shows.
    delete dispatcher;
    EXPECT_EQ(form->siLang->LangDispatcher(), nullptr);
    EXPECT_EQ(form->Novo1->Caption(), QStringLiteral("&Nuevo"));
    // A TsiLang has no caption to register, and asking for one is an error.
    EXPECT_THROW(form->siLang->Register({CaptionOf(form->siLang)}), db::Exception);
    // Destroyed after its dispatcher, the reverse of the order in the other tests.
    form.reset();
}

} // namespace
