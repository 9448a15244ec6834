#include "db/sql/SingleDml.h"

#include "db/sql/TokenSpan.h"

namespace db::sql {

bool IsDmlWord(const Token& token)
{
    return IsWord(token, u"INSERT") || IsWord(token, u"UPDATE") || IsWord(token, u"DELETE");
}

bool IsSingleDml(const QString& text)
{
    const QVector<Token> tokens = Tokenize(text);
    int statements = 0;
    bool dml = false;
    for (const TokenSpan& piece : SplitAtSemicolons(WholeSpan(tokens))) {
        const int first = NextSignificant(piece, piece.begin);
        if (first >= piece.end)
            continue;
        ++statements;
        dml = IsDmlWord(piece[first]);
    }
    return statements == 1 && dml;
}

} // namespace db::sql
