#pragma once

#include "db/sql/TokenSpan.h"

#include <QStringView>
#include <QVarLengthArray>
#include <QVector>
#include <optional>

// Where the operands of Oracle's +, - and || begin and end. The engines give
// those operators other meanings (a date is no number to them, and NULL
// swallows a concatenation), so the translation hands each chain of them to
// routines that answer as Oracle does, and needs to know what they apply to.
namespace db::sql {

// a op b op c ...: + - and || share one precedence and bind left to right;
// each operand already holds its own * and / (which bind tighter).
struct OperatorChain {
    // Kept inline: a long statement reads hundreds of short chains.
    QVarLengthArray<TokenSpan, 8> operands;
    QVarLengthArray<QStringView, 8> operators; // operators[k] stands between operands k and k+1; views the tokens
    int end = 0;           // one past the last operand
    bool product = false;  // * and / between terms, rather than + - || between operands
};

class OperandScanner {
public:
    // What a token is to the scanner, found once per statement: the
    // questions below ask about each token several times.
    enum class Role : quint8 { Other, Open, Close, Plus, Minus, Concatenation, Times, Division, Case, End, ClauseWord };

    explicit OperandScanner(const TokenSpan& span);

    // The operators that start with an operand at `i`, inside [i, end): a
    // chain of + - || (when `chains`), else a run of terms joined by * and /
    // (SQLite divides integers without their fraction, gives NULL for a
    // division by zero and multiplies a text or a date as if it were a
    // number, so these need Oracle's routines too). nullopt when no operand
    // starts there, no operator follows it, or an operand after an operator
    // is not one this scanner understands (then the text is written as it
    // is and the engine judges it).
    std::optional<OperatorChain> OperatorsAt(int i, int end, bool chains) const;
    // Whether an operand may start at `i`, given whether the significant
    // token before it ended an operand (which makes + and - binary).
    bool MayStartOperand(int i, bool afterOperand) const;

    // One past an expression of operands and operators starting at `i`
    // (what LIKE takes as its pattern, say); -1 when no operand this
    // scanner understands starts there.
    int ExpressionEnd(int i, int end) const;

    // Whether the token at `i`, as the last one written, ends an operand.
    bool EndsOperand(int i) const;

    // For "(" at `i` its ")", for CASE its END; the span's end when never
    // closed.
    int Partner(int i) const { return tokens_[i - span_.begin].partner; }
    // Whether the word at `i` never is, starts or ends an operand (FROM,
    // WHERE, AND, ...).
    bool IsClauseWordAt(int i) const { return RoleAt(i) == Role::ClauseWord; }

private:
    std::optional<OperatorChain> ChainAt(int i, int end) const;
    std::optional<OperatorChain> ProductAt(int i, int end) const;
    int OperandEnd(int i, int end) const;
    int TermEnd(int i, int end) const; // signs and a primary
    int PrimaryEnd(int i, int end) const;
    int NextOperatorFrom(int i) const { return tokens_[i - span_.begin].nextOperator; }
    Role RoleAt(int i) const { return tokens_[i - span_.begin].role; }
    bool IsSignAt(int i) const { return RoleAt(i) == Role::Plus || RoleAt(i) == Role::Minus; }
    bool IsMultiplicationAt(int i) const { return RoleAt(i) == Role::Times || RoleAt(i) == Role::Division; }
    bool IsChainOperatorAt(int i) const { return IsSignAt(i) || RoleAt(i) == Role::Concatenation; }

    // What the scanner knows of each token, in one list.
    struct TokenFacts {
        // For "(" its ")", for CASE its END; span.end when never closed.
        int partner;
        // The first + - || * or / at or after the token; span.end when
        // none. Most operands have no operator after them, which this
        // tells at once.
        int nextOperator;
        Role role;
    };

    TokenSpan span_;
    QVector<TokenFacts> tokens_;
};

// Asked of nearly every token as it is written: kept inline.
inline bool OperandScanner::EndsOperand(int i) const
{
    const Token& token = span_[i];
    switch (token.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Parameter:
    case TokenKind::QuotedIdentifier: return true;
    case TokenKind::Identifier:
        // CASE opens an operand; END closes one.
        return RoleAt(i) == Role::End || RoleAt(i) == Role::Other;
    case TokenKind::Symbol: return RoleAt(i) == Role::Close;
    default: return false;
    }
}

inline bool OperandScanner::MayStartOperand(int i, bool afterOperand) const
{
    const Token& token = span_[i];
    if (IsSignAt(i))
        return !afterOperand;
    if (token.kind == TokenKind::Identifier)
        return RoleAt(i) != Role::ClauseWord && RoleAt(i) != Role::End;
    return token.kind != TokenKind::Symbol || RoleAt(i) == Role::Open;
}

} // namespace db::sql
