#include "db/sql/OperandScanner.h"

#include <QSet>

namespace db::sql {

namespace {

// Words that never are, start or end an operand.
bool IsClauseWord(const Token& token)
{
    static const QSet<QString> words = {
        QStringLiteral("ALL"),       QStringLiteral("AND"),     QStringLiteral("ANY"),
        QStringLiteral("AS"),        QStringLiteral("ASC"),     QStringLiteral("BETWEEN"),
        QStringLiteral("BY"),        QStringLiteral("CONNECT"), QStringLiteral("CROSS"),
        QStringLiteral("DELETE"),    QStringLiteral("DESC"),    QStringLiteral("DISTINCT"),
        QStringLiteral("ELSE"),      QStringLiteral("END"),     QStringLiteral("ESCAPE"),
        QStringLiteral("EXCEPT"),    QStringLiteral("EXISTS"),  QStringLiteral("FETCH"),
        QStringLiteral("FOR"),       QStringLiteral("FROM"),    QStringLiteral("FULL"),
        QStringLiteral("GROUP"),     QStringLiteral("HAVING"),  QStringLiteral("IN"),
        QStringLiteral("INNER"),     QStringLiteral("INSERT"),  QStringLiteral("INTERSECT"),
        QStringLiteral("INTO"),      QStringLiteral("IS"),      QStringLiteral("JOIN"),
        QStringLiteral("LEFT"),      QStringLiteral("LIKE"),    QStringLiteral("LIMIT"),
        QStringLiteral("MINUS"),     QStringLiteral("NATURAL"), QStringLiteral("NOT"),
        QStringLiteral("NULLS"),     QStringLiteral("OFFSET"),  QStringLiteral("ON"),
        QStringLiteral("OR"),        QStringLiteral("ORDER"),   QStringLiteral("OUTER"),
        QStringLiteral("PRIOR"),     QStringLiteral("RETURNING"), QStringLiteral("RIGHT"),
        QStringLiteral("SELECT"),    QStringLiteral("SET"),     QStringLiteral("SOME"),
        QStringLiteral("START"),     QStringLiteral("THEN"),    QStringLiteral("UNION"),
        QStringLiteral("UNIQUE"),    QStringLiteral("UPDATE"),  QStringLiteral("USING"),
        QStringLiteral("VALUES"),    QStringLiteral("WHEN"),    QStringLiteral("WHERE"),
        QStringLiteral("WITH"),
    };
    return token.kind == TokenKind::Identifier && words.contains(token.text.toUpper());
}

bool IsChainOperator(const Token& token)
{
    return IsSymbol(token, u"+") || IsSymbol(token, u"-") || IsSymbol(token, u"||");
}

bool IsSign(const Token& token) { return IsSymbol(token, u"+") || IsSymbol(token, u"-"); }

bool IsMultiplication(const Token& token) { return IsSymbol(token, u"*") || IsSymbol(token, u"/"); }

} // namespace

OperandScanner::OperandScanner(const TokenSpan& span)
    : span_(span), partner_(span.end - span.begin, span.end), clauseWord_(span.end - span.begin, false)
{
    QVector<int> open;
    for (int i = span.begin; i < span.end; ++i) {
        const Token& token = span[i];
        clauseWord_[i - span.begin] = IsClauseWord(token);
        if (IsSymbol(token, u"(") || IsWord(token, u"CASE")) {
            open.append(i);
        } else if ((IsSymbol(token, u")") || IsWord(token, u"END")) && !open.isEmpty()) {
            // A ")" never closes a CASE, nor END a "(": the text is malformed
            // there, and what stays unmatched is no operand.
            const bool closesParenthesis = IsSymbol(token, u")");
            if (IsSymbol(span[open.last()], u"(") == closesParenthesis)
                partner_[open.takeLast() - span.begin] = i;
        }
    }
}

bool OperandScanner::EndsOperand(int i) const
{
    const Token& token = span_[i];
    switch (token.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Parameter:
    case TokenKind::QuotedIdentifier:
        return true;
    case TokenKind::Identifier:
        // CASE opens an operand; END closes one.
        return IsWord(token, u"END") || (!IsClauseWordAt(i) && !IsWord(token, u"CASE"));
    case TokenKind::Symbol:
        return IsSymbol(token, u")");
    default:
        return false;
    }
}

bool OperandScanner::MayStartOperand(int i, bool afterOperand) const
{
    const Token& token = span_[i];
    if (IsSign(token))
        return !afterOperand;
    if (token.kind == TokenKind::Identifier)
        return !IsClauseWordAt(i);
    return token.kind != TokenKind::Symbol || IsSymbol(token, u"(");
}

int OperandScanner::PrimaryEnd(int i, int end) const
{
    if (i >= end)
        return -1;
    const Token& token = span_[i];
    switch (token.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Parameter:
        return i + 1;
    case TokenKind::Symbol:
        return IsSymbol(token, u"(") && Partner(i) < end ? Partner(i) + 1 : -1;
    case TokenKind::Identifier:
    case TokenKind::QuotedIdentifier:
        break;
    default:
        return -1;
    }
    if (IsWord(token, u"CASE"))
        return Partner(i) < end ? Partner(i) + 1 : -1;
    if (IsClauseWordAt(i))
        return -1;
    if (IsWord(token, u"DATE")) {
        const int literal = NextSignificant(span_, i + 1);
        if (literal < end && span_[literal].kind == TokenKind::String)
            return literal + 1;
    }
    const int nameEnd = DottedNameEnd(span_, i);
    if (nameEnd > end || IsSymbol(span_[nameEnd - 1], u"*"))
        return -1;
    const int next = NextSignificant(span_, nameEnd);
    if (next < end && IsSymbol(span_[next], u"("))
        return Partner(next) < end ? Partner(next) + 1 : -1;
    return nameEnd;
}

int OperandScanner::TermEnd(int i, int end) const
{
    int at = i;
    while (at < end && IsSign(span_[at]))
        at = NextSignificant(span_, at + 1);
    return PrimaryEnd(at, end);
}

int OperandScanner::OperandEnd(int i, int end) const
{
    int operandEnd = TermEnd(i, end);
    while (operandEnd >= 0) {
        const int next = NextSignificant(span_, operandEnd);
        if (next >= end || !IsMultiplication(span_[next]))
            return operandEnd;
        operandEnd = TermEnd(NextSignificant(span_, next + 1), end);
    }
    return -1;
}

std::optional<OperatorChain> OperandScanner::DivisionAt(int i, int end) const
{
    const int firstEnd = TermEnd(i, end);
    if (firstEnd < 0)
        return std::nullopt;
    OperatorChain chain;
    chain.operands.append(span_.Sub(i, firstEnd));
    chain.end = firstEnd;
    bool divides = false;
    int next = NextSignificant(span_, firstEnd);
    while (next < end && IsMultiplication(span_[next])) {
        const int termBegin = NextSignificant(span_, next + 1);
        const int termEnd = TermEnd(termBegin, end);
        if (termEnd < 0)
            return std::nullopt;
        divides = divides || IsSymbol(span_[next], u"/");
        chain.operators.append(span_[next].text);
        chain.operands.append(span_.Sub(termBegin, termEnd));
        chain.end = termEnd;
        next = NextSignificant(span_, termEnd);
    }
    return divides ? std::optional<OperatorChain>(chain) : std::nullopt;
}

std::optional<OperatorChain> OperandScanner::ChainAt(int i, int end) const
{
    const int firstEnd = OperandEnd(i, end);
    if (firstEnd < 0)
        return std::nullopt;
    int next = NextSignificant(span_, firstEnd);
    if (next >= end || !IsChainOperator(span_[next]))
        return std::nullopt;
    OperatorChain chain;
    chain.operands.append(span_.Sub(i, firstEnd));
    while (next < end && IsChainOperator(span_[next])) {
        const int operandBegin = NextSignificant(span_, next + 1);
        const int operandEnd = OperandEnd(operandBegin, end);
        if (operandEnd < 0)
            return std::nullopt;
        chain.operators.append(span_[next].text);
        chain.operands.append(span_.Sub(operandBegin, operandEnd));
        chain.end = operandEnd;
        next = NextSignificant(span_, operandEnd);
    }
    return chain;
}

} // namespace db::sql
