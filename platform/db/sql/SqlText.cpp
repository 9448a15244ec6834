#include "db/sql/SqlText.h"

#include "db/Exceptions.h"
#include "db/sql/TokenSpan.h"

#include <QSet>

#include <array>
#include <iterator>

namespace db::sql {

namespace {

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Statements are almost all ASCII: answer that from the character itself
// and ask Unicode's tables only beyond it.
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsSpace(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    return c.isSpace();
}

bool IsIdentifierStart(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return IsAsciiLetter(u) || u == u'_';
    return c.isLetter();
}

bool IsIdentifierPart(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return IsAsciiLetter(u) || (u >= u'0' && u <= u'9') || u == u'_' || u == u'$' || u == u'#';
    return c.isLetterOrNumber();
}

// The end of one token and what it is. An unterminated literal or comment runs
// to the end of the text and says so in `unterminated`.
struct Lexeme {
    TokenKind kind;
    int end;
    const char* unterminated = nullptr;
};

class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    Lexeme At(int start) const
    {
        const QChar c = text_[start];
        if (IsSpace(c))
            return {TokenKind::Whitespace, WhitespaceEnd(start)};
        if (Holds(start, u"--"))
            return {TokenKind::LineComment, LineEnd(start)};
        if (Holds(start, u"/*"))
            return BlockComment(start);
        if (c == QLatin1Char('\''))
            return Quoted(start, TokenKind::String, "string literal");
        if (c == QLatin1Char('"'))
            return Quoted(start, TokenKind::QuotedIdentifier, "quoted identifier");
        if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && CharAt(start + 1) == QLatin1Char('\''))
            return AlternativeQuoted(start);
        if (IsAsciiDigit(c) || (c == QLatin1Char('.') && IsAsciiDigit(CharAt(start + 1))))
            return {TokenKind::Number, NumberEnd(start)};
        if (c == QLatin1Char(':'))
            return Colon(start);
        if (IsIdentifierStart(c))
            return {TokenKind::Identifier, WhileEnd(start + 1, [](QChar c) { return IsIdentifierPart(c); })};
        return {TokenKind::Symbol, SymbolEnd(start)};
    }

private:
    QChar CharAt(int i) const { return i < text_.size() ? text_[i] : QChar(); }

    bool Holds(int i, QStringView pair) const { return CharAt(i) == pair[0] && CharAt(i + 1) == pair[1]; }

    // Predicates are passed as lambdas so that the test of each character
    // is inlined rather than called through a pointer.
    template <typename Predicate> int WhileEnd(int i, Predicate accepts) const
    {
        while (i < text_.size() && accepts(text_[i]))
            ++i;
        return i;
    }

    int WhitespaceEnd(int i) const
    {
        return WhileEnd(i, [](QChar c) { return IsSpace(c); });
    }

    // The line break itself belongs to the white space that follows.
    int LineEnd(int i) const
    {
        return WhileEnd(i, [](QChar c) { return c != QLatin1Char('\n') && c != QLatin1Char('\r'); });
    }

    Lexeme BlockComment(int start) const
    {
        const int close = text_.indexOf(QLatin1String("*/"), start + 2);
        if (close < 0)
            return {TokenKind::BlockComment, int(text_.size()), "block comment"};
        return {TokenKind::BlockComment, close + 2};
    }

    // A doubled quote inside stands for one quote and does not close the text.
    Lexeme Quoted(int start, TokenKind kind, const char* what) const
    {
        const QChar quote = text_[start];
        int i = start + 1;
        while (i < text_.size()) {
            if (text_[i] != quote) {
                ++i;
                continue;
            }
            if (CharAt(i + 1) != quote)
                return {kind, i + 1};
            i += 2;
        }
        return {kind, int(text_.size()), what};
    }

    // Oracle's q'[...]': the character after the quote opens the text and its
    // partner ("]" for "[", the same character otherwise) followed by a quote
    // closes it; quotes inside need no doubling.
    Lexeme AlternativeQuoted(int start) const
    {
        const int open = start + 2;
        if (open >= text_.size())
            return {TokenKind::String, int(text_.size()), "string literal"};
        const QChar close = ClosingDelimiter(text_[open]);
        for (int i = open + 1; i + 1 < text_.size(); ++i) {
            if (text_[i] == close && text_[i + 1] == QLatin1Char('\''))
                return {TokenKind::String, i + 2};
        }
        return {TokenKind::String, int(text_.size()), "string literal"};
    }

    static QChar ClosingDelimiter(QChar open)
    {
        switch (open.unicode()) {
        case '[': return QLatin1Char(']');
        case '{': return QLatin1Char('}');
        case '(': return QLatin1Char(')');
        case '<': return QLatin1Char('>');
        default: return open;
        }
    }

    int NumberEnd(int i) const
    {
        i = WhileEnd(i, [](QChar c) { return IsAsciiDigit(c); });
        if (CharAt(i) == QLatin1Char('.'))
            i = WhileEnd(i + 1, [](QChar c) { return IsAsciiDigit(c); });
        if (CharAt(i) == QLatin1Char('e') || CharAt(i) == QLatin1Char('E')) {
            int digits = i + 1;
            if (CharAt(digits) == QLatin1Char('+') || CharAt(digits) == QLatin1Char('-'))
                ++digits;
            if (IsAsciiDigit(CharAt(digits)))
                i = WhileEnd(digits, [](QChar c) { return IsAsciiDigit(c); });
        }
        return i;
    }

    Lexeme Colon(int start) const
    {
        if (CharAt(start + 1) == QLatin1Char('='))
            return {TokenKind::Symbol, start + 2};
        const int nameEnd = WhileEnd(start + 1, [](QChar c) { return IsIdentifierPart(c); });
        if (nameEnd > start + 1)
            return {TokenKind::Parameter, nameEnd};
        return {TokenKind::Symbol, start + 1};
    }

    int SymbolEnd(int start) const
    {
        const char16_t first = text_[start].unicode();
        const char16_t second = CharAt(start + 1).unicode();
        const bool pair = (first == u'|' && second == u'|') || (first == u'<' && second == u'>') ||
                          (first == u'!' && second == u'=') || (first == u'>' && second == u'=') ||
                          (first == u'<' && second == u'=');
        if (pair)
            return start + 2;
        // Keep a character outside the basic plane whole.
        if (text_[start].isHighSurrogate() && CharAt(start + 1).isLowSurrogate())
            return start + 2;
        return start + 1;
    }

    const QString& text_;
};

// Whether a token's text is a copy of its own or a view of the statement's
// text, which must then outlive the tokens.
enum class TokenTexts { Copied, Viewed };

// Most tokens are one ASCII character (a space, a comma, a parenthesis) or
// a two-character operator. Those share static text instead of each taking
// an allocation of its own: a long statement holds thousands of them, and
// copying shared static text costs nothing.
QString TokenText(const QString& text, int position, int length, TokenTexts texts)
{
    static const std::array<char16_t, 128> ascii = [] {
        std::array<char16_t, 128> characters{};
        for (int c = 0; c < 128; ++c)
            characters[c] = char16_t(c);
        return characters;
    }();
    static const char16_t pairs[] = u"||<>!=>=<=:=";
    const QChar first = text[position];
    if (length == 1 && first.unicode() < 128)
        return QString::fromRawData(reinterpret_cast<const QChar*>(&ascii[first.unicode()]), 1);
    if (length == 2) {
        const QStringView pair = QStringView(text).mid(position, 2);
        for (int i = 0; i + 1 < int(std::size(pairs)); i += 2) {
            if (pair == QStringView(pairs + i, 2))
                return QString::fromRawData(reinterpret_cast<const QChar*>(pairs + i), 2);
        }
    }
    if (texts == TokenTexts::Viewed)
        return QString::fromRawData(text.constData() + position, length);
    return text.mid(position, length);
}

struct ScanResult {
    QVector<Token> tokens;
    const char* unterminated = nullptr; // what was left open, if anything
    int unterminatedAt = -1;
};

ScanResult Scan(const QString& text, TokenTexts texts)
{
    ScanResult result;
    // Tokens average some three characters: reserving spares the regrowing.
    result.tokens.reserve(text.size() / 3 + 16);
    const Scanner scanner(text);
    int position = 0;
    while (position < text.size()) {
        const Lexeme lexeme = scanner.At(position);
        result.tokens.append(Token{TokenText(text, position, lexeme.end - position, texts), position, lexeme.kind});
        if (lexeme.unterminated) {
            result.unterminated = lexeme.unterminated;
            result.unterminatedAt = position;
        }
        position = lexeme.end;
    }
    return result;
}

QString Quoted(const QString& text, QChar quote)
{
    QString doubled = text;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

QVector<Token> TokenizeFrom(const QString& text, TokenTexts texts)
{
    ScanResult result = Scan(text, texts);
    if (result.unterminated) {
        throw EDatabaseError(QStringLiteral("Unterminated %1 at position %2")
                                 .arg(QLatin1String(result.unterminated))
                                 .arg(result.unterminatedAt));
    }
    return std::move(result.tokens);
}

} // namespace

QVector<Token> Tokenize(const QString& text) { return TokenizeFrom(text, TokenTexts::Copied); }

QVector<Token> TokenizeViewing(const QString& text) { return TokenizeFrom(text, TokenTexts::Viewed); }

// Lenient on purpose: a statement is often assembled line by line, and its
// parameters are read at every step; an unfinished literal must not fail that.
QStringList ParameterNames(const QString& text)
{
    QStringList names;
    QSet<QString> seen;
    for (const Token& token : Scan(text, TokenTexts::Viewed).tokens) {
        if (token.kind != TokenKind::Parameter)
            continue;
        const QString name = token.text.mid(1);
        if (!seen.contains(name.toUpper())) {
            seen.insert(name.toUpper());
            names.append(name);
        }
    }
    return names;
}

// An unterminated comment is not "only comments": the statement must reach the
// engine, which reports it.
bool IsOnlyComments(const QString& text)
{
    const ScanResult result = Scan(text, TokenTexts::Viewed);
    if (result.unterminated)
        return false;
    for (const Token& token : result.tokens) {
        if (!IsTrivia(token))
            return false;
    }
    return true;
}

QString QuotedLiteral(const QString& value) { return Quoted(value, QLatin1Char('\'')); }

bool IsAlternativeQuoted(const Token& token)
{
    return token.kind == TokenKind::String && !token.text.startsWith(QLatin1Char('\''));
}

QString LiteralValue(const Token& token)
{
    if (IsAlternativeQuoted(token))
        return token.text.mid(3, token.text.size() - 5);
    QString inner = token.text.mid(1, token.text.size() - 2);
    inner.replace(QLatin1String("''"), QLatin1String("'"));
    return inner;
}

bool IsOracleNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

QString QuotedIdentifier(const QString& name) { return Quoted(name, QLatin1Char('"')); }

bool IsPlainNumber(const QString& text)
{
    int i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const auto digitsFrom = [&text](int from) {
        int end = from;
        while (end < text.size() && IsAsciiDigit(text[end]))
            ++end;
        return end;
    };
    const int integerEnd = digitsFrom(i);
    if (integerEnd == i)
        return false;
    if (integerEnd == text.size())
        return true;
    if (text[integerEnd] != QLatin1Char('.'))
        return false;
    const int fractionEnd = digitsFrom(integerEnd + 1);
    return fractionEnd > integerEnd + 1 && fractionEnd == text.size();
}

} // namespace db::sql
