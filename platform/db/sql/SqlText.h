#pragma once

#include "db/DbExport.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Tokenizing statements written in the Oracle dialect, and the facts about a
// statement that the dataset layer needs (its parameters, whether it is only
// a comment). Literals and comments are always kept exactly as written.
namespace db::sql {

enum class TokenKind : unsigned char {
    Whitespace,
    LineComment,      // -- to the end of the line
    BlockComment,     // /* ... */
    Identifier,       // unquoted name or keyword
    QuotedIdentifier, // "Name", text includes the quotes
    String,           // 'text' or q'[text]', text includes the quotes ('' inside)
    Number,
    Parameter, // :name or :1; text includes the colon
    Symbol     // operators and punctuation; ":=" and "||" are one token
};

// Laid out with the text first so that a token takes 32 bytes: a long
// statement holds thousands, copied by every rewrite.
struct Token {
    QString text;
    int position; // offset in the source text
    TokenKind kind;
};

// Raises db::EDatabaseError for an unterminated literal, quoted identifier
// or block comment, naming what and where.
ORVEK_DB_EXPORT QVector<Token> Tokenize(const QString& text);

// Parameter names (without the colon) in order of first appearance, each
// once (compared without regard to case). ":=" is not a parameter.
ORVEK_DB_EXPORT QStringList ParameterNames(const QString& text);

// True when the text holds nothing but white space and comments.
ORVEK_DB_EXPORT bool IsOnlyComments(const QString& text);

// SQL literal and identifier quoting: the one place that does it.
// 'text' with inner single quotes doubled.
ORVEK_DB_EXPORT QString QuotedLiteral(const QString& value);
// "name" with inner double quotes doubled.
ORVEK_DB_EXPORT QString QuotedIdentifier(const QString& name);
// The text a String token stands for: its quotes taken off, doubled quotes
// made single, q'[...]' opened.
QString LiteralValue(const Token& token);
// True for a String token written as q'[...]'.
bool IsAlternativeQuoted(const Token& token);

// Oracle has no empty text: a value bound as '' is NULL, like a null variant.
ORVEK_DB_EXPORT bool IsOracleNull(const QVariant& value);

// True for an optional sign, digits, and an optional point followed by digits.
ORVEK_DB_EXPORT bool IsPlainNumber(const QString& text);

} // namespace db::sql

// A token's text is a shared or viewed string: tokens move by their bytes.
Q_DECLARE_TYPEINFO(db::sql::Token, Q_RELOCATABLE_TYPE);
