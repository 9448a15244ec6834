#include "db/sql/OuterJoins.h"

#include "db/sql/SelectLevel.h"
#include "db/sql/UnquotedIdentifier.h"

#include <QSet>
#include <QStringList>
#include <QVector>

namespace db::sql {

namespace {

struct FromItem {
    TokenSpan tokens;
    QString name; // the alias, or the table's own name; empty for an unnamed subquery
};

struct JoinCondition {
    TokenSpan tokens;
    QString outerTable;   // the table marked with (+); empty for none
    QSet<QString> tables; // every table whose column it reads
};

QString NameOf(const Token& token)
{
    if (token.kind == TokenKind::QuotedIdentifier)
        return UnquotedIdentifier(token);
    return token.text.toUpper();
}

bool IsJoinWord(const Token& token)
{
    return IsWord(token, u"JOIN") || IsWord(token, u"ON") || IsWord(token, u"USING") || IsWord(token, u"NATURAL");
}

// Words a condition may hold besides columns, literals and calls.
bool IsConditionWord(const Token& token)
{
    static const WordSet words = {
        QStringLiteral("AND"),  QStringLiteral("NOT"),     QStringLiteral("IS"),      QStringLiteral("NULL"),
        QStringLiteral("IN"),   QStringLiteral("LIKE"),    QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"),
        QStringLiteral("CASE"), QStringLiteral("WHEN"),    QStringLiteral("THEN"),    QStringLiteral("ELSE"),
        QStringLiteral("END"),  QStringLiteral("SYSDATE"), QStringLiteral("USER"),    QStringLiteral("DATE"),
    };
    return words.Holds(token);
}

std::optional<FromItem> ItemOf(const TokenSpan& item)
{
    const int first = NextSignificant(item, item.begin);
    if (first >= item.end)
        return std::nullopt;
    int depth = 0;
    for (int i = first; i < item.end; ++i) {
        if (IsSymbol(item[i], u"("))
            ++depth;
        else if (IsSymbol(item[i], u")"))
            --depth;
        else if (depth == 0 && IsJoinWord(item[i]))
            return std::nullopt;
    }
    int after;
    QString name;
    if (IsSymbol(item[first], u"(")) {
        after = ClosingParenthesis(item, first) + 1;
    } else if (IsNamePart(item[first])) {
        after = DottedNameEnd(item, first);
        name = NameOf(item[after - 1]);
    } else {
        return std::nullopt;
    }
    int alias = NextSignificant(item, after);
    if (alias < item.end && IsWord(item[alias], u"AS"))
        alias = NextSignificant(item, alias + 1);
    if (alias < item.end) {
        if (!IsNamePart(item[alias]) || NextSignificant(item, alias + 1) < item.end)
            return std::nullopt;
        name = NameOf(item[alias]);
    }
    return FromItem{item, name};
}

std::optional<QVector<FromItem>> FromItems(const TokenSpan& span, int begin, int end)
{
    QVector<FromItem> items;
    int depth = 0;
    int itemBegin = begin;
    for (int i = begin; i <= end; ++i) {
        if (i < end && IsSymbol(span[i], u"("))
            ++depth;
        else if (i < end && IsSymbol(span[i], u")"))
            --depth;
        else if (i == end || (depth == 0 && IsSymbol(span[i], u","))) {
            const std::optional<FromItem> item = ItemOf(span.Sub(itemBegin, i));
            if (!item)
                return std::nullopt;
            items.append(*item);
            itemBegin = i + 1;
        }
    }
    return items;
}

// The tables a condition reads and the one it marks; nullopt for a
// condition with (+) that names a column without its table, or marks two.
std::optional<JoinCondition> ConditionOf(const TokenSpan& conjunct)
{
    JoinCondition condition{conjunct, {}, {}};
    bool unqualified = false;
    bool marked = false;
    for (int i = conjunct.begin; i < conjunct.end; ++i) {
        if (IsOuterJoinMarkAt(conjunct, i))
            marked = true;
        const Token& token = conjunct[i];
        if (!IsNamePart(token) || (i > conjunct.begin && IsSymbol(conjunct[i - 1], u".")))
            continue;
        const int end = DottedNameEnd(conjunct, i);
        const int parts = (end - i + 1) / 2;
        const int next = NextSignificant(conjunct, end);
        const bool mark = next < conjunct.end && IsOuterJoinMarkAt(conjunct, next);
        if (next < conjunct.end && IsSymbol(conjunct[next], u"(") && !mark) {
            i = end - 1; // a function: its arguments are read as they come
            continue;
        }
        if (parts < 2) {
            unqualified = unqualified || !IsConditionWord(token);
            i = end - 1;
            continue;
        }
        const QString table = NameOf(conjunct[end - 3]);
        condition.tables.insert(table);
        if (mark) {
            if (!condition.outerTable.isEmpty() && condition.outerTable != table)
                return std::nullopt;
            condition.outerTable = table;
        }
        i = end - 1;
    }
    if (marked && (unqualified || condition.outerTable.isEmpty()))
        return std::nullopt;
    return condition;
}

QString TextWithoutMarks(const TokenSpan& span)
{
    QString text;
    for (int i = span.begin; i < span.end; ++i) {
        if (IsOuterJoinMarkAt(span, i)) {
            i = ClosingParenthesis(span, i);
            continue;
        }
        text += span[i].text;
    }
    return text.trimmed();
}

// The FROM clause: the tables every row needs, then each outer-joined table
// once the tables its conditions read are in.
std::optional<QString> JoinedFrom(const QVector<FromItem>& items, const QVector<JoinCondition>& conditions)
{
    QSet<QString> outer;
    for (const JoinCondition& condition : conditions)
        outer.insert(condition.outerTable);
    outer.remove(QString());
    QStringList inner;
    QSet<QString> placed;
    QSet<QString> known;
    for (const FromItem& item : items) {
        known.insert(item.name);
        if (!outer.contains(item.name)) {
            inner.append(TextOf(WithoutOuterWhitespace(item.tokens)));
            placed.insert(item.name);
        }
    }
    if (inner.isEmpty() || !known.contains(outer))
        return std::nullopt;
    QString text = inner.join(QStringLiteral(",\n"));
    while (placed.size() < items.size()) {
        bool progress = false;
        for (const FromItem& item : items) {
            if (placed.contains(item.name))
                continue;
            QStringList on;
            bool ready = true;
            for (const JoinCondition& condition : conditions) {
                if (condition.outerTable != item.name)
                    continue;
                for (const QString& table : condition.tables)
                    ready = ready && (table == item.name || placed.contains(table) || !known.contains(table));
                on.append(TextWithoutMarks(condition.tokens));
            }
            if (!ready)
                continue;
            text += QStringLiteral("\nLEFT JOIN ") + TextOf(WithoutOuterWhitespace(item.tokens)) +
                    QStringLiteral("\nON ") + on.join(QStringLiteral("\nAND "));
            placed.insert(item.name);
            progress = true;
            break;
        }
        if (!progress)
            return std::nullopt;
    }
    return text;
}

} // namespace

bool IsOuterJoinMarkAt(const TokenSpan& span, int i)
{
    if (i >= span.end || !IsSymbol(span[i], u"("))
        return false;
    const int plus = NextSignificant(span, i + 1);
    if (plus >= span.end || !IsSymbol(span[plus], u"+"))
        return false;
    const int close = NextSignificant(span, plus + 1);
    return close < span.end && IsSymbol(span[close], u")");
}

std::optional<TokenEdit> WithLeftJoins(const TokenSpan& span, int select)
{
    const SelectLevel level = LevelAt(span, select);
    if (level.from < 0 || level.where < 0)
        return std::nullopt;
    bool anyMark = false;
    for (int i = level.where; i < level.whereEnd && !anyMark; ++i)
        anyMark = IsOuterJoinMarkAt(span, i);
    if (!anyMark)
        return std::nullopt;
    const std::optional<QVector<FromItem>> items = FromItems(span, level.from + 1, level.where);
    const QVector<TokenSpan> conjuncts = Conjuncts(span, level.where + 1, level.whereEnd);
    if (!items || conjuncts.isEmpty())
        return std::nullopt;
    QVector<JoinCondition> joins;
    QStringList remaining;
    for (const TokenSpan& conjunct : conjuncts) {
        const std::optional<JoinCondition> condition = ConditionOf(conjunct);
        if (!condition)
            return std::nullopt;
        if (condition->outerTable.isEmpty())
            remaining.append(TextOf(conjunct).trimmed());
        else
            joins.append(*condition);
    }
    const std::optional<QString> from = JoinedFrom(*items, joins);
    if (!from)
        return std::nullopt;
    // Line breaks between the pieces: a piece may end in a -- comment.
    QString clauses = QStringLiteral("FROM ") + *from + QLatin1Char('\n');
    if (!remaining.isEmpty())
        clauses += QStringLiteral("WHERE ") + remaining.join(QStringLiteral("\nAND ")) + QLatin1Char('\n');
    return TokenEdit{level.from, level.whereEnd, clauses};
}

} // namespace db::sql
