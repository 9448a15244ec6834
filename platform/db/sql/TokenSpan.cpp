#include "db/sql/TokenSpan.h"

namespace db::sql {

TokenSpan WholeSpan(const QVector<Token>& tokens) { return TokenSpan{&tokens, 0, int(tokens.size())}; }

bool IsNamePart(const Token& token)
{
    return token.kind == TokenKind::Identifier || token.kind == TokenKind::QuotedIdentifier;
}

int NextSignificant(const TokenSpan& span, int from)
{
    int i = from;
    while (i < span.end && IsTrivia(span[i]))
        ++i;
    return i;
}

int LastSignificant(const TokenSpan& span, int begin, int end)
{
    for (int i = end - 1; i >= begin; --i) {
        if (!IsTrivia(span[i]))
            return i;
    }
    return -1;
}

bool HoldsOnlyTrivia(const TokenSpan& span) { return NextSignificant(span, span.begin) >= span.end; }

TokenSpan WithoutOuterWhitespace(const TokenSpan& span)
{
    TokenSpan trimmed = span;
    while (!trimmed.IsEmpty() && trimmed[trimmed.begin].kind == TokenKind::Whitespace)
        ++trimmed.begin;
    while (!trimmed.IsEmpty() && trimmed[trimmed.end - 1].kind == TokenKind::Whitespace)
        --trimmed.end;
    return trimmed;
}

QVector<TokenSpan> SplitAtSemicolons(const TokenSpan& span)
{
    QVector<TokenSpan> pieces;
    int pieceBegin = span.begin;
    for (int i = span.begin; i < span.end; ++i) {
        if (IsSymbol(span[i], u";")) {
            pieces.append(span.Sub(pieceBegin, i));
            pieceBegin = i + 1;
        }
    }
    pieces.append(span.Sub(pieceBegin, span.end));
    return pieces;
}

QVector<TokenSpan> SplitAtCommas(const TokenSpan& span)
{
    QVector<TokenSpan> pieces;
    int depth = 0;
    int start = span.begin;
    for (int i = span.begin; i < span.end; ++i) {
        const Token& t = span[i];
        if (IsSymbol(t, u"("))
            ++depth;
        else if (IsSymbol(t, u")"))
            --depth;
        else if (depth == 0 && IsSymbol(t, u",")) {
            pieces.push_back(span.Sub(start, i));
            start = i + 1;
        }
    }
    pieces.push_back(span.Sub(start, span.end));
    return pieces;
}

int ItemAlias(const TokenSpan& item)
{
    const int last = LastSignificant(item, item.begin, item.end);
    if (last < 0 || !IsNamePart(item[last]) || IsWord(item[last], u"END"))
        return -1;
    const int before = LastSignificant(item, item.begin, last);
    if (before < 0)
        return -1;
    const Token& t = item[before];
    // What ends an expression: a name (not the "." of a.b), a ")" or a
    // literal.
    const bool endsExpression = IsNamePart(t) || IsSymbol(t, u")") || t.kind == TokenKind::Number ||
                                t.kind == TokenKind::String || t.kind == TokenKind::Parameter;
    return IsWord(t, u"AS") || endsExpression ? last : -1;
}

int DottedNameEnd(const TokenSpan& span, int from)
{
    int i = from + 1;
    while (i + 1 < span.end && IsSymbol(span[i], u".")) {
        const Token& next = span[i + 1];
        if (IsSymbol(next, u"*"))
            return i + 2;
        if (!IsNamePart(next))
            break;
        i += 2;
    }
    return i;
}

bool IsFollowedByParenthesis(const TokenSpan& span, int from)
{
    const int next = NextSignificant(span, from);
    return next < span.end && IsSymbol(span[next], u"(");
}

int ClosingParenthesis(const TokenSpan& span, int open)
{
    int depth = 0;
    for (int i = open; i < span.end; ++i) {
        if (IsSymbol(span[i], u"("))
            ++depth;
        else if (IsSymbol(span[i], u")") && --depth == 0)
            return i;
    }
    return span.end;
}

QString TextOf(const TokenSpan& span)
{
    QString text;
    for (int i = span.begin; i < span.end; ++i)
        text += span[i].text;
    return text;
}

} // namespace db::sql
