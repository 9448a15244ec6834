#include "db/sql/PlSqlBlock.h"

#include "db/Exceptions.h"
#include "db/sql/SingleDml.h"

#include <QSet>

namespace db::sql {

namespace {

// Words that open a PL/SQL statement other than a routine call.
bool IsPlSqlStatementWord(const Token& token)
{
    static const WordSet words = {
        QStringLiteral("BEGIN"),    QStringLiteral("CASE"),      QStringLiteral("CLOSE"),  QStringLiteral("COMMIT"),
        QStringLiteral("CONTINUE"), QStringLiteral("DECLARE"),   QStringLiteral("END"),    QStringLiteral("EXCEPTION"),
        QStringLiteral("EXECUTE"),  QStringLiteral("EXIT"),      QStringLiteral("FETCH"),  QStringLiteral("FOR"),
        QStringLiteral("FORALL"),   QStringLiteral("GOTO"),      QStringLiteral("IF"),     QStringLiteral("LOCK"),
        QStringLiteral("LOOP"),     QStringLiteral("MERGE"),     QStringLiteral("NULL"),   QStringLiteral("OPEN"),
        QStringLiteral("PIPE"),     QStringLiteral("PRAGMA"),    QStringLiteral("RAISE"),  QStringLiteral("RETURN"),
        QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("SELECT"), QStringLiteral("SET"),
        QStringLiteral("WHILE"),    QStringLiteral("WITH"),
    };
    return words.Holds(token);
}

// name, or name(arguments), and nothing else.
bool IsRoutineCall(const TokenSpan& statement, int first)
{
    if (!IsNamePart(statement[first]) || IsPlSqlStatementWord(statement[first]))
        return false;
    const int nameEnd = DottedNameEnd(statement, first);
    if (IsSymbol(statement[nameEnd - 1], u"*"))
        return false;
    int next = NextSignificant(statement, nameEnd);
    if (next < statement.end && IsSymbol(statement[next], u"(")) {
        const int close = ClosingParenthesis(statement, next);
        if (close >= statement.end)
            return false;
        next = NextSignificant(statement, close + 1);
    }
    return next >= statement.end;
}

// END, an optional label, and nothing but white space and comments after.
bool IsBlockEnd(const TokenSpan& statement, int first, const TokenSpan& rest)
{
    int next = NextSignificant(statement, first + 1);
    if (next < statement.end && statement[next].kind == TokenKind::Identifier &&
        !IsPlSqlStatementWord(statement[next])) // END IF, END LOOP close no block
        next = NextSignificant(statement, next + 1);
    return next >= statement.end && HoldsOnlyTrivia(rest);
}

// Refused rather than passed on: without its END, "BEGIN ..." is the start of
// a transaction to some engines, and would not fail there.
[[noreturn]] void RaiseMissingEnd(const TokenSpan& block)
{
    throw EDatabaseError(QStringLiteral("PL/SQL block at position %1 has no END").arg(block[block.begin].position));
}

} // namespace

bool StartsPlSqlBlock(const Token& token) { return IsWord(token, u"BEGIN") || IsWord(token, u"DECLARE"); }

std::optional<QVector<TranslatedStatement>> TranslatePlSqlBlock(const TokenSpan& block,
                                                                const StatementTranslator& translator)
{
    if (!IsWord(block[block.begin], u"BEGIN"))
        return std::nullopt;
    const QVector<TokenSpan> pieces = SplitAtSemicolons(block.Sub(block.begin + 1, block.end));
    QVector<TranslatedStatement> statements;
    for (int p = 0; p < pieces.size(); ++p) {
        const TokenSpan statement = WithoutOuterWhitespace(pieces[p]);
        const bool last = p == pieces.size() - 1;
        const int first = NextSignificant(statement, statement.begin);
        if (first >= statement.end) {
            if (last)
                RaiseMissingEnd(block);
            continue;
        }
        if (IsWord(statement[first], u"END")) {
            const TokenSpan rest = block.Sub(last ? block.end : pieces[p + 1].begin, block.end);
            if (!IsBlockEnd(statement, first, rest))
                return std::nullopt;
            return statements;
        }
        if (last)
            RaiseMissingEnd(block); // or a statement without its ";"
        if (IsWord(statement[first], u"NULL") && NextSignificant(statement, first + 1) >= statement.end)
            continue;
        if (IsDmlWord(statement[first]))
            statements.append(translator.Statement(statement));
        else if (IsRoutineCall(statement, first))
            statements.append(translator.RoutineCall(statement));
        else
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace db::sql
