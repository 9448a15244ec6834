#include "db/sql/SelectLevel.h"

#include <QSet>

namespace db::sql {

namespace {

bool EndsWhere(const Token& token)
{
    static const WordSet words = {
        QStringLiteral("GROUP"), QStringLiteral("HAVING"),    QStringLiteral("ORDER"),  QStringLiteral("UNION"),
        QStringLiteral("MINUS"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("CONNECT"),
        QStringLiteral("START"), QStringLiteral("FOR"),       QStringLiteral("FETCH"),  QStringLiteral("OFFSET"),
        QStringLiteral("LIMIT"), QStringLiteral("WINDOW"),
    };
    return words.Holds(token);
}

bool IsAggregateName(const Token& token)
{
    static const WordSet names = {
        QStringLiteral("COUNT"),    QStringLiteral("SUM"),          QStringLiteral("AVG"),    QStringLiteral("MIN"),
        QStringLiteral("MAX"),      QStringLiteral("LISTAGG"),      QStringLiteral("MEDIAN"), QStringLiteral("STDDEV"),
        QStringLiteral("VARIANCE"), QStringLiteral("GROUP_CONCAT"),
    };
    return names.Holds(token);
}

} // namespace

SelectLevel LevelAt(const TokenSpan& span, int select)
{
    SelectLevel level;
    level.select = select;
    const int first = NextSignificant(span, select + 1);
    level.reordersRows = first < span.end && (IsWord(span[first], u"DISTINCT") || IsWord(span[first], u"UNIQUE"));
    int depth = 0;
    int i = select + 1;
    // Most tokens are names and symbols inside the level's parentheses:
    // only a parenthesis or a semicolon is looked at closely there.
    const Token* tokens = span.tokens->constData();
    for (; i < span.end; ++i) {
        const Token& token = tokens[i];
        if (token.kind == TokenKind::Symbol) {
            if (token.text.size() != 1)
                continue;
            const char16_t symbol = token.text[0].unicode();
            if (symbol == u'(') {
                ++depth;
            } else if (symbol == u')') {
                if (--depth < 0)
                    break;
            } else if (symbol == u';' && depth == 0) {
                break;
            }
        } else if (depth == 0 && token.kind == TokenKind::Identifier) {
            if (level.from < 0 && level.where < 0 && IsWord(token, u"FROM")) {
                level.from = i;
            } else if (level.where < 0 && level.from >= 0 && IsWord(token, u"WHERE")) {
                level.where = i;
            } else if (EndsWhere(token)) {
                if (level.where >= 0 && level.whereEnd < 0)
                    level.whereEnd = i;
                level.reordersRows = true;
            }
        }
    }
    level.end = i;
    if (level.where >= 0 && level.whereEnd < 0)
        level.whereEnd = i;
    return level;
}

QVector<TokenSpan> Conjuncts(const TokenSpan& span, int begin, int end)
{
    QVector<TokenSpan> conjuncts;
    int depth = 0;
    bool betweenOpen = false;
    int conjunctBegin = begin;
    for (int i = begin; i < end; ++i) {
        const Token& token = span[i];
        if (IsSymbol(token, u"(") || IsWord(token, u"CASE")) {
            ++depth;
        } else if (IsSymbol(token, u")") || IsWord(token, u"END")) {
            --depth;
        } else if (depth == 0 && IsWord(token, u"OR")) {
            return {};
        } else if (depth == 0 && IsWord(token, u"BETWEEN")) {
            betweenOpen = true;
        } else if (depth == 0 && IsWord(token, u"AND")) {
            if (betweenOpen) {
                betweenOpen = false;
                continue;
            }
            conjuncts.append(span.Sub(conjunctBegin, i));
            conjunctBegin = i + 1;
        }
    }
    conjuncts.append(span.Sub(conjunctBegin, end));
    return conjuncts;
}

bool HasAggregate(const TokenSpan& span, const SelectLevel& level)
{
    const int listEnd = level.from >= 0 ? level.from : level.end;
    for (int i = level.select + 1; i < listEnd; ++i) {
        if (IsAggregateName(span[i]) && IsFollowedByParenthesis(span, i + 1))
            return true;
    }
    return false;
}

} // namespace db::sql
