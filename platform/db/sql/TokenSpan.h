#pragma once

#include "db/sql/SqlText.h"

#include <QStringView>
#include <QVector>

// A statement's share of a token list, and the small questions the translation
// asks about tokens. Internal to the translation.
namespace db::sql {

struct TokenSpan {
    const QVector<Token>* tokens = nullptr;
    int begin = 0; // first token
    int end = 0;   // one past the last token

    const Token& operator[](int index) const { return (*tokens)[index]; }
    bool IsEmpty() const { return begin >= end; }
    TokenSpan Sub(int from, int to) const { return TokenSpan{tokens, from, to}; }
};

TokenSpan WholeSpan(const QVector<Token>& tokens);

// White space and comments: they separate, they never mean anything.
bool IsTrivia(const Token& token);
// An unquoted name equal to `word` without regard to case.
bool IsWord(const Token& token, QStringView word);
bool IsSymbol(const Token& token, QStringView symbol);
bool IsNamePart(const Token& token); // identifier or quoted identifier

// Index of the first token at or after `from` that is not trivia; span.end if none.
int NextSignificant(const TokenSpan& span, int from);
bool HoldsOnlyTrivia(const TokenSpan& span);
// The span without the white space at either end (comments stay).
TokenSpan WithoutOuterWhitespace(const TokenSpan& span);
// The pieces between ";" symbols; the separators belong to no piece.
QVector<TokenSpan> SplitAtSemicolons(const TokenSpan& span);

// Index one past the dotted name that starts at `from` (a name part followed
// by "." and name parts, with nothing between them; a final ".*" included).
int DottedNameEnd(const TokenSpan& span, int from);
// Whether the next significant token after `from` opens a parenthesis.
bool IsFollowedByParenthesis(const TokenSpan& span, int from);
// Index of the ")" that closes the "(" at `open`; span.end if it is never closed.
int ClosingParenthesis(const TokenSpan& span, int open);

// The text of the span, exactly as written.
QString TextOf(const TokenSpan& span);

} // namespace db::sql
