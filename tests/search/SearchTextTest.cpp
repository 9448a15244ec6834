/*
 * Checks the text side of searching and sorting without a dialog or a database: how a statement is
 * split into clauses, how a title click rewrites its order, and how typed text becomes a condition
 * line. Results are compared as exact strings, blanks and line breaks included, since the sort
 * puts its output together from the pieces the split returns. Quotes in names and values are
 * followed through to the finished text.
 */
#include "FrameworkFixture.h"

#include "search/ColumnSort.h"
#include "search/SearchText.h"

#include <gtest/gtest.h>

using search_text::LetterCase;

// The column sort finds its clauses only at the outermost level of the
// statement; the simple form is split exactly as written.
TEST(ColumnSortText, SplitsOnTheOutermostClausesOnly)
{
    struct Case {
        const char* what;
        QString statement;
        QString head, condition, order;
    };
    // Each statement ends in a line break. It stays when the head is all there is, and is dropped
    // from the end of a condition or order. Blanks between clauses belong to the piece before
    // them, hence "A > 1 " in the case with both.
    const Case cases[] = {
        {"plain", "select A from T\n", "select A from T\n", "", ""},
        {"condition", "select A from T where A > 1\n", "select A from T ", "A > 1", ""},
        {"order", "select A from T order by A\n", "select A from T ", "", "A"},
        {"both", "select A from T WHERE A > 1 ORDER BY A\n", "select A from T ", "A > 1 ", "A"},
        {"lines", "select A\nfrom T\nwhere A > 1\norder by A\n", "select A\nfrom T\n", "A > 1\n", "A"},
        {"literal", "select A from T where B = 'x where y order by z'\n", "select A from T ",
         "B = 'x where y order by z'", ""},
        {"quoted name", "select \"where\" from T order by 1\n", "select \"where\" from T ", "", "1"},
        {"nested select", "select A from (select A from U where A > 0 order by A) where A < 9\n",
         "select A from (select A from U where A > 0 order by A) ", "A < 9", ""},
        {"comment", "select A from T /* where */ -- order by\n", "select A from T /* where */ -- order by\n", "", ""},
    };
    for (const Case& c : cases) {
        const column_sort::Clauses clauses = column_sort::Split(c.statement);
        EXPECT_EQ(clauses.head, c.head) << c.what;
        EXPECT_EQ(clauses.condition, c.condition) << c.what;
        EXPECT_EQ(clauses.order, c.order) << c.what;
    }
}

TEST(ColumnSortText, ClicksOnATitleAlternateAndAnotherTitleStartsAscending)
{
    // The head is kept as written, so the blank before "where" stays with it.
    QString text = column_sort::StatementText({"select A, B from T", "where A > 1"});
    const char* endings[] = {" where A > 1 order by \"A\" ASC /* ORDER ASC */",
                             " where A > 1 order by \"A\" DESC /* ORDER DESC */",
                             " where A > 1 order by \"A\" ASC /* ORDER ASC */"};
    for (const char* ending : endings) {
        // Only the text passes from one round to the next, so the direction must be found in it:
        // the second round reads ASC and gives DESC, the third turns back to ASC.
        text = column_sort::SortedText(text + "\n", "A");
        EXPECT_TRUE(text.startsWith("select A, B from T\n")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(ending))) << text.toStdString();
    }
    // The text is ascending by A at this point. Flipping the direction without comparing the
    // column would give DESC for B.
    EXPECT_TRUE(column_sort::SortedText(text + "\n", "B").endsWith(" where A > 1 order by \"B\" ASC /* ORDER ASC */"));
    EXPECT_EQ(column_sort::SortedText("select 1 from T\n", "A\"B"),
              "select 1 from T\n order by \"A\"\"B\" ASC /* ORDER ASC */");
    // An order that is exactly the quoted column leaves the text without one.
    EXPECT_EQ(column_sort::SortedText("select A from T order by \"A\"\n", "A"), "select A from T ");
}

TEST(SearchText, PatternsPredicatesAndConditionLines)
{
    EXPECT_EQ(search_text::LikePattern(search_text::MatchMode::Contains, ""), "%%");
    // The blank and the tab around the word are trimmed, and only ASCII letters are raised: ç and
    // ã stay as typed.
    EXPECT_EQ(search_text::LikePattern(search_text::MatchMode::StartsWith, " ação\t"), "AçãO%");
    EXPECT_EQ(search_text::LikePattern(search_text::MatchMode::EndsWith, "x"), "%X");

    struct Case {
        QString column, operador, typed;
        LetterCase letterCase;
        QString line;
    };
    const Case cases[] = {
        {"NOME", "Iniciado", "ab", LetterCase::Upper, "WHERE Upper(\"NOME\") LIKE Upper('ab%') "},
        {"NOME", "Contendo", "ÁB", LetterCase::Lower, "WHERE Lower(\"NOME\") LIKE Lower('%ÁB%') "},
        {"NOME", "Finalizado", " o'b ", LetterCase::Exact, "WHERE \"NOME\" LIKE '%o''b' "},
        {"A\"B", ">=", "10", LetterCase::Exact, "WHERE \"A\"\"B\" >= '10' "},
        {"NOME", "Contendo", "x'; DROP TABLE T --", LetterCase::Exact, "WHERE \"NOME\" LIKE '%x''; DROP TABLE T --%' "},
    };
    // Traced for " o'b " with Finalizado: trimmed to o'b, the quote doubled, the wildcard put in
    // front, giving '%o''b'. Comparison operators such as >= get no wildcard. The blank that ends
    // each line is part of the expected text.
    for (const Case& c : cases)
        EXPECT_EQ(search_text::ConditionLine(c.column, c.operador, c.typed, c.letterCase), c.line);
}
