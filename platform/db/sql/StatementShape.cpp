#include "db/sql/StatementShape.h"

#include "db/sql/OuterJoins.h"
#include "db/sql/RownumConditions.h"

#include <algorithm>
#include <iterator>

namespace db::sql {

namespace {

struct Constructs {
    bool outerJoin = false;
    bool rownum = false;
};

Constructs ConstructsIn(const TokenSpan& statement)
{
    Constructs found;
    for (int i = statement.begin; i < statement.end; ++i) {
        const Token& token = statement[i];
        if (token.kind == TokenKind::Identifier)
            found.rownum = found.rownum || IsWord(token, u"ROWNUM");
        else if (IsSymbol(token, u"("))
            found.outerJoin = found.outerJoin || IsOuterJoinMarkAt(statement, i);
    }
    return found;
}

// Only the edited stretch is read again; the tokens around it stay where
// they are in the list (a long statement holds thousands of them) and the
// list opens or closes the gap in one move.
void Splice(QVector<Token>& tokens, const TokenEdit& edit)
{
    QVector<Token> piece = Tokenize(edit.text);
    const int at = edit.begin < tokens.size() ? tokens[edit.begin].position : 0;
    const qsizetype removed = edit.end - edit.begin;
    if (piece.size() > removed)
        tokens.insert(edit.end, piece.size() - removed, Token{});
    else if (piece.size() < removed)
        tokens.remove(edit.begin + piece.size(), removed - piece.size());
    Token* out = tokens.data() + edit.begin;
    for (Token& token : piece) {
        token.position += at;
        *out++ = std::move(token);
    }
}

} // namespace

std::optional<QVector<Token>> ReshapedStatement(const TokenSpan& statement, TargetEngine engine)
{
    const Constructs constructs = ConstructsIn(statement);
    if (!constructs.outerJoin && !constructs.rownum)
        return std::nullopt;
    QVector<Token> own;
    TokenSpan current = statement;
    const auto level = [engine](int pass, const TokenSpan& span, int select) {
        return pass == 0 ? WithLeftJoins(span, select) : WithFirstRowsLimit(span, select, engine);
    };
    for (int pass = 0; pass < 2; ++pass) {
        if (!(pass == 0 ? constructs.outerJoin : constructs.rownum))
            continue;
        // Innermost levels last in the text first: a rewrite changes only
        // what follows its SELECT, so the tokens before it keep their places.
        for (int i = current.end - 1; i >= current.begin; --i) {
            if (!IsWord(current[i], u"SELECT"))
                continue;
            std::optional<TokenEdit> edit = level(pass, current, i);
            if (!edit)
                continue;
            if (current.tokens != &own) {
                // The first rewrite takes a copy of the statement's tokens,
                // which our own list numbers from 0.
                // With room to spare, so that a rewrite that lengthens
                // the statement moves the tokens after it in place.
                own.reserve(statement.end - statement.begin + 256);
                own.append(statement.tokens->cbegin() + statement.begin, statement.tokens->cbegin() + statement.end);
                i -= statement.begin;
                edit->begin -= statement.begin;
                edit->end -= statement.begin;
            }
            Splice(own, *edit);
            current = WholeSpan(own);
        }
    }
    return current.tokens == &own ? std::optional<QVector<Token>>(std::move(own)) : std::nullopt;
}

} // namespace db::sql
