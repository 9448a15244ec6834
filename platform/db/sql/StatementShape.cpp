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
        found.rownum = found.rownum || IsWord(statement[i], u"ROWNUM");
        found.outerJoin = found.outerJoin || IsOuterJoinMarkAt(statement, i);
    }
    return found;
}

// Only the edited stretch is read again. The other tokens come over as they
// are: copied from the caller's list the first time, moved from our own list
// after that (a long statement holds thousands of them).
QVector<Token> Spliced(const TokenSpan& from, QVector<Token>& own, const TokenEdit& edit)
{
    QVector<Token> piece = Tokenize(edit.text);
    const int at = edit.begin < from.end ? from[edit.begin].position : 0;
    const int before = edit.begin - from.begin;
    const int after = from.end - edit.end;
    QVector<Token> result(before + piece.size() + after);
    Token* out = result.data();
    const auto take = [&](int begin, int end) {
        if (from.tokens == &own)
            out = std::move(own.begin() + begin, own.begin() + end, out);
        else
            out = std::copy(from.tokens->begin() + begin, from.tokens->begin() + end, out);
    };
    take(from.begin, edit.begin);
    for (Token& token : piece) {
        token.position += at;
        *out++ = std::move(token);
    }
    take(edit.end, from.end);
    return result;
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
            if (const std::optional<TokenEdit> edit = level(pass, current, i)) {
                own = Spliced(current, own, *edit);
                i -= current.begin; // our own list starts at the statement's first token
                current = WholeSpan(own);
            }
        }
    }
    return current.tokens == &own ? std::optional<QVector<Token>>(std::move(own)) : std::nullopt;
}

} // namespace db::sql
