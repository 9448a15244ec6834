/*
 * Finds, by reading tokens and changing none, where an UPDATE or DELETE names its table's alias
 * and which SET targets that alias qualifies. The table is located first, then the alias after it,
 * then the SET list is scanned for that alias. Results are token indexes into the given span; a
 * statement of another kind yields the defaults, -1 and an empty list.
 */
#include "db/sql/TargetAlias.h"

namespace db::sql {

namespace {

// The table an UPDATE or DELETE names; span.end when the statement is
// neither.
int ChangedTable(const TokenSpan& statement, int first, bool* update)
{
    if (first >= statement.end)
        return statement.end;
    *update = IsWord(statement[first], u"UPDATE");
    if (!*update && !IsWord(statement[first], u"DELETE"))
        return statement.end;
    int table = NextSignificant(statement, first + 1);
    // FROM is optional after DELETE, so "DELETE t x" and "DELETE FROM t x" reach the same table.
    if (!*update && table < statement.end && IsWord(statement[table], u"FROM"))
        table = NextSignificant(statement, table + 1);
    return table < statement.end && IsNamePart(statement[table]) ? table : statement.end;
}

bool SameName(const Token& a, const Token& b)
{
    // Kinds must agree, so an unquoted x never matches a quoted "X".
    return a.kind == b.kind && a.text.compare(b.text, a.kind == TokenKind::Identifier ? Qt::CaseInsensitive
                                                                                    : Qt::CaseSensitive) == 0;
}

// The SET targets written alias.column, up to the WHERE of the statement.
QVector<int> QualifiedTargets(const TokenSpan& statement, int set, const Token& alias)
{
    QVector<int> targets;
    int depth = 0;
    bool itemStart = true;
    // In "SET x.a = 1, b = x.c" only the first x is collected: the second follows "=", where
    // itemStart is already false. Commas and WHERE inside parentheses belong to a subquery or call
    // and are passed over.
    for (int k = set + 1; k < statement.end; ++k) {
        const Token& token = statement[k];
        if (IsTrivia(token))
            continue;
        if (IsSymbol(token, u"(") || IsSymbol(token, u")")) {
            depth += IsSymbol(token, u"(") ? 1 : -1;
            itemStart = false;
            continue;
        }
        if (depth == 0 && (IsWord(token, u"WHERE") || IsWord(token, u"RETURNING")))
            break;
        if (depth == 0 && IsSymbol(token, u",")) {
            itemStart = true;
            continue;
        }
        if (itemStart && k + 2 < statement.end && SameName(token, alias) && IsSymbol(statement[k + 1], u".") &&
            IsNamePart(statement[k + 2]))
            targets.append(k);
        itemStart = false;
    }
    return targets;
}

} // namespace

TargetAlias TargetAlias::Of(const TokenSpan& statement, int first)
{
    TargetAlias found;
    bool update = false;
    const int table = ChangedTable(statement, first, &update);
    if (table >= statement.end)
        return found;
    int alias = NextSignificant(statement, DottedNameEnd(statement, table));
    const bool withAs = alias < statement.end && IsWord(statement[alias], u"AS");
    if (withAs)
        alias = NextSignificant(statement, alias + 1);
    // Without the keyword tests, "UPDATE t SET ..." would take SET for the alias.
    if (alias >= statement.end || !IsNamePart(statement[alias]) || IsWord(statement[alias], u"SET") ||
        IsWord(statement[alias], u"WHERE"))
        return found;
    // After AS the index stays -1, but qualified targets are still gathered below.
    if (!withAs)
        found.alias = alias;
    const int set = NextSignificant(statement, alias + 1);
    if (update && set < statement.end && IsWord(statement[set], u"SET"))
        found.qualifiedTargets = QualifiedTargets(statement, set, statement[alias]);
    return found;
}

} // namespace db::sql
