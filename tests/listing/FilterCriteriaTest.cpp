/*
 * Checks how rows of criteria typed by a user become SQL. BuildFilter takes a statement's lines,
 * the rows and a function giving each field's class, and returns an outcome with two statements:
 * the main one, and a trial one that leaves out the ORDER BY part and ends in 1 = 0. Marker
 * comments divide the statement, and the new condition takes the place of the WHERE part. The
 * field's class decides whether a value is written as quoted text, as a number or through TO_DATE.
 * Most tests are tables of cases run through the small helpers Row, Filter and ConditionOf.
 */
#include "listing/FilterCriteria.h"

#include "db/Format.h"

#include <QHash>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// Puts each SQL line on a row of its own, so a differing line is easy to find. googletest finds
// these overloads through the argument's namespace, which is why they are global like Qt's types.
inline void PrintTo(const QStringList& lines, std::ostream* out)
{
    *out << "\n  " << lines.join(QStringLiteral("\n  ")).toStdString();
}

using namespace filter_criteria;

namespace {

// The marker lines that the rewrite looks for. They are SQL comments, so a statement that keeps
// them still runs.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");
const QString Select = QStringLiteral("SELECT * FROM ORVEK_PCP.BALANCA");
const QString OrderBy = QStringLiteral("ORDER BY \"NOME\"");

// The main query's fields by class, as the list screen's query answers them.
QString FieldClassOf(const QString& name)
{
    static const QHash<QString, QString> classes = {
        {QStringLiteral("NOME"), QStringLiteral("TStringField")},
        {QStringLiteral("A\"B"), QStringLiteral("TStringField")},
        {QStringLiteral("DATA"), QStringLiteral("TDateTimeField")},
        {QStringLiteral("PESO"), QStringLiteral("TFloatField")},
        {QStringLiteral("QTD"), QStringLiteral("TIntegerField")},
    };
    // An unlisted name gives an empty class. The NAO_EXISTE case relies on this: its value 5 comes
    // out unquoted, as a number would.
    return classes.value(name);
}

// The connector comes first in Criterion but last here, so that most cases can leave it at E. The
// texts are read as UTF-8 because some have accents.
Criterion Row(const char* campo, const char* operador, const char* valor1 = "", const char* valor2 = "",
              const char* conector = "E")
{
    return {QString::fromUtf8(conector), QString::fromUtf8(campo), QString::fromUtf8(operador),
            QString::fromUtf8(valor1), QString::fromUtf8(valor2)};
}

Rewrite Filter(const QStringList& sql, const QVector<Criterion>& rows) { return BuildFilter(sql, rows, FieldClassOf); }

// The condition line that a single row makes.
QString ConditionOf(const Criterion& row)
{
    // With a single line and no markers the result is that line, the WHERE marker, "WHERE " and
    // the condition, which is therefore at index 3. A refused filter has an empty list, for which
    // value(3) gives an empty string instead of reading out of range.
    const Rewrite rewrite = Filter({Select}, {row});
    EXPECT_EQ(rewrite.Result, Outcome::Ready);
    return rewrite.MainSql.value(3);
}

// Sets the locale's date separator for one test and puts it back.
class DateSeparatorScope {
public:
    // The format settings are shared by the whole process. The initialiser saves the old separator
    // before the body replaces it.
    explicit DateSeparatorScope(QChar separator) : saved_(db::FormatSettings().DateSeparator)
    {
        db::FormatSettings().DateSeparator = separator;
    }
    // Being in the destructor, this also runs when a failed assertion leaves the test early.
    ~DateSeparatorScope() { db::FormatSettings().DateSeparator = saved_; }
    // A copy would restore the separator a second time, at the end of its own life.
    DateSeparatorScope(const DateSeparatorScope&) = delete;
    DateSeparatorScope& operator=(const DateSeparatorScope&) = delete;

private:
    QChar saved_;
};

// A row and the exact line it must give. The two leading spaces belong to it: they follow the
// connector, which is empty on the first row, where a second row would give AND, two spaces and
// the field.
struct ConditionCase {
    Criterion row;
    const char* expected;
};

struct OutcomeCase {
    const char* what;
    QVector<Criterion> rows;
    Outcome expected;
};

} // namespace

TEST(FilterCriteria, OperatorBoxListsTheTwelveWordsSorted)
{
    const QStringList expected = {"CONTENDO", "DENTRO", "DIFERENTE",   "ENTRE", "FINALIZADO",  "IGUAL",
                                  "INICIADO", "MAIOR",  "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"};
    // The order counts as well as the words. These are the texts a criterion holds in Operador, so
    // changing one changes which operators are recognised.
    EXPECT_EQ(OperatorWords(), expected);
    EXPECT_EQ(ConnectorWords(), (QStringList{"E", "OU"}));
}

TEST(FilterCriteria, EachOperatorAndFieldClassMakesItsCondition)
{
    // Text is trimmed, quoted and has its quotes doubled, so d'Ávila becomes d''Ávila. Numbers are
    // trimmed but otherwise kept as typed, so +7 stays +7. Dates are padded: 1/2/2024 gives
    // 01/02/2024. A DENTRO list is split at its commas, and each item loses its spaces and outer
    // quotes before it is written by class, so '3' on an integer field gives 3. A blank second
    // value in ENTRE is an empty text on a text field. NULO reads neither value.
    const ConditionCase cases[] = {
        {Row("NOME", "IGUAL", "  abc "), R"(  "NOME" = 'abc')"},
        {Row("PESO", "DIFERENTE", " 1.5 "), R"(  "PESO" <> 1.5)"},
        {Row("QTD", "MAIOR", "-3"), R"(  "QTD" > -3)"},
        {Row("QTD", "MAIOR IGUAL", "+7"), R"(  "QTD" >= +7)"},
        {Row("DATA", "MENOR", "1/2/2024"), R"(  "DATA" < TO_DATE('01/02/2024', 'DD-MM-YYYY'))"},
        {Row("DATA", "MENOR IGUAL", "31/12/2023"), R"(  "DATA" <= TO_DATE('31/12/2023', 'DD-MM-YYYY'))"},
        {Row("NOME", "INICIADO", "ab"), R"(  "NOME" LIKE 'ab%')"},
        {Row("NOME", "FINALIZADO", "ab"), R"(  "NOME" LIKE '%ab')"},
        {Row("NOME", "CONTENDO", "abc"), R"(  "NOME" LIKE '%abc%')"},
        {Row("NOME", "CONTENDO", "d'Ávila"), R"(  "NOME" LIKE '%d''Ávila%')"},
        {Row("NOME", "IGUAL", "x' OR '1'='1"), R"(  "NOME" = 'x'' OR ''1''=''1')"},
        {Row("PESO", "ENTRE", "1", " 2.25"), R"(  "PESO" BETWEEN 1 AND 2.25)"},
        {Row("NOME", "ENTRE", "a", "  "), R"(  "NOME" BETWEEN 'a' AND '')"},
        {Row("DATA", "ENTRE", "01/01/2024", "31/01/2024"),
         R"(  "DATA" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND TO_DATE('31/01/2024', 'DD-MM-YYYY'))"},
        {Row("NOME", "DENTRO", " 'a', b ,'c d'"), R"(  "NOME" IN ('a','b','c d'))"},
        {Row("NOME", "DENTRO", "it's"), R"(  "NOME" IN ('it''s'))"},
        {Row("QTD", "DENTRO", "1, 2,'3'"), R"(  "QTD" IN (1,2,3))"},
        {Row("DATA", "DENTRO", "01/02/2024,'03/04/2024'"),
         R"(  "DATA" IN (TO_DATE('01/02/2024', 'DD-MM-YYYY'),TO_DATE('03/04/2024', 'DD-MM-YYYY')))"},
        {Row("NOME", "NULO", "ignored", "ignored"), R"(  "NOME" IS NULL )"},
        {Row(" A\"B ", "IGUAL", "x"), R"(  "A""B" = 'x')"},
        {Row("NAO_EXISTE", "IGUAL", "5"), R"(  "NAO_EXISTE" = 5)"},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ConditionOf(c.row), QString::fromUtf8(c.expected));
    }
}

TEST(FilterCriteria, DatesAreWrittenWithTheLocaleDateSeparator)
{
    // The separator applies both to reading and to writing: 5-3-2024 is understood and written as
    // 05-03-2024. The mask in TO_DATE stays the same as with slashes.
    DateSeparatorScope dashes(QLatin1Char('-'));
    EXPECT_EQ(ConditionOf(Row("DATA", "IGUAL", "5-3-2024")), R"(  "DATA" = TO_DATE('05-03-2024', 'DD-MM-YYYY'))");
}

TEST(FilterCriteria, RowsReplaceTheWherePartAndKeepTheOrderByPartLast)
{
    // The first row's OU disappears because no condition stands before it; the E and OU of the
    // next two become the AND and OR in front of their own conditions.
    const QStringList sql = {Select, W, QStringLiteral("WHERE OLD = 1"), O, OrderBy};
    const Rewrite rewrite = Filter(sql, {Row("NOME", "IGUAL", "a", "", "OU"), Row("QTD", "MAIOR", "1", "", "E"),
                                         Row("PESO", "MENOR", "2", "", "OU")});
    ASSERT_EQ(rewrite.Result, Outcome::Ready);
    const QStringList where = {Select,
                               W,
                               QStringLiteral("WHERE "),
                               QStringLiteral(R"(  "NOME" = 'a')"),
                               QStringLiteral(R"(AND  "QTD" > 1)"),
                               QStringLiteral(R"(OR  "PESO" < 2)")};
    EXPECT_EQ(rewrite.MainSql, where + QStringList({O, OrderBy}));
    EXPECT_EQ(rewrite.TrialSql, where + QStringList(QStringLiteral("AND 1 = 0")));

    // Filtering again replaces the earlier condition instead of adding to it.
    const Rewrite again = Filter(rewrite.MainSql, {Row("NOME", "NULO")});
    // The result keeps both markers, so it can be the input of the next filter: the three earlier
    // conditions lie between them and are dropped together.
    EXPECT_EQ(again.MainSql,
              (QStringList{Select, W, QStringLiteral("WHERE "), QStringLiteral(R"(  "NOME" IS NULL )"), O, OrderBy}));
}

TEST(FilterCriteria, WhereTheNewLinesGoDependsOnTheMarkers)
{
    const QString cond = QStringLiteral(R"(  "QTD" = 1)");
    const QString where = QStringLiteral("WHERE ");
    // No marker stands above this line, so the rewrite takes it for part of the statement's
    // beginning and keeps it in the trial too.
    const QString ownOrderBy = QStringLiteral("ORDER BY CODIGO");
    struct Case {
        const char* what;
        QStringList sql;
        QVector<Criterion> rows;
        QStringList main;
        QStringList trial;
    };
    // With no rows the trial has no condition to extend, so it starts one with WHERE 1 = 0 instead
    // of adding AND. The trial stops where the ORDER BY marker stood, so whatever lies below that
    // marker is missing from it, even a WHERE marker. In the last case the text behind the marker
    // goes too: the whole line is replaced by the plain marker.
    const Case cases[] = {
        {"no rows: the WHERE part disappears",
         {Select, W, QStringLiteral("WHERE OLD = 1"), O, OrderBy},
         {},
         {Select, O, OrderBy},
         {Select, QStringLiteral("WHERE 1 = 0")}},
        {"no WHERE marker: appended before the ORDER BY part",
         {Select, O, OrderBy},
         {Row("QTD", "IGUAL", "1")},
         {Select, W, where, cond, O, OrderBy},
         {Select, W, where, cond, QStringLiteral("AND 1 = 0")}},
        {"no ORDER BY marker: appended at the very end, after an own ORDER BY",
         {Select, ownOrderBy},
         {Row("QTD", "IGUAL", "1")},
         {Select, ownOrderBy, W, where, cond},
         {Select, ownOrderBy, W, where, cond, QStringLiteral("AND 1 = 0")}},
        {"a WHERE marker below the ORDER BY marker leaves with the ORDER BY part",
         {Select, O, OrderBy, W},
         {},
         {Select, O, OrderBy, W},
         {Select, QStringLiteral("WHERE 1 = 0")}},
        {"a marker on line 0 counts",
         {W + QStringLiteral(" old condition")},
         {Row("QTD", "IGUAL", "1")},
         {W, where, cond},
         {W, where, cond, QStringLiteral("AND 1 = 0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rewrite rewrite = Filter(c.sql, c.rows);
        ASSERT_EQ(rewrite.Result, Outcome::Ready);
        EXPECT_EQ(rewrite.MainSql, c.main);
        EXPECT_EQ(rewrite.TrialSql, c.trial);
    }
}

TEST(FilterCriteria, RefusesCriteriaThatCannotBeWrittenSafely)
{
    // Numbers go into the statement without quotes, so a value must be a number and nothing more:
    // 1,5 and 1 OR 1=1 are both refused. A pattern operator is invalid on a number and counts as a
    // bad date on a date field. Dates must exist in the calendar, so 31/02/2024 is refused, and
    // need four digits for the year. When a bad number is followed by a bad date, the outcome is
    // the date's.
    const OutcomeCase cases[] = {
        {"text on a numeric field", {Row("PESO", "IGUAL", "abc")}, Outcome::InvalidCriteria},
        {"an expression on a numeric field", {Row("QTD", "IGUAL", "1 OR 1=1")}, Outcome::InvalidCriteria},
        {"a decimal comma", {Row("PESO", "IGUAL", "1,5")}, Outcome::InvalidCriteria},
        {"an empty number", {Row("QTD", "MAIOR", "")}, Outcome::InvalidCriteria},
        {"a pattern on a numeric field", {Row("QTD", "INICIADO", "1")}, Outcome::InvalidCriteria},
        {"one bad item in a list", {Row("QTD", "DENTRO", "1,x,3")}, Outcome::InvalidCriteria},
        {"a bad second value", {Row("QTD", "ENTRE", "1", "z")}, Outcome::InvalidCriteria},
        {"an unknown operator", {Row("NOME", "PARECIDO", "a")}, Outcome::InvalidCriteria},
        {"no connector on a later row",
         {Row("NOME", "NULO"), Row("NOME", "NULO", "", "", "")},
         Outcome::InvalidCriteria},
        {"a starting pattern on a date field", {Row("DATA", "INICIADO", "01/02/2024")}, Outcome::InvalidDate},
        {"no date", {Row("DATA", "IGUAL", "amanhã")}, Outcome::InvalidDate},
        {"an impossible date", {Row("DATA", "IGUAL", "31/02/2024")}, Outcome::InvalidDate},
        {"another separator", {Row("DATA", "IGUAL", "15x02x2024")}, Outcome::InvalidDate},
        {"a time part", {Row("DATA", "IGUAL", "15/02/2024 10:30")}, Outcome::InvalidDate},
        {"a two-digit year", {Row("DATA", "IGUAL", "15/02/24")}, Outcome::InvalidDate},
        {"a bad second date", {Row("DATA", "ENTRE", "01/02/2024", "")}, Outcome::InvalidDate},
        {"a bad date after a bad number", {Row("QTD", "IGUAL", "x"), Row("DATA", "IGUAL", "x")}, Outcome::InvalidDate},
        {"the first row's connector is not read", {Row("NOME", "NULO", "", "", "??")}, Outcome::Ready},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Rewrite rewrite = Filter({Select, O, OrderBy}, c.rows);
        EXPECT_EQ(rewrite.Result, c.expected);
        // A refusal leaves both statements empty, so a caller has no half-made one to run by
        // mistake.
        if (c.expected != Outcome::Ready) {
            EXPECT_TRUE(rewrite.MainSql.isEmpty());
            EXPECT_TRUE(rewrite.TrialSql.isEmpty());
        }
    }
}

TEST(FilterCriteria, RowEditingAids)
{
    Criterion fresh;
    // A new row starts with E, IGUAL and the field passed in. A row whose field is already chosen
    // keeps it, as the second call shows with NOME.
    FillNewRow(fresh, QStringLiteral("CODIGO"));
    EXPECT_EQ(fresh.Conector, QStringLiteral("E"));
    EXPECT_EQ(fresh.Operador, QStringLiteral("IGUAL"));
    EXPECT_EQ(fresh.Campo, QStringLiteral("CODIGO"));
    Criterion chosen = Row("NOME", "NULO");
    FillNewRow(chosen, QStringLiteral("CODIGO"));
    EXPECT_EQ(chosen.Campo, QStringLiteral("NOME"));

    // Each flag is checked twice, against clearing and against editing. The two must agree, or a
    // user could type a value that is then thrown away.
    struct Case {
        const char* operador;
        bool keepsFirst;
        bool keepsSecond;
    };
    // NULO uses no value and ENTRE uses both. DENTRO uses one because its whole list is typed in
    // the first.
    for (const Case& c : {Case{"NULO", false, false}, Case{"ENTRE", true, true}, Case{"IGUAL", true, false},
                          Case{"DENTRO", true, false}}) {
        SCOPED_TRACE(c.operador);
        // Both values are filled in, so that each one cleared or kept can be seen.
        Criterion row = Row("NOME", c.operador, "um", "dois");
        ClearUnusedValues(row);
        EXPECT_EQ(row.Valor1.isEmpty(), !c.keepsFirst);
        EXPECT_EQ(row.Valor2.isEmpty(), !c.keepsSecond);
        EXPECT_EQ(FirstValueEditable(row.Operador), c.keepsFirst);
        EXPECT_EQ(SecondValueEditable(row.Operador), c.keepsSecond);
    }
}
