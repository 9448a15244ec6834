#include "SqliteKeyset.h"

#include "db/Exceptions.h"
#include "db/sql/TokenSpan.h"

#include <algorithm>

namespace db::sqlite {

using namespace db::sql;

namespace {

// Clauses after which the rows of a select are no longer rows of its tables.
bool EndsKeyset(const Token& t)
{
    for (QStringView word : {u"DISTINCT", u"GROUP", u"HAVING", u"UNION", u"INTERSECT", u"EXCEPT", u"LIMIT", u"OFFSET",
                             u"WINDOW", u"VALUES"})
        if (IsWord(t, word))
            return true;
    return IsSymbol(t, u";");
}

bool IsAggregate(const Token& t)
{
    for (QStringView word : {u"COUNT", u"SUM", u"MIN", u"MAX", u"AVG", u"TOTAL", u"GROUP_CONCAT", u"STRING_AGG"})
        if (IsWord(t, word))
            return true;
    return false;
}

// Indexes of the significant tokens of a span.
QVector<int> Significant(const TokenSpan& span)
{
    QVector<int> at;
    for (int i = span.begin; i < span.end; ++i)
        if (!IsTrivia(span[i]))
            at.push_back(i);
    return at;
}

struct SelectItem {
    QString expression;
    QString alias;          // as written, quotes included; empty when none
    bool plainName = false; // the expression is one name, quoted or not
};

// Whether the span's only significant token is a name.
bool IsPlainName(const TokenSpan& span, const QVector<int>& significant)
{
    return significant.size() == 1 && IsNamePart(span[significant.first()]);
}

// "expr", "expr AS alias" or "expr alias".
SelectItem ItemOf(const TokenSpan& item)
{
    SelectItem result;
    if (const int alias = ItemAlias(item); alias >= 0) {
        result.alias = item[alias].text;
        const int before = LastSignificant(item, item.begin, alias);
        const int exprEnd = IsWord(item[before], u"AS") ? before : alias;
        const TokenSpan expression = item.Sub(item.begin, exprEnd);
        result.expression = TextOf(expression).trimmed();
        result.plainName = IsPlainName(expression, Significant(expression));
        return result;
    }
    result.expression = TextOf(item).trimmed();
    result.plainName = IsPlainName(item, Significant(item));
    return result;
}

bool SameName(const QString& a, const QString& b)
{
    const bool quotedA = a.startsWith(QLatin1Char('"'));
    const bool quotedB = b.startsWith(QLatin1Char('"'));
    if (quotedA || quotedB) {
        auto bare = [](const QString& n) { return n.startsWith(QLatin1Char('"')) ? n.mid(1, n.size() - 2) : n; };
        return bare(a) == bare(b);
    }
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The select's column that holds the value of an ORDER BY term: one of the
// same expression, before any "*" (whose columns are not known from the
// text). -1 when there is none.
int SelectColumnOf(const QString& expression, bool plainName, const QVector<SelectItem>& items)
{
    for (int i = 0; i < items.size(); ++i) {
        const SelectItem& item = items[i];
        if (item.expression.endsWith(u'*'))
            return -1;
        if (item.expression == expression || (plainName && item.plainName && SameName(item.expression, expression)))
            return i;
    }
    return -1;
}


// One table of a select's FROM clause: its name as the engine knows it and
// how the select names its rowid.
struct Source {
    QString table;
    QString rowid;
};

bool IsJoinWord(const Token& t)
{
    for (QStringView word : {u"NATURAL", u"LEFT", u"RIGHT", u"FULL", u"INNER", u"CROSS", u"OUTER", u"JOIN"})
        if (IsWord(t, word))
            return true;
    return false;
}

// The tables of a FROM clause, joined by commas or by JOINs with their ON
// or USING, each named plainly, with or without an alias. False for any
// other source (a subquery, a table function), whose rows have no rowid.
bool ReadSources(const TokenSpan& span, QVector<Source>& sources)
{
    const QVector<int> at = Significant(span);
    int k = 0;
    const auto skipPast = [&](int index) {
        while (k < at.size() && at[k] < index)
            ++k;
    };
    for (;;) {
        if (k >= at.size() || !IsNamePart(span[at[k]]) || IsJoinWord(span[at[k]]))
            return false;
        const int nameEnd = DottedNameEnd(span, at[k]);
        Source source;
        QString reference = TextOf(span.Sub(at[k], nameEnd));
        source.table = span[LastSignificant(span, at[k], nameEnd)].text;
        if (source.table.startsWith(QLatin1Char('"')))
            source.table =
                source.table.mid(1, source.table.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        skipPast(nameEnd);
        if (k < at.size() && IsSymbol(span[at[k]], u"("))
            return false;
        const bool as = k < at.size() && IsWord(span[at[k]], u"AS");
        if (as)
            ++k;
        const bool alias = k < at.size() && IsNamePart(span[at[k]]) && !IsJoinWord(span[at[k]]) &&
                           !IsWord(span[at[k]], u"ON") && !IsWord(span[at[k]], u"USING");
        if (as && !alias)
            return false;
        if (alias)
            reference = span[at[k++]].text;
        source.rowid = reference + QStringLiteral(".rowid");
        sources.push_back(source);
        if (k < at.size() && (IsWord(span[at[k]], u"ON") || IsWord(span[at[k]], u"USING"))) {
            ++k;
            while (k < at.size() && !IsSymbol(span[at[k]], u",") && !IsJoinWord(span[at[k]])) {
                if (IsSymbol(span[at[k]], u"("))
                    skipPast(ClosingParenthesis(span, at[k]));
                ++k;
            }
        }
        if (k >= at.size())
            return true;
        if (IsSymbol(span[at[k]], u",")) {
            ++k;
            continue;
        }
        bool joined = false;
        while (k < at.size() && IsJoinWord(span[at[k]]))
            joined = IsWord(span[at[k++]], u"JOIN");
        if (!joined)
            return false;
    }
}

// One ORDER BY term: its expression (an ordinal or a select alias read as
// the select's expression), its direction and where its nulls go.
bool ReadTerm(const TokenSpan& termSpan, const QVector<SelectItem>& items, SqliteKeyset::Term& term)
{
    QVector<int> at = Significant(termSpan);
    if (at.isEmpty())
        return false;
    if (at.size() >= 2 && IsWord(termSpan[at[at.size() - 2]], u"NULLS")) {
        term.nullsFirst = IsWord(termSpan[at.last()], u"FIRST");
        at.resize(at.size() - 2);
        term.descending = at.size() >= 2 && IsWord(termSpan[at.last()], u"DESC");
        if (at.size() >= 2 && (IsWord(termSpan[at.last()], u"DESC") || IsWord(termSpan[at.last()], u"ASC")))
            at.removeLast();
    } else {
        if (at.size() >= 2 && (IsWord(termSpan[at.last()], u"DESC") || IsWord(termSpan[at.last()], u"ASC"))) {
            term.descending = IsWord(termSpan[at.last()], u"DESC");
            at.removeLast();
        }
        // SQLite puts NULLs first going up and last going down.
        term.nullsFirst = !term.descending;
    }
    if (at.isEmpty())
        return false;
    const TokenSpan expression = termSpan.Sub(at.first(), at.last() + 1);
    term.expression = TextOf(expression).trimmed();
    bool plainName = IsPlainName(termSpan, at);
    if (at.size() == 1 && expression[at.first()].kind == TokenKind::Number) {
        bool ok = false;
        const int ordinal = term.expression.toInt(&ok);
        if (!ok || ordinal < 1 || ordinal > items.size() || items[ordinal - 1].expression.endsWith(u'*'))
            return false;
        term.expression = items[ordinal - 1].expression;
        plainName = items[ordinal - 1].plainName;
    } else if (plainName) {
        for (const SelectItem& item : items)
            if (!item.alias.isEmpty() && SameName(item.alias, term.expression)) {
                term.expression = item.expression;
                plainName = item.plainName;
            }
    }
    term.selectColumn = SelectColumnOf(term.expression, plainName, items);
    return true;
}

// The rowid of every table read, in the order of the tables, going the way
// of the last term, so that an index on the order, which holds the rowid
// last, serves a one-table read without a sort. A row of a join is the one
// row of each of its tables; a table an outer join found no row of gives a
// null rowid, which sorts where SQLite puts nulls that way. Returns the
// terms that hold rowids.
QVector<int> BreakTiesByRowids(const QVector<Source>& sources, QVector<SqliteKeyset::Term>& terms, QStringList& order)
{
    const bool descending = !terms.isEmpty() && terms.last().descending;
    QVector<int> rowidTerms;
    for (const Source& source : sources) {
        rowidTerms.push_back(static_cast<int>(terms.size()));
        terms.push_back(SqliteKeyset::Term{source.rowid, descending, !descending});
        order << (descending ? source.rowid + QStringLiteral(" DESC") : source.rowid);
    }
    return rowidTerms;
}

// A DISTINCT row is known by its values: the columns the order does not
// name yet come after the order's own terms. False when the order names
// something the select does not return (a hidden column would make rows
// distinct that are not) or a column is "*", whose columns the text does
// not tell.
bool BreakTiesByColumns(const QVector<SelectItem>& items, QVector<SqliteKeyset::Term>& terms, QStringList& order)
{
    for (const SqliteKeyset::Term& term : std::as_const(terms))
        if (term.selectColumn < 0)
            return false;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].expression.endsWith(u'*'))
            return false;
        const bool named =
            std::any_of(terms.cbegin(), terms.cend(), [i](const SqliteKeyset::Term& t) { return t.selectColumn == i; });
        if (named)
            continue;
        terms.push_back(SqliteKeyset::Term{items[i].expression, false, true, i});
        order << QString::number(i + 1);
    }
    return true;
}

} // namespace

SqliteKeyset SqliteKeyset::Plan(const QString& sqliteSelect)
{
    SqliteKeyset plan;
    QVector<Token> tokens;
    try {
        tokens = Tokenize(sqliteSelect);
    } catch (const Exception&) {
        return plan;
    }
    const TokenSpan whole = WholeSpan(tokens);
    const int select = NextSignificant(whole, whole.begin);
    if (select >= whole.end || !IsWord(whole[select], u"SELECT"))
        return plan;
    int listBegin = select + 1;
    const int first = NextSignificant(whole, listBegin);
    const bool distinct = first < whole.end && IsWord(whole[first], u"DISTINCT");
    if (distinct)
        listBegin = first + 1;

    int from = -1, where = -1, order = -1;
    int depth = 0;
    for (int i = listBegin; i < whole.end; ++i) {
        const Token& t = whole[i];
        if (IsSymbol(t, u"(")) {
            ++depth;
            continue;
        }
        if (IsSymbol(t, u")")) {
            --depth;
            continue;
        }
        if (depth != 0 || IsTrivia(t))
            continue;
        if (EndsKeyset(t))
            return plan;
        if (IsWord(t, u"SELECT"))
            return plan;
        if (from < 0 && IsWord(t, u"FROM"))
            from = i;
        else if (from >= 0 && where < 0 && order < 0 && IsWord(t, u"WHERE"))
            where = i;
        else if (from >= 0 && order < 0 && IsWord(t, u"ORDER"))
            order = i;
    }
    if (from < 0 || depth != 0)
        return plan;

    const TokenSpan list = whole.Sub(listBegin, from);
    for (int i = list.begin; i < list.end; ++i)
        if (IsAggregate(list[i]) && IsFollowedByParenthesis(list, i))
            return plan;
    QVector<SelectItem> items;
    for (const TokenSpan& item : SplitAtCommas(list))
        items.push_back(ItemOf(item));

    const int fromEnd = where >= 0 ? where : (order >= 0 ? order : whole.end);
    QVector<Source> sources;
    if (!ReadSources(whole.Sub(from + 1, fromEnd), sources))
        return plan;
    plan.table_ = sources.first().table;

    QString orderText;
    if (order >= 0) {
        const int by = NextSignificant(whole, order + 1);
        if (by >= whole.end || !IsWord(whole[by], u"BY"))
            return plan;
        const TokenSpan terms = whole.Sub(by + 1, whole.end);
        for (const TokenSpan& termSpan : SplitAtCommas(terms)) {
            Term term;
            if (!ReadTerm(termSpan, items, term))
                return plan;
            plan.terms_.push_back(term);
        }
        orderText = TextOf(terms).trimmed();
    }
    QStringList tieBreak;
    if (distinct) {
        if (!BreakTiesByColumns(items, plan.terms_, tieBreak))
            return plan;
    } else {
        plan.rowidTerms_ = BreakTiesByRowids(sources, plan.terms_, tieBreak);
    }

    QStringList keys;
    for (const Term& term : std::as_const(plan.terms_))
        if (term.selectColumn < 0)
            keys << term.expression;
    plan.hiddenCount_ = static_cast<int>(keys.size());
    plan.selectFrom_ = TextOf(whole.Sub(whole.begin, from)).trimmed() +
                       (keys.isEmpty() ? QString() : QStringLiteral(", ") + keys.join(QStringLiteral(", "))) +
                       QLatin1Char('\n') + TextOf(whole.Sub(from, fromEnd)).trimmed();
    if (where >= 0)
        plan.where_ = TextOf(whole.Sub(where + 1, order >= 0 ? order : whole.end)).trimmed();
    QStringList orderTerms;
    if (!orderText.isEmpty())
        orderTerms << orderText;
    orderTerms << tieBreak;
    plan.orderBy_ = QStringLiteral("\nORDER BY ") + orderTerms.join(QStringLiteral(", "));
    plan.readText_ = plan.selectFrom_ + (plan.where_.isEmpty() ? QString() : QStringLiteral("\nWHERE ") + plan.where_) +
                     plan.orderBy_;
    plan.usable_ = true;
    return plan;
}

int SqliteKeyset::KeyColumn(int term, int firstHiddenColumn) const
{
    if (terms_[term].selectColumn >= 0)
        return terms_[term].selectColumn;
    int hidden = 0;
    for (int i = 0; i < term; ++i)
        if (terms_[i].selectColumn < 0)
            ++hidden;
    return firstHiddenColumn + hidden;
}

QString SqliteKeyset::afterCondition(int index, const QVector<bool>& keyIsNull, int& placeholder) const
{
    const Term& term = terms_[index];
    const QString& e = term.expression;
    if (index + 1 == terms_.size()) {
        // Only a join's outer table or a DISTINCT column ends on a null.
        if (keyIsNull[index])
            return term.nullsFirst ? QStringLiteral("%1 IS NOT NULL").arg(e) : QStringLiteral("0");
        const QString beyond = QStringLiteral("%1 %2 ?%3")
                                   .arg(e, term.descending ? QStringLiteral("<") : QStringLiteral(">"))
                                   .arg(placeholder++);
        return term.nullsFirst ? beyond : QStringLiteral("(%1 OR %2 IS NULL)").arg(beyond, e);
    }
    if (keyIsNull[index]) {
        const QString rest = afterCondition(index + 1, keyIsNull, placeholder);
        return term.nullsFirst ? QStringLiteral("(%1 IS NOT NULL OR (%1 IS NULL AND %2))").arg(e, rest)
                               : QStringLiteral("(%1 IS NULL AND %2)").arg(e, rest);
    }
    const QString v = QStringLiteral("?%1").arg(placeholder++);
    const QString rest = afterCondition(index + 1, keyIsNull, placeholder);
    // The first comparison bounds the range, so an index on the term is used
    // to seek rather than to scan.
    const QString onwards = term.descending ? QStringLiteral("(%1 <= %2 AND (%1 < %2 OR %3))")
                                            : QStringLiteral("(%1 >= %2 AND (%1 > %2 OR %3))");
    const QString condition = onwards.arg(e, v, rest);
    return term.nullsFirst ? condition : QStringLiteral("(%1 OR %2 IS NULL)").arg(condition, e);
}

QString SqliteKeyset::ResumeText(const QVector<bool>& keyIsNull, int firstPlaceholder) const
{
    int placeholder = firstPlaceholder;
    const QString after = afterCondition(0, keyIsNull, placeholder);
    return selectFrom_ + QStringLiteral("\nWHERE ") +
           (where_.isEmpty() ? QString() : QStringLiteral("(") + where_ + QStringLiteral(") AND ")) + after + orderBy_;
}

} // namespace db::sqlite
