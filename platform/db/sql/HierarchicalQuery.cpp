#include "db/sql/HierarchicalQuery.h"

#include "db/sql/SelectLevel.h"

#include <QStringList>

namespace db::sql {

namespace {

// Where each clause of the level starts; -1 when it has none.
struct Clauses {
    int from = -1;
    int where = -1;
    int startWith = -1;
    int connectBy = -1;
    int orderBy = -1;
    int end = -1;
    bool unsupported = false; // GROUP BY, a set operator, ORDER SIBLINGS BY
};

Clauses ClausesOf(const TokenSpan& span, int select)
{
    Clauses clauses;
    int depth = 0;
    int k = select + 1;
    for (; k < span.end; ++k) {
        const Token& token = span[k];
        if (IsSymbol(token, u"(")) {
            ++depth;
            continue;
        }
        if (IsSymbol(token, u")")) {
            if (--depth < 0)
                break;
            continue;
        }
        if (depth > 0 || token.kind != TokenKind::Identifier)
            continue;
        const int next = NextSignificant(span, k + 1);
        const bool nextIs = next < span.end;
        if (IsWord(token, u"FROM") && clauses.from < 0)
            clauses.from = k;
        else if (IsWord(token, u"WHERE") && clauses.where < 0)
            clauses.where = k;
        else if (IsWord(token, u"START") && nextIs && IsWord(span[next], u"WITH"))
            clauses.startWith = k;
        else if (IsWord(token, u"CONNECT") && nextIs && IsWord(span[next], u"BY"))
            clauses.connectBy = k;
        else if (IsWord(token, u"ORDER") && nextIs && IsWord(span[next], u"BY"))
            clauses.orderBy = k;
        else if (IsWord(token, u"ORDER") || IsWord(token, u"GROUP") || IsWord(token, u"UNION") ||
                 IsWord(token, u"MINUS") || IsWord(token, u"INTERSECT") || IsWord(token, u"JOIN") ||
                 IsWord(token, u"NOCYCLE"))
            clauses.unsupported = true;
    }
    clauses.end = k;
    return clauses;
}

// The first clause start after `at`, or the level's end.
int ClauseEnd(const Clauses& clauses, int at)
{
    int end = clauses.end;
    for (const int start : {clauses.from, clauses.where, clauses.startWith, clauses.connectBy, clauses.orderBy}) {
        if (start > at && start < end)
            end = start;
    }
    return end;
}

bool IsBareLevel(const TokenSpan& span, int k)
{
    if (!IsWord(span[k], u"LEVEL") || IsFollowedByParenthesis(span, k + 1))
        return false;
    const int before = LastSignificant(span, span.begin, k);
    const int after = NextSignificant(span, k + 1);
    return !(before >= span.begin && IsSymbol(span[before], u".")) && !(after < span.end && IsSymbol(span[after], u"."));
}

bool IsConditionWord(const Token& token)
{
    static const WordSet words = {
        QStringLiteral("AND"),  QStringLiteral("OR"),      QStringLiteral("NOT"),   QStringLiteral("NULL"),
        QStringLiteral("IS"),   QStringLiteral("IN"),      QStringLiteral("LIKE"),  QStringLiteral("BETWEEN"),
        QStringLiteral("CASE"), QStringLiteral("WHEN"),    QStringLiteral("THEN"),  QStringLiteral("ELSE"),
        QStringLiteral("END"),  QStringLiteral("SYSDATE"), QStringLiteral("PRIOR"), QStringLiteral("DATE"),
        QStringLiteral("ESCAPE"),
    };
    return words.Holds(token);
}

// The text of [begin, end) with LEVEL written as `level`. In a CONNECT BY
// condition (`child` names the child row's table), each PRIOR name becomes
// the same column of the parent row and every other plain column the
// child's, as both rows are at hand there.
QString Rewritten(const TokenSpan& span, int begin, int end, const QString& level, const QString& child = {})
{
    QString text;
    for (int k = begin; k < end; ++k) {
        if (IsBareLevel(span, k)) {
            text += level;
            continue;
        }
        if (child.isEmpty() || !IsNamePart(span[k])) {
            text += span[k].text;
            continue;
        }
        const bool prior = IsWord(span[k], u"PRIOR");
        const int name = prior ? NextSignificant(span, k + 1) : k;
        if (name >= end || !IsNamePart(span[name]) || (!prior && IsConditionWord(span[name])) ||
            IsFollowedByParenthesis(span, DottedNameEnd(span, name))) {
            text += span[k].text;
            continue;
        }
        const int nameEnd = std::min(DottedNameEnd(span, name), end);
        text += (prior ? QStringLiteral("ORVEK_PRIOR.") : child + QLatin1Char('.')) + span[nameEnd - 1].text;
        k = nameEnd - 1;
    }
    return text;
}

// The name of the FROM item's table to qualify its columns by: its alias,
// or the table's own last name part; empty for anything but one table.
QString FromAlias(const TokenSpan& span, int begin, int end)
{
    const int first = NextSignificant(span, begin);
    if (first >= end || !IsNamePart(span[first]))
        return {};
    const int nameEnd = DottedNameEnd(span, first);
    int alias = NextSignificant(span, nameEnd);
    if (alias < end && IsWord(span[alias], u"AS"))
        alias = NextSignificant(span, alias + 1);
    if (alias >= end)
        return span[nameEnd - 1].text;
    if (!IsNamePart(span[alias]) || NextSignificant(span, alias + 1) < end)
        return {};
    return span[alias].text;
}

bool HasAlias(const TokenSpan& span, int begin, int end)
{
    const int first = NextSignificant(span, begin);
    return first < end && NextSignificant(span, DottedNameEnd(span, first)) < end;
}

// What identifies a row in PRIOR a = b: a, the parent's side, read on the
// row itself.
std::optional<TokenSpan> RowKey(const TokenSpan& span, const QVector<TokenSpan>& conditions)
{
    for (const TokenSpan& condition : conditions) {
        int prior = -1;
        int equals = -1;
        for (int k = condition.begin; k < condition.end; ++k) {
            if (IsWord(span[k], u"PRIOR"))
                prior = k;
            else if (IsSymbol(span[k], u"=") && equals < 0)
                equals = k;
        }
        if (prior < 0 || equals < 0)
            continue;
        const TokenSpan side = prior < equals ? span.Sub(prior + 1, equals) : span.Sub(prior + 1, condition.end);
        return WithoutOuterWhitespace(side);
    }
    return std::nullopt;
}

bool MentionsLevel(const TokenSpan& span, int begin, int end)
{
    for (int k = begin; k < end; ++k) {
        if (IsBareLevel(span, k))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> HierarchyAsRecursiveQuery(const TokenSpan& statement)
{
    const int select = NextSignificant(statement, statement.begin);
    if (select >= statement.end || !IsWord(statement[select], u"SELECT"))
        return std::nullopt;
    const Clauses clauses = ClausesOf(statement, select);
    if (clauses.connectBy < 0 || clauses.from < 0 || clauses.unsupported)
        return std::nullopt;
    const int fromEnd = ClauseEnd(clauses, clauses.from);
    const QString alias = FromAlias(statement, clauses.from + 1, fromEnd);
    if (alias.isEmpty())
        return std::nullopt;
    const bool dual = alias.compare(QLatin1String("DUAL"), Qt::CaseInsensitive) == 0;
    // The table is named by its alias in both halves of the recursion: one
    // without an alias takes its own name for one.
    QString from = TextOf(statement.Sub(clauses.from + 1, fromEnd)).trimmed();
    if (!dual && !HasAlias(statement, clauses.from + 1, fromEnd))
        from += QLatin1Char(' ') + alias;

    const int connectBegin = NextSignificant(statement, clauses.connectBy + 1) + 1; // after BY
    const int connectEnd = ClauseEnd(clauses, clauses.connectBy);
    const QVector<TokenSpan> conditions = Conjuncts(statement, connectBegin, connectEnd);
    const std::optional<TokenSpan> key = RowKey(statement, conditions);
    if (!key && !MentionsLevel(statement, connectBegin, connectEnd))
        return std::nullopt;
    const QString childLevel = QStringLiteral("(ORVEK_PRIOR.ORVEK_LEVEL + 1)");
    const QString child = dual ? QStringLiteral("DUAL") : alias;
    const QString qualifiedKey =
        key ? QLatin1Char('(') + Rewritten(statement, key->begin, key->end, childLevel, child) + QLatin1Char(')')
            : QString();
    // The path orders the rows parent first: each step as wide as any
    // other, so that a parent's path is the start of its children's. The
    // keys seen on the way tell a loop.
    const auto pathStep = [](const QString& value) { return QStringLiteral("LPAD(%1, 20, '0')").arg(value); };
    const QString childStep = pathStep(key ? qualifiedKey : childLevel);
    const QString rootStep = pathStep(key ? qualifiedKey : QStringLiteral("1"));
    const QString seen = key ? qualifiedKey : QStringLiteral("NULL");
    const QString columns = dual ? QString() : alias + QStringLiteral(".*, ");

    QString text = QStringLiteral("WITH RECURSIVE ORVEK_TREE AS (SELECT %1(1 + 0) ORVEK_LEVEL, %2 ORVEK_PATH, "
                                  "CHR(1) || %3 || CHR(1) ORVEK_SEEN FROM %4")
                       .arg(columns, rootStep, seen, from);
    if (clauses.startWith >= 0) {
        const int startBegin = NextSignificant(statement, clauses.startWith + 1) + 1; // after WITH
        text += QStringLiteral(" WHERE ") +
                TextOf(statement.Sub(startBegin, ClauseEnd(clauses, clauses.startWith))).trimmed();
    }
    text += QStringLiteral(" UNION ALL SELECT %1ORVEK_PRIOR.ORVEK_LEVEL + 1, ORVEK_PRIOR.ORVEK_PATH || %2, "
                           "ORVEK_PRIOR.ORVEK_SEEN || %3 || CHR(1) FROM %4, ORVEK_TREE ORVEK_PRIOR WHERE (%5)")
                .arg(columns, childStep, seen, from,
                     Rewritten(statement, connectBegin, connectEnd, childLevel, child).trimmed());
    if (key) {
        // A row already on its branch would start the branch again.
        text += QStringLiteral(" AND INSTR(ORVEK_PRIOR.ORVEK_SEEN, CHR(1) || %1 || CHR(1)) = 0").arg(qualifiedKey);
    }
    const QString outerAlias = dual ? QString() : alias;
    const QString level = (dual ? QString() : alias + QLatin1Char('.')) + QStringLiteral("ORVEK_LEVEL");
    QString list;
    const int listEnd = clauses.from;
    for (const TokenSpan& item : SplitAtCommas(statement.Sub(select + 1, listEnd))) {
        if (!list.isEmpty())
            list += QLatin1Char(',');
        const TokenSpan bare = WithoutOuterWhitespace(item);
        // An item that is LEVEL alone keeps Oracle's name for it.
        if (bare.end - bare.begin == 1 && IsBareLevel(statement, bare.begin))
            list += QLatin1Char(' ') + level + QStringLiteral(" \"LEVEL\"");
        else
            list += Rewritten(statement, item.begin, item.end, level);
    }
    text += QStringLiteral(") SELECT%1 FROM ORVEK_TREE %2").arg(list, outerAlias);
    if (clauses.where >= 0)
        text += QLatin1Char(' ') + Rewritten(statement, clauses.where, ClauseEnd(clauses, clauses.where), level).trimmed();
    if (clauses.orderBy >= 0)
        text += QLatin1Char(' ') + Rewritten(statement, clauses.orderBy, clauses.end, level).trimmed();
    else
        text += QStringLiteral(" ORDER BY ") + (dual ? QString() : alias + QLatin1Char('.')) +
                QStringLiteral("ORVEK_PATH");
    text += TextOf(statement.Sub(clauses.end, statement.end));
    return text;
}

} // namespace db::sql
