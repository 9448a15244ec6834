/*
 * Checks where the grids' own texts come from: a translation file loaded by a TcxLocalizer, or the
 * built-in words in the language of the module's dispatcher. The file has one [section] per
 * language, and a language is chosen by the section's position, counted from 0. Loading alone
 * changes nothing in a grid; the localizer must also be active, and its texts go away when it is
 * switched off or destroyed. The tests write their files into the fixture's directory.
 */
#include "DataUiFixture.h"

#include "ui/Form.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/CxLocalizer.h"
#include "ui/LangDispatcher.h"
#include "ui/data/GridTableView.h"
#include "ui/data/GridTexts.h"

#include "db/Exceptions.h"

#include <QFile>
#include <QLabel>

using namespace ui;

namespace {

class CxLocalizerTest : public DataUiTest {
protected:
    // Writes the bytes exactly as given, so a test decides the encoding itself. The file is closed
    // when out goes out of scope, before the caller gets the path to load.
    QString Write(const QString& name, const QByteArray& content)
    {
        const QString file = dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return file;
    }
    QString Ini()
    {
        // Non-ASCII letters are written as UTF-8 bytes. The literal is split after \xa7 because
        // the "a" of "alho" is a hex digit and would be taken into the escape. The group-by key is
        // in lower case with blanks around the = sign, so finding it proves that case and blanks
        // do not matter.
        return Write(QStringLiteral("traducaodevexpress.ini"), "; grid texts\n"
                                                               "[English]\n"
                                                               "GridNoDataInfoText=<No data>\n"
                                                               "\n"
                                                               "[Portugu\xc3\xaas]\n"
                                                               "GridNoDataInfoText=<Nenhum dado para exibir>\n"
                                                               "gridgroupbyboxcaption = Arraste um cabe\xc3\xa7"
                                                               "alho aqui\n"
                                                               "[Espa\xc3\xb1ol]\n"
                                                               "GridNoDataInfoText=<Sin datos>\n");
    }
};

TEST_F(CxLocalizerTest, TheLanguageIsClampedToTheSectionsTheFileHolds)
{
    TcxLocalizer localizer;
    ASSERT_TRUE(localizer.LoadFromFile(Ini()));
    EXPECT_EQ(localizer.LanguageNames(),
              (QStringList{QStringLiteral("English"), QStringLiteral("Português"), QStringLiteral("Español")}));
    // With three sections the valid range is 0 to 2: 7 comes down to 2, -3 goes up to 0, and
    // values inside the range stay.
    const std::pair<int, int> cases[] = {{1, 1}, {7, 2}, {-3, 0}, {2, 2}};
    for (const auto& [asked, chosen] : cases) {
        localizer.SetLanguage(asked);
        EXPECT_EQ(localizer.Language(), chosen) << "asked " << asked;
    }
}

TEST_F(CxLocalizerTest, AnActiveLocalizerTranslatesTheViewsTexts)
{
    auto* view = new TcxGridDBTableView(form);
    view->SetParent(form);
    list->Close();
    {
        TcxLocalizer localizer;
        ASSERT_TRUE(localizer.LoadFromFile(Ini()));
        localizer.SetLanguage(1);
        localizer.SetActive(true);
        EXPECT_EQ(view->Table()->EmptyText(), QStringLiteral("<Nenhum dado para exibir>"));
        EXPECT_EQ(GridText(TGridText::GroupByBoxCaption), QStringLiteral("Arraste um cabeçalho aqui"));
        EXPECT_EQ(GridText(TGridText::HeaderMenuBestFit), QStringLiteral("Melhor ajuste"))
            << "a key the file leaves out";
        // 5 is clamped to 2, the Spanish section. Its text differs from the built-in Portuguese
        // one, so the switch back below is visible.
        localizer.SetLanguage(5);
        EXPECT_EQ(view->Table()->EmptyText(), QStringLiteral("<Sin datos>"));
        localizer.SetActive(false);
        EXPECT_EQ(view->Table()->EmptyText(), QStringLiteral("<Nenhum dado para exibir>")) << "the module's language";
        // Switched on again so that the localizer is still active when the scope ends: its
        // destructor has to withdraw the texts.
        localizer.SetActive(true);
    }
    EXPECT_EQ(view->Table()->EmptyText(), QStringLiteral("<Nenhum dado para exibir>")) << "gone with its localizer";
}

TEST_F(CxLocalizerTest, WithoutAFileTheGridsSpeakTheModulesLanguage)
{
    auto* view = new TcxGridDBTableView(form);
    view->SetParent(form);
    list->Close();
    TsiLangDispatcher dispatcher(nullptr);
    const std::pair<int, const char*> cases[] = {
        {TsiLangDispatcher::Spanish, "<No hay datos para mostrar>"},
        {TsiLangDispatcher::English, "<No data to display>"},
        {TsiLangDispatcher::Portuguese, "<Nenhum dado para exibir>"},
    };
    // The same view is asked each time, so the text must follow the dispatcher without the view
    // being built again. Portuguese comes last, since as the default it would prove little at the
    // start.
    for (const auto& [language, text] : cases) {
        dispatcher.SetActiveLanguage(language);
        EXPECT_EQ(view->Table()->EmptyText(), QString::fromUtf8(text)) << language;
    }
}

TEST_F(CxLocalizerTest, AMissingFileIsNoErrorAndABadOneIsAClearOne)
{
    TcxLocalizer localizer;
    // A file that does not exist gives false, without an exception, and leaves the localizer
    // empty.
    EXPECT_FALSE(localizer.LoadFromFile(dir.filePath(QStringLiteral("absent.ini"))));
    EXPECT_EQ(localizer.LanguageCount(), 0);

    ASSERT_TRUE(localizer.LoadFromFile(Ini()));
    // In turn: a key before any section, a line without an = sign, a file without sections and a
    // section without its closing bracket. The message must name the file and, where one line is
    // at fault, that line, counted from 1.
    const std::pair<QByteArray, QString> bad[] = {
        {"GridNoDataInfoText=x\n[English]\n", QStringLiteral("line 1")},
        {"[English]\njust words\n", QStringLiteral("line 2")},
        {"; nothing but a comment\n", QStringLiteral("no [language] section")},
        {"[English\nGridNoDataInfoText=x\n", QStringLiteral("line 1")},
    };
    for (const auto& [content, problem] : bad) {
        try {
            localizer.LoadFromFile(Write(QStringLiteral("bad.ini"), content));
            ADD_FAILURE() << "accepted: " << content.toStdString();
        } catch (const db::Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("bad.ini"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(problem)) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(localizer.LanguageCount(), 3) << "a failed load keeps what was loaded";
    // A directory exists but cannot be read as a file, so it throws instead of giving false like
    // an absent path.
    EXPECT_THROW(localizer.LoadFromFile(dir.path()), db::Exception);

    // Files saved in the Western code page read as well.
    ASSERT_TRUE(
        localizer.LoadFromFile(Write(QStringLiteral("western.ini"), "[Portugu\xeas]\nGridNoDataInfoText=Cabe\xe7"
                                                                    "alho\n")));
    // Only the new section is left: a successful load replaces the earlier languages and does not
    // add to them.
    EXPECT_EQ(localizer.LanguageNames(), QStringList{QStringLiteral("Português")});
    // The fallback passed in is empty, so the word can only have come from the file; the key
    // matches in capitals too.
    EXPECT_EQ(localizer.Translate(QStringLiteral("GRIDNODATAINFOTEXT"), QString()), QStringLiteral("Cabeçalho"));
}

} // namespace
