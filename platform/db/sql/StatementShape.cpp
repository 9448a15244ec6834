#include "db/sql/StatementShape.h"

#include "db/sql/OuterJoins.h"
#include "db/sql/RownumConditions.h"

namespace db::sql {

namespace {

bool HoldsReshapedConstruct(const TokenSpan& statement)
{
    for (int i = statement.begin; i < statement.end; ++i) {
        if (IsWord(statement[i], u"ROWNUM") || IsOuterJoinMarkAt(statement, i))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> ReshapedStatement(const TokenSpan& statement, TargetEngine engine)
{
    if (!HoldsReshapedConstruct(statement))
        return std::nullopt;
    QString text = TextOf(statement);
    bool reshaped = false;
    const auto level = [engine](int pass, const TokenSpan& span, int select) {
        return pass == 0 ? WithLeftJoins(span, select) : WithFirstRowsLimit(span, select, engine);
    };
    for (int pass = 0; pass < 2; ++pass) {
        QVector<Token> tokens = Tokenize(text);
        // Innermost levels last in the text first: a rewrite changes only
        // what follows its SELECT, so the tokens before it keep their places.
        for (int i = int(tokens.size()) - 1; i >= 0; --i) {
            if (!IsWord(tokens[i], u"SELECT"))
                continue;
            if (const std::optional<QString> rewritten = level(pass, WholeSpan(tokens), i)) {
                text = *rewritten;
                tokens = Tokenize(text);
                reshaped = true;
            }
        }
    }
    return reshaped ? std::optional<QString>(text) : std::nullopt;
}

} // namespace db::sql
