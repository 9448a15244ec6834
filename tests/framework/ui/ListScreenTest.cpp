/*
 * Drives the list screen as a user would, by title clicks, short-cuts and a change of language,
 * and checks the state it ends up in. Command enabling runs as a table of cases, while the other
 * tests use the fixture directly. The sorting tests compare both the SQL text and the ids the
 * dataset returns, so a right statement with a wrong order fails too. Each test has its own
 * database copy, so emptied tables and changed rights do not reach the next one.
 */
#include "FrameworkFixture.h"

#include "data/U_Datamodule_Library.h"
#include "db/DataSet.h"
#include "ui/LangDispatcher.h"
#include "ui/MenuItem.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBGrid.h"
#include "ui/data/GridTableView.h"
#include "ui/data/CxGridTableView.h"

#include <QHeaderView>
#include <QTest>

using demo_suite::FullUser;
using demo_suite::LimitedUser;

namespace {

// The enabled state expected of each command. The value for print is also compared with the Export
// button and its menu item.
struct Commands {
    bool novo, altera, exclui, print;
};

// One row of the enabling table. The text in what becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct EnablingCase {
    const char* what;
    QString user;
    bool emptyList;
    bool hideAlterDeletePrint; // hidden, and enabled before showing
    Commands expected;
};

void PrintTo(const EnablingCase& c, std::ostream* out) { *out << c.what; }

void EmptyTheTable(const QString& path)
{
    // TESTE_FILHO is emptied first, so no row there can still refer to a TESTE row being deleted.
    demo_suite::ExecAsOwner(path, QStringLiteral("DELETE FROM ORVEK_PCP.TESTE_FILHO"));
    demo_suite::ExecAsOwner(path, QStringLiteral("DELETE FROM ORVEK_PCP.TESTE"));
}

// Clicks the centre of a column's title. A section starting at 100 and 80 wide, in a header 24
// high, is hit at 140, 12. The position already allows for horizontal scrolling, and the click
// goes to the viewport because that is the widget which receives a header's mouse events.
void ClickTitle(ui::GridTableView* table, int column)
{
    QHeaderView* header = table->horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

// The sorting tests compare the SQL line by line, so these must match the screen's marker lines to
// the letter.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

} // namespace

class CommandEnabling : public FrameworkTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(CommandEnabling, FollowsTheRightsAndWhetherTheListHasARecord)
{
    const EnablingCase& c = GetParam();
    // SetUp has already connected as the full user. This replaces that connection before the
    // screen is created, so the screen only ever meets the case's user.
    ConnectAs(c.user);
    if (c.emptyList)
        EmptyTheTable(path);
    // OpenList is not used here because it shows the window at once, and the buttons have to be
    // hidden between creation and showing.
    list.reset(ui::CreateForm<TF_TesteLista>(nullptr));
    if (c.hideAlterDeletePrint)
        for (ui::TSpeedButton* b : {list->B_Altera, list->B_Exclui, list->B_Print, list->B_Exporta})
            b->SetVisible(false);
    // A failure stops the test, since the states below mean something only on a shown screen.
    ASSERT_TRUE(uitest::ShowAndActivate(*list));

    EXPECT_EQ(list->B_Novo->Enabled(), c.expected.novo);
    EXPECT_EQ(list->B_Altera->Enabled(), c.expected.altera);
    EXPECT_EQ(list->B_Exclui->Enabled(), c.expected.exclui);
    EXPECT_EQ(list->B_Print->Enabled(), c.expected.print);
    // Export goes with Print.
    EXPECT_EQ(list->B_Exporta->Enabled(), c.expected.print);
    // The menu follows its buttons; Filter and Exit are never touched.
    EXPECT_EQ(list->Novo1->Enabled(), c.expected.novo);
    EXPECT_EQ(list->Altera1->Enabled(), c.expected.altera);
    EXPECT_EQ(list->Exclui1->Enabled(), c.expected.exclui);
    EXPECT_EQ(list->Imprime1->Enabled(), c.expected.print);
    EXPECT_EQ(list->Exporta1->Enabled(), c.expected.print);
    EXPECT_TRUE(list->Filtro1->Enabled() && list->Sair1->Enabled() && list->B_Filtro->Enabled() &&
                list->B_Sair->Enabled());

    // A disabled Delete stays shut to its short-cut as well: no question
    // shows (the presenter fails the test on one it was not told of).
    if (!c.expected.exclui) {
        // No answer is scripted, so the short-cut must end without asking anything.
        uitest::ScriptedPresenter presenter;
        QTest::keyClick(list->grdItens->Table(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_TRUE(presenter.Shown().empty());
        // The row count shows that nothing was deleted silently either: five rows in the filled
        // table, none in the emptied one.
        EXPECT_EQ(RowsInDatabase(), c.emptyList ? 0 : 5);
    }
}

// The last case has the same user and empty list as the third, yet expects every command enabled.
// The only difference is the hidden buttons, so it proves that the enabling step passes over them.
// The limited user keeps Alter while there are records and loses it, with Print, when the list is
// empty.
INSTANTIATE_TEST_SUITE_P(
    ListScreen, CommandEnabling,
    ::testing::Values(
        EnablingCase{"FullRightsWithRecords", FullUser, false, false, {true, true, true, true}},
        EnablingCase{"NoUpdateKeepsAlterNoDeleteDisablesDelete", LimitedUser, false, false, {true, true, false, true}},
        EnablingCase{"EmptyListDisablesAlterDeletePrint", FullUser, true, false, {true, false, false, false}},
        EnablingCase{"EmptyListForTheLimitedUser", LimitedUser, true, false, {true, false, false, false}},
        EnablingCase{"HiddenButtonsKeepTheirState", FullUser, true, true, {true, true, true, true}}),
    [](const ::testing::TestParamInfo<EnablingCase>& info) { return std::string(info.param.what); });

using ListScreen = FrameworkTest;

TEST_F(ListScreen, NoInsertRightDisablesNewAndItsShortCut)
{
    // The rights change under a user who is already connected, and no new connection follows. The
    // test therefore relies on the screen reading them after this point.
    SetRights(FullUser, true, false, false);
    OpenList();
    EXPECT_FALSE(list->B_Novo->Enabled());
    EXPECT_FALSE(list->Novo1->Enabled());
    EXPECT_TRUE(list->B_Altera->Enabled());
    // Ins reaches nothing: no detail window shows, no record starts.
    QTest::keyClick(list->grdItens->Table(), Qt::Key_Insert);
    // An insert that had started would have taken the dataset out of browse state, even with no
    // detail window shown.
    EXPECT_EQ(list->Detalhe->Shows, 0);
    EXPECT_EQ(list->MainTable->State(), db::TDataSetState::dsBrowse);
}

TEST_F(ListScreen, ATitleClickSortsByThatColumnWithoutGrowingTheSelect)
{
    const QStringList withoutMarkers = test_screens::SelectWithoutMarkers();
    // The select is copied before lines are added, so withoutMarkers itself stays as it was for
    // the cases below.
    const QStringList sortedByName = QStringList(withoutMarkers) << W << O << QStringLiteral("ORDER BY \"NOME\"");
    const QStringList sortedByValue = QStringList(withoutMarkers) << W << O << QStringLiteral("ORDER BY \"VALOR\"");
    struct Case {
        const char* what;
        QStringList sql;
    };
    // Both cases share the same expected SQL, so a select that starts with markers must end up
    // identical to one that had them added.
    const Case cases[] = {
        {"a select without markers gets both", withoutMarkers},
        {"a select with markers has its ORDER BY part replaced", test_screens::SelectWithMarkers()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenList(TF_TesteLista::GridKind::Plain, c.sql);
        ui::GridTableView* table = list->grdItens->Table();

        ClickTitle(table, 1);
        EXPECT_EQ(list->MainTable->SQL(), sortedByName);
        EXPECT_EQ(Ids(list->MainTable), (QList<int>{1, 5, 2, 4, 3}));
        // A second click on the same title in the plain grid neither reverses the order nor adds
        // another ORDER BY line. The rich view behaves differently, as its own test shows.
        ClickTitle(table, 1);
        EXPECT_EQ(list->MainTable->SQL(), sortedByName);
        ClickTitle(table, 2);
        EXPECT_EQ(list->MainTable->SQL(), sortedByValue);
        // A NULL value sorts last going up, as Oracle sorts it.
        EXPECT_EQ(Ids(list->MainTable), (QList<int>{1, 5, 2, 3, 4}));
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        CloseList();
    }
}

TEST_F(ListScreen, ASelectWithItsOwnOrderByAndNoMarkerFailsTheSortAndReportsIt)
{
    // With no marker to replace, the sort adds its own ORDER BY after this one, and the database
    // refuses a statement with two. Exactly one error must be collected.
    const QStringList ownOrderBy = test_screens::SelectWithoutMarkers() << QStringLiteral("ORDER BY T.ID");
    OpenList(TF_TesteLista::GridKind::Plain, ownOrderBy);
    ClickTitle(list->grdItens->Table(), 1);
    EXPECT_EQ(errors.size(), 1);
    // Qt returns null here only when no override cursor is left in place.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor goes back on failure";
}

TEST_F(ListScreen, ARichViewsHeaderClickTurnsTheOrderRound)
{
    OpenList(TF_TesteLista::GridKind::Rich, test_screens::SelectWithoutMarkers());
    ui::GridTableView* table = list->cxgItensTV->Table();
    struct Click {
        int column;
        QString orderBy;
        QList<int> ids;
    };
    // The clicks run in order on one open screen, so each depends on the one before. Column 1 goes
    // up, down and up again, and moving to column 2 starts upwards afresh instead of carrying on
    // the turn.
    const Click clicks[] = {
        {1, QStringLiteral("ORDER BY \"NOME\" ASC"), {1, 5, 2, 4, 3}},
        {1, QStringLiteral("ORDER BY \"NOME\" DESC"), {3, 4, 2, 5, 1}},
        {1, QStringLiteral("ORDER BY \"NOME\" ASC"), {1, 5, 2, 4, 3}},
        // Oracle sorts a NULL value last going up and first going down.
        {2, QStringLiteral("ORDER BY \"VALOR\" ASC"), {1, 5, 2, 3, 4}},
        {2, QStringLiteral("ORDER BY \"VALOR\" DESC"), {4, 3, 2, 5, 1}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.orderBy.toStdString());
        ClickTitle(table, click.column);
        // The expected text is rebuilt from the bare select each time, so an ORDER BY left over
        // from an earlier click would fail the comparison.
        EXPECT_EQ(list->MainTable->SQL(), QStringList(test_screens::SelectWithoutMarkers()) << W << O << click.orderBy);
        EXPECT_EQ(Ids(list->MainTable), click.ids);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ListScreen, SwitchingTheLanguageRetranslatesAnOpenScreenAtOnce)
{
    OpenList();
    struct Expected {
        int language;
        QString novo, altera, localiza, pesquisa, sair, caption, exporta, printTitle;
    };
    // The ampersand marks the access key and is part of the caption compared. Some words are the
    // same in several languages, so those columns alone would not reveal a missed translation; the
    // New, Edit and Exit captions differ in every row.
    const Expected languages[] = {
        {3, "&New", "&Edit", "&Find", "&Pesquisa", "E&xit", "Teste", "Expor&t", "Report Teste"},
        {2, "&Nuevo", "&Edita", "En&contra", "&Pesquisa", "&Salir", "Teste", "E&xporta", "Listado Teste"},
        {1, "&Novo", "&Altera", "&Localiza", "&Pesquisa", "&Sair", "Teste", "E&xporta", "Listagem Teste"},
    };
    for (const Expected& e : languages) {
        SCOPED_TRACE(e.language);
        // The screen is not reopened between languages, so each round must overwrite the captions
        // set by the previous one.
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(e.language);
        EXPECT_EQ(list->B_Novo->Caption(), e.novo);
        EXPECT_EQ(list->Novo1->Caption(), e.novo);
        EXPECT_EQ(list->B_Altera->Caption(), e.altera);
        EXPECT_EQ(list->Altera1->Caption(), e.altera);
        EXPECT_EQ(list->B_Localiza->Caption(), e.localiza);
        EXPECT_EQ(list->B_Pesquisa_Principal->Caption(), e.pesquisa);
        EXPECT_EQ(list->B_Sair->Caption(), e.sair);
        EXPECT_EQ(list->Sair1->Caption(), e.sair);
        EXPECT_EQ(list->Caption(), e.caption);
        EXPECT_EQ(list->B_Exporta->Caption(), e.exporta);
        EXPECT_EQ(list->Exporta1->Caption(), e.exporta);
        EXPECT_EQ(list->PrintTitle(), e.printTitle);
        // Hints exist in Portuguese only.
        EXPECT_EQ(list->B_Altera->Hint(), QStringLiteral("Altera o registro corrente"));
    }

    // The detail screen follows too, and the dialog words with it.
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(3);
    uitest::ScriptedPresenter presenter;
    // The answer is queued before the key press, because the question is put and answered while
    // the key is being handled.
    presenter.Answer(ui::mrNo);
    QTest::keyClick(list->grdItens->Table(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(presenter.Last().Text, QStringLiteral("Do you delete record?"));
    EXPECT_EQ(uitest::ScriptedPresenter::Words(presenter.Last()), (QStringList{"&Yes", "&No"}));
    // Answering No must leave all five rows in the database.
    EXPECT_EQ(RowsInDatabase(), 5);
}
