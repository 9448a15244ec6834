#include "framework/ClauseMarkers.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& lines, std::ostream* out)
{
    *out << "\n  " << lines.join(QStringLiteral("\n  ")).toStdString();
}

using namespace clause_markers;

namespace {

const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");
const QString Select = QStringLiteral("SELECT * FROM ORVEK_PCP.BALANCA");

struct SortCase {
    const char* what;
    QStringList sql;
    QStringList expected;
};

} // namespace

TEST(ClauseMarkers, FindsTheLastLineHoldingAMarkerAnywhereInIt)
{
    const QStringList lines = {Select, W, QStringLiteral("  ") + O + QStringLiteral(" old"), O + QStringLiteral(" x")};
    EXPECT_EQ(LastLineWith(lines, O), 3);
    EXPECT_EQ(LastLineWith(lines, W), 1);
    EXPECT_EQ(LastLineWith({Select}, W), -1);
    EXPECT_EQ(LastLineWith({W}, W), 0);
    EXPECT_TRUE(AnyLineHolds({W}, W));
    EXPECT_FALSE(AnyLineHolds({Select}, O));
}

TEST(SortByColumnList, RewritesOnlyTheOrderByPart)
{
    const QString ownOrderBy = QStringLiteral("ORDER BY CODIGO");
    const QString filtered = QStringLiteral("  \"DESCRICAO\" = 'x'");
    const SortCase cases[] = {
        {"first click without markers appends both markers",
         {Select},
         {Select, W, O, QStringLiteral("ORDER BY \"NOME\"")}},
        {"the WHERE part of a filter stays, the ORDER BY part is replaced",
         {Select, W, QStringLiteral("WHERE "), filtered, O, QStringLiteral("ORDER BY \"CODIGO\"")},
         {Select, W, QStringLiteral("WHERE "), filtered, O, QStringLiteral("ORDER BY \"NOME\"")}},
        {"a WHERE marker anywhere means none is added",
         {Select, QStringLiteral("  ") + W + QStringLiteral(" kept")},
         {Select, QStringLiteral("  ") + W + QStringLiteral(" kept"), O, QStringLiteral("ORDER BY \"NOME\"")}},
        {"a marker inside a longer line cuts from that line",
         {Select, W, QStringLiteral("x ") + O, ownOrderBy},
         {Select, W, O, QStringLiteral("ORDER BY \"NOME\"")}},
        {"an ORDER BY marker on line 0 counts as none",
         {O + QStringLiteral(" ") + Select},
         {O + QStringLiteral(" ") + Select, W, O, QStringLiteral("ORDER BY \"NOME\"")}},
        {"an own ORDER BY without its marker stays, and a second follows",
         {Select, ownOrderBy},
         {Select, ownOrderBy, W, O, QStringLiteral("ORDER BY \"NOME\"")}},
        {"empty text", {}, {W, O, QStringLiteral("ORDER BY \"NOME\"")}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SortByColumnList(c.sql, QStringLiteral("NOME")), c.expected);
    }
}

TEST(SortByColumnList, RepeatedClicksDoNotGrowTheText)
{
    for (const QStringList& start : {QStringList{Select}, QStringList{O + QStringLiteral(" ") + Select}}) {
        const QStringList once = SortByColumnList(start, QStringLiteral("NOME"));
        const QStringList twice = SortByColumnList(once, QStringLiteral("CODIGO"));
        const QStringList again = SortByColumnList(twice, QStringLiteral("CODIGO"));
        EXPECT_EQ(twice.size(), once.size());
        EXPECT_EQ(twice.last(), QStringLiteral("ORDER BY \"CODIGO\""));
        EXPECT_EQ(again, twice);
    }
}

TEST(SortByColumnList, QuotesTheFieldNameAsAnIdentifier)
{
    EXPECT_EQ(SortByColumnList({Select}, QStringLiteral("Peso \"bruto\"; DROP")).last(),
              QStringLiteral("ORDER BY \"Peso \"\"bruto\"\"; DROP\""));
}

TEST(SortByColumnView, WritesTheDirectionAfterTheField)
{
    const QStringList asc = SortByColumnView({Select}, QStringLiteral("NOME"), SortDirection::Ascending);
    EXPECT_EQ(asc, (QStringList{Select, W, O, QStringLiteral("ORDER BY \"NOME\" ASC")}));
    const QStringList desc = SortByColumnView(asc, QStringLiteral("NOME"), SortDirection::Descending);
    EXPECT_EQ(desc, (QStringList{Select, W, O, QStringLiteral("ORDER BY \"NOME\" DESC")}));
}

TEST(SortByColumnDetail, DecidesTheWhereMarkerByTheOrderByMarkerAlone)
{
    const QString orderBy = QStringLiteral("ORDER BY \"NOME\"");
    const SortCase cases[] = {
        {"no markers", {Select}, {Select, W, O, orderBy}},
        {"a WHERE marker without ORDER BY marker gets a second one", {Select, W}, {Select, W, W, O, orderBy}},
        {"an ORDER BY marker without WHERE marker adds none",
         {Select, O, QStringLiteral("ORDER BY \"CODIGO\"")},
         {Select, O, orderBy}},
        {"an ORDER BY marker on line 0 counts as none", {O}, {O, W, O, orderBy}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SortByColumnDetail(c.sql, QStringLiteral("NOME")), c.expected);
    }
    const QStringList once = SortByColumnDetail({Select}, QStringLiteral("NOME"));
    EXPECT_EQ(SortByColumnDetail(once, QStringLiteral("NOME")), once);
}
