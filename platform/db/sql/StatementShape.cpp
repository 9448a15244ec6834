#include "db/sql/StatementShape.h"

#include "db/sql/OuterJoins.h"
#include "db/sql/RownumConditions.h"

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
        found.rownum = found.rownum || IsWord(statement[i], u"ROWNUM");
        found.outerJoin = found.outerJoin || IsOuterJoinMarkAt(statement, i);
    }
    return found;
}

// Only the edited stretch is read again; the other tokens stay as they are.
QVector<Token> Spliced(const QVector<Token>& tokens, const TokenEdit& edit)
{
    QVector<Token> piece = Tokenize(edit.text);
    const int at = edit.begin < tokens.size() ? tokens[edit.begin].position : 0;
    for (Token& token : piece)
        token.position += at;
    QVector<Token> result;
    result.reserve(tokens.size() - (edit.end - edit.begin) + piece.size());
    result.append(tokens.mid(0, edit.begin));
    result.append(piece);
    result.append(tokens.mid(edit.end));
    return result;
}

} // namespace

std::optional<QVector<Token>> ReshapedStatement(const TokenSpan& statement, TargetEngine engine)
{
    const Constructs constructs = ConstructsIn(statement);
    if (!constructs.outerJoin && !constructs.rownum)
        return std::nullopt;
    QVector<Token> tokens(statement.tokens->begin() + statement.begin, statement.tokens->begin() + statement.end);
    bool reshaped = false;
    const auto level = [engine](int pass, const TokenSpan& span, int select) {
        return pass == 0 ? WithLeftJoins(span, select) : WithFirstRowsLimit(span, select, engine);
    };
    for (int pass = 0; pass < 2; ++pass) {
        if (!(pass == 0 ? constructs.outerJoin : constructs.rownum))
            continue;
        // Innermost levels last in the text first: a rewrite changes only
        // what follows its SELECT, so the tokens before it keep their places.
        for (int i = int(tokens.size()) - 1; i >= 0; --i) {
            if (!IsWord(tokens[i], u"SELECT"))
                continue;
            if (const std::optional<TokenEdit> edit = level(pass, WholeSpan(tokens), i)) {
                tokens = Spliced(tokens, *edit);
                reshaped = true;
            }
        }
    }
    return reshaped ? std::optional<QVector<Token>>(std::move(tokens)) : std::nullopt;
}

} // namespace db::sql
