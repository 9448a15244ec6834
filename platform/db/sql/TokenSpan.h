#pragma once

#include "db/sql/SqlText.h"

#include <QStringView>
#include <QVector>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

// A statement's share of a token list, and the small questions the translation
// asks about tokens. Internal to the translation.
namespace db::sql {

// Tokens whose texts view `text` instead of copying it: for a translation,
// which holds the statement's text until it is done with the tokens.
QVector<Token> TokenizeViewing(const QString& text);

struct TokenSpan {
    const QVector<Token>* tokens = nullptr;
    int begin = 0; // first token
    int end = 0;   // one past the last token

    const Token& operator[](int index) const { return (*tokens)[index]; }
    bool IsEmpty() const { return begin >= end; }
    TokenSpan Sub(int from, int to) const { return TokenSpan{tokens, from, to}; }
};

TokenSpan WholeSpan(const QVector<Token>& tokens);

} // namespace db::sql

Q_DECLARE_TYPEINFO(db::sql::TokenSpan, Q_PRIMITIVE_TYPE);

namespace db::sql {

// These are asked of every token, many times over, by each rewrite: they
// compare lengths first and letters without building upper-case copies.

// Whether `text` equals the upper-case ASCII `upperWord` without regard to
// the case of its ASCII letters (keywords are ASCII; no other letter folds
// onto one of theirs).
inline bool EqualsUpperAscii(QStringView text, QStringView upperWord)
{
    if (text.size() != upperWord.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        if (c != upperWord[i].unicode())
            return false;
    }
    return true;
}

// White space and comments: they separate, they never mean anything.
inline bool IsTrivia(const Token& token)
{
    return token.kind == TokenKind::Whitespace || token.kind == TokenKind::LineComment ||
           token.kind == TokenKind::BlockComment;
}

// An unquoted name equal to `word` (written in upper case) without regard to case.
inline bool IsWord(const Token& token, QStringView word)
{
    return token.kind == TokenKind::Identifier && EqualsUpperAscii(token.text, word);
}

inline bool IsSymbol(const Token& token, QStringView symbol)
{
    if (token.kind != TokenKind::Symbol || token.text.size() != symbol.size())
        return false;
    for (qsizetype i = 0; i < symbol.size(); ++i) {
        if (token.text[i] != symbol[i])
            return false;
    }
    return true;
}

// The same for a word or symbol written as a literal, whose length is known
// without counting.
template <std::size_t N> inline bool IsWord(const Token& token, const char16_t (&word)[N])
{
    return IsWord(token, QStringView(word, qsizetype(N - 1)));
}

template <std::size_t N> inline bool IsSymbol(const Token& token, const char16_t (&symbol)[N])
{
    return IsSymbol(token, QStringView(symbol, qsizetype(N - 1)));
}

bool IsNamePart(const Token& token); // identifier or quoted identifier

// A fixed list of upper-case keywords, asked whether an unquoted name is one
// of them without regard to case. The words are kept by length, so a name is
// compared only with the few words as long as it is.
class WordSet {
public:
    WordSet(std::initializer_list<QString> words)
    {
        for (const QString& word : words) {
            const qsizetype length = std::min<qsizetype>(word.size(), Longest);
            byLength_[length].append(word);
            initials_[length] |= InitialBit(word[0].unicode());
        }
    }

    bool Holds(const Token& token) const
    {
        if (token.kind != TokenKind::Identifier || token.text.isEmpty())
            return false;
        const qsizetype length = std::min<qsizetype>(token.text.size(), Longest);
        // Most names asked about are no keyword: their first letter, or
        // their length, tells that without comparing them with any word.
        if (!(initials_[length] & InitialBit(token.text[0].unicode())))
            return false;
        for (const QString& word : byLength_[length]) {
            if (EqualsUpperAscii(token.text, word))
                return true;
        }
        return false;
    }

private:
    static constexpr qsizetype Longest = 15; // longer words share the last list

    // One bit for each ASCII letter without regard to case, one for the rest.
    static quint32 InitialBit(char16_t c)
    {
        if (c >= u'a' && c <= u'z')
            return 1u << (c - u'a');
        if (c >= u'A' && c <= u'Z')
            return 1u << (c - u'A');
        return 1u << 31;
    }

    std::array<QVector<QString>, Longest + 1> byLength_;
    std::array<quint32, Longest + 1> initials_{};
};

// Index of the first token at or after `from` that is not trivia; span.end if none.
int NextSignificant(const TokenSpan& span, int from);
// Index of the last token in [begin, end) that is not trivia; -1 if none.
int LastSignificant(const TokenSpan& span, int begin, int end);
bool HoldsOnlyTrivia(const TokenSpan& span);
// The span without the white space at either end (comments stay).
TokenSpan WithoutOuterWhitespace(const TokenSpan& span);
// The pieces between ";" symbols; the separators belong to no piece.
QVector<TokenSpan> SplitAtSemicolons(const TokenSpan& span);
// The pieces between the commas outside parentheses (a select list's items,
// a call's arguments, ORDER BY terms).
QVector<TokenSpan> SplitAtCommas(const TokenSpan& span);
// The index of the alias that ends a select-list item ("expr alias" or
// "expr AS alias"); -1 when the item has none (a column "a.b", CASE's END).
int ItemAlias(const TokenSpan& item);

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
