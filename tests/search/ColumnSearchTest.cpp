/*
 * Drives the column search dialog through its widgets, as a user would, and checks the answer it
 * gives. A test hands WhileShown the actions to run while the dialog is open and then calls Open,
 * which returns once they have confirmed or cancelled, so WhileShown must come first. Typed text
 * reaches the rows through the WordSearch parameter, which pattern() reads back. The tests share
 * one dialog, reached through F_PesquisaGlobal; SetUp therefore puts back the statement, the
 * result field and the word search, and the pattern test puts back the search mode itself.
 */
#include "SearchFixture.h"

#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "search/C_PesquisaGlobal.h"
#include "ui/RadioButton.h"
#include "ui/Edit.h"
#include "ui/Panel.h"
#include "ui/data/DBGrid.h"

#include <QApplication>
#include <QTest>

using uitest::ScriptedPresenter;

namespace {

TF_PesquisaGlobal& dialog() { return *F_PesquisaGlobal; }

QString pattern() { return dialog().Query->ParamByName("WordSearch").AsString(); }

const QStringList Names{"SELECT ID, NOME, VALOR FROM ORVEK_PCP.TESTE", "WHERE NOME LIKE :WordSearch", "ORDER BY ID"};

} // namespace

class ColumnSearch : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        dialog().Query->SetSQL(Names);
        // Counts from 1, so this answers with ID; the column given to ClickTitle counts from 0.
        dialog().ResultField = 1;
        dialog().WordSearch = true;
    }
};

struct PatternCase {
    const char* what;
    int mode; // 1 contains, 2 starts with, 3 ends with
    QString typed;
    QString pattern;
    QList<int> ids;
};
void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.what; }

class ColumnSearchPatterns : public ColumnSearch, public ::testing::WithParamInterface<PatternCase> {};

// Enter in the search panel searches and moves to the grid; Enter there
// confirms the current row.
TEST_P(ColumnSearchPatterns, NarrowTheListByTheParameter)
{
    const PatternCase& c = GetParam();
    WhileShown([&c](QWidget*) {
        EXPECT_TRUE(dialog().Word_Search->Focused());
        EXPECT_EQ(pattern(), "%%") << "the first listing matches any text";
        ui::TRadioButton* radios[] = {dialog().RadioButton1, dialog().RadioButton2, dialog().RadioButton3};
        Check(radios[c.mode - 1]);
        TypeText(dialog().Word_Search, c.typed);
        PressKey(dialog().Word_Search, Qt::Key_Return);
        EXPECT_EQ(pattern(), c.pattern);
        EXPECT_EQ(IdsOf(dialog().Query), c.ids);
        EXPECT_TRUE(dialog().DBGrid1->Focused());
        PressKey(dialog().DBGrid1, Qt::Key_Return);
    });
    const QVariant answer = dialog().Open();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(dialog().Query->Active());
    // With no row to confirm, Enter still closes the dialog; the answer is Null and Results holds
    // one Null for each of the statement's three columns.
    if (c.ids.isEmpty()) {
        EXPECT_TRUE(answer.isNull());
        EXPECT_EQ(dialog().Results, QVector<QVariant>(3)) << "every entry Null";
    } else {
        EXPECT_EQ(answer.toInt(), c.ids.first());
        EXPECT_EQ(dialog().GetResults(1).toInt(), c.ids.first());
    }
    // The choice stays on the shared dialog after it closes. Left on starts with or ends with, the
    // next case would open with % and fail the check for %% above.
    Check(dialog().RadioButton1);
}

// Typed text is trimmed and raised to capitals, then gets a percent sign before it, after it or on
// both sides: lf with blanks around it becomes %LF% and finds ALFA and ALFABETO, IDs 1 and 5. Only
// unaccented letters are raised, so ação gives AçãO. Quotes need no doubling, since the text
// travels as a parameter value.
INSTANTIATE_TEST_SUITE_P(ByModeAndText, ColumnSearchPatterns,
                         ::testing::Values(PatternCase{"EmptyContains", 1, "", "%%", {1, 2, 3, 4, 5}},
                                           PatternCase{"EmptyStartsWith", 2, "", "%", {1, 2, 3, 4, 5}},
                                           PatternCase{"EmptyEndsWith", 3, "", "%", {1, 2, 3, 4, 5}},
                                           PatternCase{"ContainsTrimmedRaised", 1, "  lf ", "%LF%", {1, 5}},
                                           PatternCase{"StartsWith", 2, "alfa", "ALFA%", {1, 5}},
                                           PatternCase{"EndsWith", 3, "eto", "%ETO", {5}},
                                           PatternCase{"AccentedStaysLower", 1, "ação", "%AçãO%", {}},
                                           PatternCase{"Quote", 1, "o'b", "%O'B%", {3}},
                                           PatternCase{"QuotesAndComments", 1, "'\" -- /*", "%'\" -- /*%", {}},
                                           PatternCase{"NoRow", 1, "zzz", "%ZZZ%", {}}));

TEST_F(ColumnSearch, TitleClicksAlternateAndKeepTheConditionAndItsParameter)
{
    WhileShown([this](QWidget*) {
        TypeText(dialog().Word_Search, "a");
        PressKey(dialog().Word_Search, Qt::Key_Return);
        // The names containing A are ALFA, ALFABETO, BETA and GAMA, so rising order is 1, 5, 2, 4
        // and the second click reverses it.
        const QList<QList<int>> orders{{1, 5, 2, 4}, {4, 2, 5, 1}, {1, 5, 2, 4}};
        const char* endings[] = {" ASC /* ORDER ASC */", " DESC /* ORDER DESC */", " ASC /* ORDER ASC */"};
        for (int click = 0; click < 3; ++click) {
            ClickTitle(dialog().DBGrid1->Table(), 1);
            const QString text = dialog().Query->Text();
            EXPECT_TRUE(text.endsWith(QStringLiteral(" order by \"NOME\"") + endings[click])) << text.toStdString();
            // The new order has to replace ORDER BY ID and the order of the click before; added
            // after either, it would not follow the condition directly.
            EXPECT_TRUE(text.contains(" where NOME LIKE :WordSearch order by")) << text.toStdString();
            EXPECT_EQ(pattern(), "%A%");
            EXPECT_EQ(IdsOf(dialog().Query), orders[click]);
        }
        Click(dialog().B_Cancela);
    });
    EXPECT_TRUE(dialog().Open().isNull());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A sort the database refuses gives its message and the previous
// statement back; the dialog stays usable.
TEST_F(ColumnSearch, ASortThatFailsPutsThePreviousStatementBack)
{
    const QStringList failing{"SELECT ID, UPPER(NOME) FROM ORVEK_PCP.TESTE", "WHERE NOME LIKE :WordSearch"};
    dialog().Query->SetSQL(failing);
    ScriptedPresenter presenter;
    // The answer is queued before the dialog opens, since the message appears in the middle of the
    // title click.
    presenter.Answer(ui::mrOk);
    WhileShown([&](QWidget*) {
        ClickTitle(dialog().DBGrid1->Table(), 1);
        ASSERT_EQ(presenter.Shown().size(), 1u);
        EXPECT_EQ(presenter.Last().Text, "Erro no filtro!");
        EXPECT_EQ(dialog().Query->SQL(), failing);
        EXPECT_TRUE(dialog().Query->Active());
        ClickTitle(dialog().DBGrid1->Table(), 0);
        EXPECT_EQ(IdsOf(dialog().Query), (QList<int>{1, 2, 3, 4, 5}));
        PressKey(dialog().DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog().Open().toInt(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ColumnSearch, CancelAnswersNullAndKeepsTheLastConfirmedRow)
{
    WhileShown([](QWidget*) {
        PressKey(dialog().DBGrid1, Qt::Key_Down);
        PressKey(dialog().DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog().Open().toInt(), 2);
    WhileShown([](QWidget*) { PressKey(dialog().DBGrid1, Qt::Key_Escape); });
    EXPECT_TRUE(dialog().Open().isNull());
    WhileShown([](QWidget* window) { window->close(); });
    EXPECT_TRUE(dialog().Open().isNull());
    // Two showings were cancelled since row 2 was confirmed, and its values are still there.
    // Fields count from 1, so 0, -1 and 4 are outside.
    EXPECT_EQ(dialog().GetResults(2).toString(), "BETA");
    EXPECT_EQ(dialog().GetResults(3).toDouble(), 20.0);
    for (int outside : {0, -1, 4})
        EXPECT_THROW(dialog().GetResults(outside), db::Exception) << outside;
}

TEST_F(ColumnSearch, AResultFieldOutsideTheColumnsIsAClearErrorAndKeepsTheResults)
{
    // A value from earlier, so that a failing confirmation that cleared or partly filled Results
    // would be noticed.
    dialog().Results = {QVariant(7)};
    dialog().ResultField = 4;
    WhileShown([](QWidget*) { PressKey(dialog().DBGrid1, Qt::Key_Return); });
    try {
        dialog().Open();
        FAIL() << "no error";
    } catch (const db::Exception& e) {
        EXPECT_TRUE(e.Message().contains("ResultField 4")) << e.what();
    }
    // The query has to be closed on the way out through the exception too.
    EXPECT_FALSE(dialog().Query->Active());
    EXPECT_EQ(dialog().Results, QVector<QVariant>{QVariant(7)});
}

// Without the word search the panel hides, F3 does nothing and the
// parameters are the caller's.
TEST_F(ColumnSearch, WithoutWordSearchTheListIsTheCallersAndF3DoesNothing)
{
    dialog().WordSearch = false;
    dialog().Query->SetSQL(QStringList{"SELECT ID FROM ORVEK_PCP.TESTE WHERE NOME LIKE :WordSearch ORDER BY ID"});
    dialog().Query->ParamByName("WordSearch").SetAsString("%ETO");
    WhileShown([](QWidget*) {
        EXPECT_FALSE(dialog().Panel1->Visible());
        // A search here would put the panel's own pattern in place of the caller's %ETO and list
        // more than row 5.
        PressKey(dialog().DBGrid1, Qt::Key_F3);
        EXPECT_EQ(pattern(), "%ETO");
        EXPECT_EQ(IdsOf(dialog().Query), QList<int>{5});
        PressKey(dialog().DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog().Open().toInt(), 5);
}
