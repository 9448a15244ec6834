#include "SqliteKeyset.h"

#include "db/Exceptions.h"
#include "db/sql/TokenSpan.h"

namespace db::sqlite {

using namespace db::sql;

namespace {

// Clauses after which the rows of a select are no longer rows of its table.
bool EndsKeyset(const Token& t)
{
    for (QStringView word : {u"DISTINCT", u"GROUP", u"HAVING", u"UNION", u"INTERSECT", u"EXCEPT", u"LIMIT", u"OFFSET",
                             u"WINDOW", u"JOIN", u"NATURAL", u"VALUES"})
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

    int from = -1, where = -1, order = -1;
    int depth = 0;
    for (int i = select + 1; i < whole.end; ++i) {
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

    const TokenSpan list = whole.Sub(select + 1, from);
    for (int i = list.begin; i < list.end; ++i)
        if (IsAggregate(list[i]) && IsFollowedByParenthesis(list, i))
            return plan;
    QVector<SelectItem> items;
    for (const TokenSpan& item : SplitAtCommas(list))
        items.push_back(ItemOf(item));

    // One table, with or without an alias.
    const int fromEnd = where >= 0 ? where : (order >= 0 ? order : whole.end);
    const TokenSpan source = whole.Sub(from + 1, fromEnd);
    const QVector<int> sourceAt = Significant(source);
    if (sourceAt.isEmpty() || !IsNamePart(source[sourceAt.first()]))
        return plan;
    const int nameEnd = DottedNameEnd(source, sourceAt.first());
    QVector<int> rest;
    for (int i : sourceAt)
        if (i >= nameEnd)
            rest.push_back(i);
    QString tableRef = TextOf(source.Sub(sourceAt.first(), nameEnd));
    plan.table_ = source[LastSignificant(source, sourceAt.first(), nameEnd)].text;
    if (plan.table_.startsWith(QLatin1Char('"')))
        plan.table_ = plan.table_.mid(1, plan.table_.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    if (!rest.isEmpty() && IsWord(source[rest.first()], u"AS"))
        rest.removeFirst();
    if (rest.size() > 1 || (rest.size() == 1 && !IsNamePart(source[rest.first()])))
        return plan;
    if (rest.size() == 1)
        tableRef = source[rest.first()].text;
    const QString rowid = tableRef + QStringLiteral(".rowid");

    QString orderText;
    if (order >= 0) {
        const int by = NextSignificant(whole, order + 1);
        if (by >= whole.end || !IsWord(whole[by], u"BY"))
            return plan;
        const TokenSpan terms = whole.Sub(by + 1, whole.end);
        for (const TokenSpan& termSpan : SplitAtCommas(terms)) {
            QVector<int> at = Significant(termSpan);
            if (at.isEmpty())
                return plan;
            Term term;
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
                return plan;
            const TokenSpan expression = termSpan.Sub(at.first(), at.last() + 1);
            term.expression = TextOf(expression).trimmed();
            bool plainName = IsPlainName(termSpan, at);
            if (at.size() == 1 && expression[at.first()].kind == TokenKind::Number) {
                bool ok = false;
                const int ordinal = term.expression.toInt(&ok);
                if (!ok || ordinal < 1 || ordinal > items.size() || items[ordinal - 1].expression.endsWith(u'*'))
                    return plan;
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
            plan.terms_.push_back(term);
        }
        orderText = TextOf(terms).trimmed();
    }
    // The rowid goes the way of the last term, so that an index on the
    // order, which holds the rowid last, serves it without a sort.
    const bool rowidDescending = !plan.terms_.isEmpty() && plan.terms_.last().descending;
    plan.terms_.push_back(Term{rowid, rowidDescending, true});
    const QString rowidOrder = rowidDescending ? rowid + QStringLiteral(" DESC") : rowid;

    QStringList keys;
    for (const Term& term : plan.terms_)
        if (term.selectColumn < 0)
            keys << term.expression;
    plan.hiddenCount_ = static_cast<int>(keys.size());
    plan.selectFrom_ = TextOf(whole.Sub(whole.begin, from)).trimmed() + QStringLiteral(", ") +
                       keys.join(QStringLiteral(", ")) + QLatin1Char('\n') + TextOf(whole.Sub(from, fromEnd)).trimmed();
    if (where >= 0)
        plan.where_ = TextOf(whole.Sub(where + 1, order >= 0 ? order : whole.end)).trimmed();
    plan.orderBy_ = QStringLiteral("\nORDER BY ") +
                    (orderText.isEmpty() ? rowidOrder : orderText + QStringLiteral(", ") + rowidOrder);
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
    if (index + 1 == terms_.size())
        return QStringLiteral("%1 %2 ?%3")
            .arg(e, term.descending ? QStringLiteral("<") : QStringLiteral(">"))
            .arg(placeholder++);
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
