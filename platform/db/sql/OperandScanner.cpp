#include "db/sql/OperandScanner.h"

#include <QSet>
#include <QVarLengthArray>

#include <utility>

namespace db::sql {

namespace {

// Words that never are, start or end an operand.
bool IsClauseWord(const Token& token)
{
    static const WordSet words = {
        QStringLiteral("ALL"),    QStringLiteral("AND"),     QStringLiteral("ANY"),       QStringLiteral("AS"),
        QStringLiteral("ASC"),    QStringLiteral("BETWEEN"), QStringLiteral("BY"),        QStringLiteral("CONNECT"),
        QStringLiteral("CROSS"),  QStringLiteral("DELETE"),  QStringLiteral("DESC"),      QStringLiteral("DISTINCT"),
        QStringLiteral("ELSE"),   QStringLiteral("END"),     QStringLiteral("ESCAPE"),    QStringLiteral("EXCEPT"),
        QStringLiteral("EXISTS"), QStringLiteral("FETCH"),   QStringLiteral("FOR"),       QStringLiteral("FROM"),
        QStringLiteral("FULL"),   QStringLiteral("GROUP"),   QStringLiteral("HAVING"),    QStringLiteral("IN"),
        QStringLiteral("INNER"),  QStringLiteral("INSERT"),  QStringLiteral("INTERSECT"), QStringLiteral("INTO"),
        QStringLiteral("IS"),     QStringLiteral("JOIN"),    QStringLiteral("LEFT"),      QStringLiteral("LIKE"),
        QStringLiteral("LIMIT"),  QStringLiteral("MINUS"),   QStringLiteral("NATURAL"),   QStringLiteral("NOT"),
        QStringLiteral("NULLS"),  QStringLiteral("OFFSET"),  QStringLiteral("ON"),        QStringLiteral("OR"),
        QStringLiteral("ORDER"),  QStringLiteral("OUTER"),   QStringLiteral("PRIOR"),     QStringLiteral("RETURNING"),
        QStringLiteral("RIGHT"),  QStringLiteral("SELECT"),  QStringLiteral("SET"),       QStringLiteral("SOME"),
        QStringLiteral("START"),  QStringLiteral("THEN"),    QStringLiteral("UNION"),     QStringLiteral("UNIQUE"),
        QStringLiteral("UPDATE"), QStringLiteral("USING"),   QStringLiteral("VALUES"),    QStringLiteral("WHEN"),
        QStringLiteral("WHERE"),  QStringLiteral("WITH"),
    };
    return words.Holds(token);
}

using Role = OperandScanner::Role;

Role RoleOf(const Token& token)
{
    switch (token.kind) {
    case TokenKind::Symbol: break;
    case TokenKind::Identifier:
        if (IsWord(token, u"CASE"))
            return Role::Case;
        if (IsWord(token, u"END"))
            return Role::End;
        return IsClauseWord(token) ? Role::ClauseWord : Role::Other;
    default: return Role::Other;
    }
    const QString& symbol = token.text;
    if (symbol.size() == 2)
        return symbol[0] == u'|' && symbol[1] == u'|' ? Role::Concatenation : Role::Other;
    if (symbol.size() != 1)
        return Role::Other;
    switch (symbol[0].unicode()) {
    case u'(': return Role::Open;
    case u')': return Role::Close;
    case u'+': return Role::Plus;
    case u'-': return Role::Minus;
    case u'*': return Role::Times;
    case u'/': return Role::Division;
    default: return Role::Other;
    }
}

} // namespace

OperandScanner::OperandScanner(const TokenSpan& span)
    : span_(span), tokens_(span.end - span.begin, TokenFacts{span.end, span.end, Role::Other})
{
    QVarLengthArray<int, 64> open;
    TokenFacts* facts = tokens_.data();
    const Token* tokens = span.tokens->constData();
    for (int i = span.begin; i < span.end; ++i) {
        const Role role = RoleOf(tokens[i]);
        facts[i - span.begin].role = role;
        if (role == Role::Open || role == Role::Case) {
            open.append(i);
        } else if ((role == Role::Close || role == Role::End) && !open.isEmpty()) {
            // A ")" never closes a CASE, nor END a "(": the text is malformed
            // there, and what stays unmatched is no operand.
            if ((RoleAt(open.last()) == Role::Open) == (role == Role::Close)) {
                facts[open.last() - span.begin].partner = i;
                open.removeLast();
            }
        }
    }
    static_assert(int(Role::Minus) == int(Role::Plus) + 1 && int(Role::Concatenation) == int(Role::Plus) + 2 &&
                  int(Role::Times) == int(Role::Plus) + 3 && int(Role::Division) == int(Role::Plus) + 4);
    int next = span.end;
    for (int k = int(span.end - span.begin) - 1; k >= 0; --k) {
        if (quint8(quint8(facts[k].role) - quint8(Role::Plus)) <= quint8(Role::Division) - quint8(Role::Plus))
            next = span.begin + k;
        facts[k].nextOperator = next;
    }
}

int OperandScanner::PrimaryEnd(int i, int end) const
{
    if (i >= end)
        return -1;
    const Token& token = span_[i];
    switch (token.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Parameter: return i + 1;
    case TokenKind::Symbol: return RoleAt(i) == Role::Open && Partner(i) < end ? Partner(i) + 1 : -1;
    case TokenKind::Identifier:
    case TokenKind::QuotedIdentifier: break;
    default: return -1;
    }
    if (RoleAt(i) == Role::Case)
        return Partner(i) < end ? Partner(i) + 1 : -1;
    if (RoleAt(i) != Role::Other)
        return -1;
    if (IsWord(token, u"DATE")) {
        const int literal = NextSignificant(span_, i + 1);
        if (literal < end && span_[literal].kind == TokenKind::String)
            return literal + 1;
    }
    // INTERVAL 'n' UNIT
    if (IsWord(token, u"INTERVAL")) {
        const int literal = NextSignificant(span_, i + 1);
        const int unit = literal < end ? NextSignificant(span_, literal + 1) : end;
        if (unit < end && span_[literal].kind == TokenKind::String && span_[unit].kind == TokenKind::Identifier)
            return unit + 1;
    }
    const int nameEnd = DottedNameEnd(span_, i);
    if (nameEnd > end || IsSymbol(span_[nameEnd - 1], u"*"))
        return -1;
    const int next = NextSignificant(span_, nameEnd);
    if (next < end && RoleAt(next) == Role::Open)
        return Partner(next) < end ? Partner(next) + 1 : -1;
    return nameEnd;
}

int OperandScanner::TermEnd(int i, int end) const
{
    int at = i;
    while (at < end && IsSignAt(at))
        at = NextSignificant(span_, at + 1);
    return PrimaryEnd(at, end);
}

int OperandScanner::OperandEnd(int i, int end) const
{
    int operandEnd = TermEnd(i, end);
    while (operandEnd >= 0) {
        const int next = NextSignificant(span_, operandEnd);
        if (next >= end || !IsMultiplicationAt(next))
            return operandEnd;
        operandEnd = TermEnd(NextSignificant(span_, next + 1), end);
    }
    return -1;
}

int OperandScanner::ExpressionEnd(int i, int end) const
{
    if (const std::optional<OperatorChain> chain = ChainAt(i, end))
        return chain->end;
    return OperandEnd(i, end);
}

// Most operands stand alone: one term is read to see whether any operator
// follows, and only then is the chain or product read.
std::optional<OperatorChain> OperandScanner::OperatorsAt(int i, int end, bool chains) const
{
    if (i >= end || NextOperatorFrom(i) >= end)
        return std::nullopt;
    const int termEnd = TermEnd(i, end);
    if (termEnd < 0)
        return std::nullopt;
    const int next = NextSignificant(span_, termEnd);
    if (next >= end)
        return std::nullopt;
    if (IsMultiplicationAt(next)) {
        std::optional<OperatorChain> chain = chains ? ChainAt(i, end) : std::nullopt;
        return chain ? chain : ProductAt(i, end);
    }
    return chains && IsChainOperatorAt(next) ? ChainAt(i, end) : std::nullopt;
}

std::optional<OperatorChain> OperandScanner::ProductAt(int i, int end) const
{
    const int firstEnd = TermEnd(i, end);
    if (firstEnd < 0)
        return std::nullopt;
    int next = NextSignificant(span_, firstEnd);
    if (next >= end || !IsMultiplicationAt(next))
        return std::nullopt;
    OperatorChain chain;
    chain.product = true;
    chain.operands.append(span_.Sub(i, firstEnd));
    chain.end = firstEnd;
    while (next < end && IsMultiplicationAt(next)) {
        const int termBegin = NextSignificant(span_, next + 1);
        const int termEnd = TermEnd(termBegin, end);
        if (termEnd < 0)
            return std::nullopt;
        chain.operators.append(QStringView(span_[next].text));
        chain.operands.append(span_.Sub(termBegin, termEnd));
        chain.end = termEnd;
        next = NextSignificant(span_, termEnd);
    }
    return chain;
}

std::optional<OperatorChain> OperandScanner::ChainAt(int i, int end) const
{
    const int firstEnd = OperandEnd(i, end);
    if (firstEnd < 0)
        return std::nullopt;
    int next = NextSignificant(span_, firstEnd);
    if (next >= end || !IsChainOperatorAt(next))
        return std::nullopt;
    OperatorChain chain;
    chain.operands.append(span_.Sub(i, firstEnd));
    while (next < end && IsChainOperatorAt(next)) {
        const int operandBegin = NextSignificant(span_, next + 1);
        const int operandEnd = OperandEnd(operandBegin, end);
        if (operandEnd < 0)
            return std::nullopt;
        chain.operators.append(QStringView(span_[next].text));
        chain.operands.append(span_.Sub(operandBegin, operandEnd));
        chain.end = operandEnd;
        next = NextSignificant(span_, operandEnd);
    }
    return chain;
}

} // namespace db::sql
