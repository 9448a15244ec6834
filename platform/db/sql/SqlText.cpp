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
constexpr bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The end of one token and what it is. An unterminated literal or comment runs
// to the end of the text and says so in `unterminated`.
struct Lexeme {
    TokenKind kind;
    int end;
    const char* unterminated = nullptr;
};

// Reads the statement's characters straight from its buffer: a long
// statement has thousands of tokens, and most are told apart by their first
// ASCII character alone.
class Scanner {
public:
    explicit Scanner(const QString& text)
        : text_(reinterpret_cast<const char16_t*>(text.constData())), size_(int(text.size()))
    {
    }

    Lexeme At(int start) const
    {
        const char16_t c = text_[start];
        if (c >= 128)
            return NonAsciiAt(start);
        // Names and single spaces first: they are most of a statement, and
        // testing for them before the rest predicts better than one jump
        // through a table of every character.
        if (IsAsciiLetter(c) && !((c == u'q' || c == u'Q') && CharAt(start + 1) == u'\''))
            return {TokenKind::Identifier, IdentifierEnd(start + 1)};
        if (c == u' ' || (c >= u'\t' && c <= u'\r'))
            return {TokenKind::Whitespace, WhitespaceEnd(start + 1)};
        switch (c) {
        case u'-':
            if (CharAt(start + 1) == u'-')
                return {TokenKind::LineComment, LineEnd(start + 2)};
            break;
        case u'/':
            if (CharAt(start + 1) == u'*')
                return BlockComment(start);
            break;
        case u'\'': return Quoted(start, TokenKind::String, "string literal");
        case u'"': return Quoted(start, TokenKind::QuotedIdentifier, "quoted identifier");
        case u'q':
        case u'Q': return AlternativeQuoted(start);
        case u'.':
            if (IsAsciiDigit(CharAt(start + 1)))
                return {TokenKind::Number, NumberEnd(start)};
            break;
        case u':': return Colon(start);
        case u'_': return {TokenKind::Identifier, IdentifierEnd(start + 1)};
        default: break;
        }
        if (IsAsciiDigit(c))
            return {TokenKind::Number, NumberEnd(start)};
        return {TokenKind::Symbol, SymbolEnd(start)};
    }

private:
    static bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

    Lexeme NonAsciiAt(int start) const
    {
        const QChar c(text_[start]);
        if (c.isSpace())
            return {TokenKind::Whitespace, WhitespaceEnd(start + 1)};
        if (c.isLetter())
            return {TokenKind::Identifier, IdentifierEnd(start + 1)};
        return {TokenKind::Symbol, SymbolEnd(start)};
    }

    char16_t CharAt(int i) const { return i < size_ ? text_[i] : u'\0'; }

    // Which ASCII characters continue a name, looked up rather than
    // compared: names make up most of a statement's characters.
    static bool IsAsciiIdentifierPart(char16_t c)
    {
        static constexpr std::array<bool, 128> parts = [] {
            std::array<bool, 128> table{};
            for (int k = 0; k < 128; ++k)
                table[k] = IsAsciiLetter(char16_t(k)) || (k >= '0' && k <= '9') || k == '_' || k == '$' || k == '#';
            return table;
        }();
        return parts[c];
    }

    int IdentifierEnd(int i) const
    {
        while (i < size_) {
            const char16_t c = text_[i];
            if (c < 128 ? !IsAsciiIdentifierPart(c) : !QChar(c).isLetterOrNumber())
                break;
            ++i;
        }
        return i;
    }

    int WhitespaceEnd(int i) const
    {
        while (i < size_) {
            const char16_t c = text_[i];
            if (c < 128 ? !(c == u' ' || (c >= u'\t' && c <= u'\r')) : !QChar(c).isSpace())
                break;
            ++i;
        }
        return i;
    }

    int DigitsEnd(int i) const
    {
        while (i < size_ && IsAsciiDigit(text_[i]))
            ++i;
        return i;
    }

    // The line break itself belongs to the white space that follows.
    int LineEnd(int i) const
    {
        while (i < size_ && text_[i] != u'\n' && text_[i] != u'\r')
            ++i;
        return i;
    }

    Lexeme BlockComment(int start) const
    {
        for (int i = start + 2; i + 1 < size_; ++i) {
            if (text_[i] == u'*' && text_[i + 1] == u'/')
                return {TokenKind::BlockComment, i + 2};
        }
        return {TokenKind::BlockComment, size_, "block comment"};
    }

    // A doubled quote inside stands for one quote and does not close the text.
    Lexeme Quoted(int start, TokenKind kind, const char* what) const
    {
        const char16_t quote = text_[start];
        int i = start + 1;
        while (i < size_) {
            if (text_[i] != quote) {
                ++i;
                continue;
            }
            if (CharAt(i + 1) != quote)
                return {kind, i + 1};
            i += 2;
        }
        return {kind, size_, what};
    }

    // Oracle's q'[...]': the character after the quote opens the text and its
    // partner ("]" for "[", the same character otherwise) followed by a quote
    // closes it; quotes inside need no doubling.
    Lexeme AlternativeQuoted(int start) const
    {
        const int open = start + 2;
        if (open >= size_)
            return {TokenKind::String, size_, "string literal"};
        const char16_t close = ClosingDelimiter(text_[open]);
        for (int i = open + 1; i + 1 < size_; ++i) {
            if (text_[i] == close && text_[i + 1] == u'\'')
                return {TokenKind::String, i + 2};
        }
        return {TokenKind::String, size_, "string literal"};
    }

    static char16_t ClosingDelimiter(char16_t open)
    {
        switch (open) {
        case u'[': return u']';
        case u'{': return u'}';
        case u'(': return u')';
        case u'<': return u'>';
        default: return open;
        }
    }

    int NumberEnd(int i) const
    {
        i = DigitsEnd(i);
        if (CharAt(i) == u'.')
            i = DigitsEnd(i + 1);
        if (CharAt(i) == u'e' || CharAt(i) == u'E') {
            int digits = i + 1;
            if (CharAt(digits) == u'+' || CharAt(digits) == u'-')
                ++digits;
            if (IsAsciiDigit(CharAt(digits)))
                i = DigitsEnd(digits);
        }
        return i;
    }

    Lexeme Colon(int start) const
    {
        if (CharAt(start + 1) == u'=')
            return {TokenKind::Symbol, start + 2};
        const int nameEnd = IdentifierEnd(start + 1);
        if (nameEnd > start + 1)
            return {TokenKind::Parameter, nameEnd};
        return {TokenKind::Symbol, start + 1};
    }

    int SymbolEnd(int start) const
    {
        const char16_t first = text_[start];
        const char16_t second = CharAt(start + 1);
        const bool pair = (first == u'|' && second == u'|') || (first == u'<' && second == u'>') ||
                          (first == u'!' && second == u'=') || (first == u'>' && second == u'=') ||
                          (first == u'<' && second == u'=');
        if (pair)
            return start + 2;
        // Keep a character outside the basic plane whole.
        if (QChar::isHighSurrogate(first) && QChar::isLowSurrogate(second))
            return start + 2;
        return start + 1;
    }

    const char16_t* text_;
    int size_;
};

// Whether a token's text is a copy of its own or a view of the statement's
// text, which must then outlive the tokens.
enum class TokenTexts { Copied, Viewed };

// A string that views `length` characters at `characters` without owning
// them, built inline: there is one for every token.
QString ViewOf(const char16_t* characters, int length)
{
    return QString(QString::DataPointer::fromRawData(characters, length));
}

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
    const char16_t* characters = reinterpret_cast<const char16_t*>(text.constData()) + position;
    if (length == 1 && characters[0] < 128)
        return ViewOf(&ascii[characters[0]], 1);
    if (length == 2 && characters[0] < 128 && characters[1] < 128) {
        for (int i = 0; i + 1 < int(std::size(pairs)); i += 2) {
            if (characters[0] == pairs[i] && characters[1] == pairs[i + 1])
                return ViewOf(pairs + i, 2);
        }
    }
    if (texts == TokenTexts::Viewed)
        return ViewOf(characters, length);
    return text.mid(position, length);
}

struct ScanResult {
    QVector<Token> tokens;
    const char* unterminated = nullptr; // what was left open, if anything
    int unterminatedAt = -1;
};

// The tokens are written in place through the list's buffer, which is
// grown by hand: a long statement holds thousands of them, and appending
// each through the list's own checks cost more than scanning it.
ScanResult Scan(const QString& text, TokenTexts texts)
{
    ScanResult result;
    QVector<Token>& tokens = result.tokens;
    // Tokens average some two characters.
    tokens.resize(text.size() / 2 + 16);
    Token* out = tokens.data();
    Token* limit = out + tokens.size();
    const Scanner scanner(text);
    int position = 0;
    const int size = int(text.size());
    while (position < size) {
        const Lexeme lexeme = scanner.At(position);
        if (out == limit) {
            const qsizetype written = tokens.size();
            tokens.resize(2 * written);
            out = tokens.data() + written;
            limit = tokens.data() + tokens.size();
        }
        out->text = TokenText(text, position, lexeme.end - position, texts);
        out->position = position;
        out->kind = lexeme.kind;
        ++out;
        if (lexeme.unterminated) {
            result.unterminated = lexeme.unterminated;
            result.unterminatedAt = position;
        }
        position = lexeme.end;
    }
    tokens.resize(out - tokens.data());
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
