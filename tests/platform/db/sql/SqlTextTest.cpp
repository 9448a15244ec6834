/*
 * Checks the SQL text helpers on literal strings, without opening a database. Tokenize is tested
 * first, through three small helpers that glue its tokens back together, list their kinds, or turn
 * its exception into a string. The later tests cover functions that answer questions about a
 * statement (its parameter names, whether it is only comments, whether it is a single DML
 * statement) and those that quote text or recognise a number. The tests share no state, so they
 * can run in any order.
 */
#include "QtPrinting.h"

#include "db/Exceptions.h"
#include "db/sql/SingleDml.h"
#include "db/sql/SqlText.h"

#include <gtest/gtest.h>

using namespace db::sql;

namespace {

// Whitespace and comment tokens are glued in too, so the result equals the source only if the
// tokenizer dropped or altered no character.
QString Joined(const QVector<Token>& tokens)
{
    QString text;
    for (const Token& token : tokens)
        text += token.text;
    return text;
}

// Whitespace is left out so that expected lists stay readable; comments stay in, since they are
// tokens with kinds of their own.
QVector<TokenKind> KindsOf(const QVector<Token>& tokens)
{
    QVector<TokenKind> kinds;
    for (const Token& token : tokens) {
        if (token.kind != TokenKind::Whitespace)
            kinds.append(token.kind);
    }
    return kinds;
}

// An empty result means that Tokenize did not throw, which lets a test compare with QString() to
// expect success.
QString ErrorOf(const QString& text)
{
    try {
        Tokenize(text);
    } catch (const db::EDatabaseError& error) {
        return error.Message();
    }
    return QString();
}

} // namespace

TEST(Tokenize, GivesEachKindItsTokenAndTheTextBack)
{
    const QString text =
        QStringLiteral("select a.\"Quoted \"\"x\"\"\", 'it''s :no', 1.5, .5, 1e3, :empresa, :1, :OLD_ID$#\n"
                       "  -- line :no;\n"
                       "/* block\n:no */ x := y || z <> w != v >= u <= t;");
    const QVector<Token> tokens = Tokenize(text);
    EXPECT_EQ(Joined(tokens), text);
    using K = TokenKind;
    // The three Parameter entries are :empresa, :1 and :OLD_ID$#. Each :no sits inside a string or
    // a comment and so adds none.
    const QVector<TokenKind> expected = {
        K::Identifier,  K::Identifier,   K::Symbol,     K::QuotedIdentifier, K::Symbol,     K::String,
        K::Symbol,      K::Number,       K::Symbol,     K::Number,           K::Symbol,     K::Number,
        K::Symbol,      K::Parameter,    K::Symbol,     K::Parameter,        K::Symbol,     K::Parameter,
        K::LineComment, K::BlockComment, K::Identifier, K::Symbol,           K::Identifier, K::Symbol,
        K::Identifier,  K::Symbol,       K::Identifier, K::Symbol,           K::Identifier, K::Symbol,
        K::Identifier,  K::Symbol,       K::Identifier, K::Symbol,
    };
    EXPECT_EQ(KindsOf(tokens), expected);

    QStringList symbols;
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::Symbol)
            symbols.append(token.text);
    }
    // Taking the last seven skips the dot and commas of the select list. A two-character operator
    // must come out as one symbol: ":=" split in two would shift the list.
    EXPECT_EQ(symbols.mid(symbols.size() - 7), QStringList({":=", "||", "<>", "!=", ">=", "<=", ";"}));
    EXPECT_EQ(tokens[4].text, QStringLiteral("\"Quoted \"\"x\"\"\""));
    // Positions count from 0: "select " fills 0 to 6, a is at 7, the dot at 8, and the opening
    // quote at 9.
    EXPECT_EQ(tokens[4].position, 9);
}

TEST(Tokenize, NamesWhatIsLeftOpenAndWhere)
{
    // The position reported is that of the opening mark, not the end of the text where the search
    // gave up.
    EXPECT_EQ(ErrorOf(QStringLiteral("select 'abc from dual")),
              QStringLiteral("Unterminated string literal at position 7"));
    // The doubled quote is an escaped one, so it neither closes the literal nor moves the reported
    // start.
    EXPECT_EQ(ErrorOf(QStringLiteral("select 'it''s")), QStringLiteral("Unterminated string literal at position 7"));
    EXPECT_EQ(ErrorOf(QStringLiteral("select \"Data from dual")),
              QStringLiteral("Unterminated quoted identifier at position 7"));
    EXPECT_EQ(ErrorOf(QStringLiteral("select 1 /* note")), QStringLiteral("Unterminated block comment at position 9"));
    // Quotes inside a comment open nothing.
    EXPECT_EQ(ErrorOf(QStringLiteral("select 1 -- it's\nfrom dual")), QString());
}

TEST(ParameterNames, FirstSpellingOnceInOrderAndNothingFromLiteralsOrComments)
{
    // :VALOR repeats :Valor, as names are compared without regard to case, and the first spelling
    // is kept. Neither := nor the colon in '12:30' begins a name.
    EXPECT_EQ(
        ParameterNames(QStringLiteral("update t set a = :Valor, b = :OLD_ID, c = ':no', d = \":no\" /* :no */ -- :no\n"
                                      " where x := :VALOR and y = :1 and z = '12:30'")),
        QStringList({"Valor", "OLD_ID", "1"}));
    // A statement still being written must not fail here.
    EXPECT_EQ(ParameterNames(QStringLiteral("select :a from t where b = 'open :b")), QStringList({"a"}));
}

TEST(IsOnlyComments, TrueOnlyForWhiteSpaceAndFinishedComments)
{
    EXPECT_TRUE(IsOnlyComments(QStringLiteral("/* inserido para permitir alterar */")));
    EXPECT_TRUE(IsOnlyComments(QStringLiteral("  -- a\n /* b */\n")));
    // Empty text counts as only comments.
    EXPECT_TRUE(IsOnlyComments(QString()));
    EXPECT_FALSE(IsOnlyComments(QStringLiteral("/* a */ delete t")));
    // An unclosed comment gives false here, not an exception.
    EXPECT_FALSE(IsOnlyComments(QStringLiteral("/* never closed")));
}

// An update statement that is one DML statement must touch exactly one row;
// anything else (a block, several statements, a query) is run as it is.
TEST(IsSingleDml, OneInsertUpdateOrDeleteWithOnlyCommentsAndAFinalSemicolonAround)
{
    for (const char* one : {"DELETE T WHERE ID = :ID", "insert into t values (1)", "/* x */ Update t set a = 1;",
                            "-- first\nDELETE FROM T;\n-- after\n"})
        EXPECT_TRUE(IsSingleDml(QString::fromLatin1(one))) << one;
    // A quoted "DELETE" is an identifier and 'DELETE' a string, so neither counts as the keyword.
    for (const char* other :
         {"", "/* only a comment */", "SELECT 1 FROM DUAL", "DELETE T; DELETE U", "BEGIN DELETE T; END;",
          "\"DELETE\" T", "'DELETE'", "UPDATE T SET A = 1; SELECT 1 FROM DUAL"})
        EXPECT_FALSE(IsSingleDml(QString::fromLatin1(other))) << other;
}

TEST(Quoting, DoublesTheInnerQuote)
{
    EXPECT_EQ(QuotedLiteral(QStringLiteral("d'Ávila")), QStringLiteral("'d''Ávila'"));
    // A null QString becomes an empty SQL literal, not the word NULL.
    EXPECT_EQ(QuotedLiteral(QString()), QStringLiteral("''"));
    EXPECT_EQ(QuotedIdentifier(QStringLiteral("A \"B\"")), QStringLiteral("\"A \"\"B\"\"\""));
}

TEST(IsPlainNumber, SignDigitsAndAnOptionalFraction)
{
    for (const char* number : {"0", "12", "-3", "+4.25", "007.0"})
        EXPECT_TRUE(IsPlainNumber(QString::fromLatin1(number))) << number;
    // Stricter than the tokenizer, which takes .5 and 1e3 as numbers: here a point needs digits on
    // both sides, and exponents and surrounding spaces are refused.
    for (const char* other : {"", "-", "1.", ".5", "1e3", "1,5", " 1", "1 ", "1.2.3", "0x1", "1; drop"})
        EXPECT_FALSE(IsPlainNumber(QString::fromLatin1(other))) << other;
}
