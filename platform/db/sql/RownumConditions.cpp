#include "db/sql/RownumConditions.h"

#include "db/sql/SelectLevel.h"
#include "db/sql/TargetSyntax.h"

#include <QStringList>
#include <QVector>

namespace db::sql {

namespace {

struct RownumBound {
    QString comparison; // <, <= or =, with ROWNUM on the left
    QString value;
};

// "n > ROWNUM" read as "ROWNUM < n".
QString Mirrored(const QString& comparison)
{
    if (comparison == QLatin1String(">"))
        return QStringLiteral("<");
    if (comparison == QLatin1String(">="))
        return QStringLiteral("<=");
    if (comparison == QLatin1String("="))
        return comparison;
    return QString();
}

bool IsBoundValue(const Token& token) { return token.kind == TokenKind::Number || token.kind == TokenKind::Parameter; }

std::optional<RownumBound> BoundOf(const TokenSpan& conjunct)
{
    QVector<const Token*> tokens;
    for (int i = conjunct.begin; i < conjunct.end; ++i) {
        if (!IsTrivia(conjunct[i]))
            tokens.append(&conjunct[i]);
    }
    if (tokens.size() != 3 || tokens[1]->kind != TokenKind::Symbol)
        return std::nullopt;
    const QString comparison = tokens[1]->text;
    if (IsWord(*tokens[0], u"ROWNUM") && IsBoundValue(*tokens[2])) {
        if (comparison == QLatin1String("<") || comparison == QLatin1String("<=") || comparison == QLatin1String("="))
            return RownumBound{comparison, tokens[2]->text};
    } else if (IsWord(*tokens[2], u"ROWNUM") && IsBoundValue(*tokens[0])) {
        const QString mirrored = Mirrored(comparison);
        if (!mirrored.isEmpty())
            return RownumBound{mirrored, tokens[0]->text};
    }
    return std::nullopt;
}

} // namespace

std::optional<TokenEdit> WithFirstRowsLimit(const TokenSpan& span, int select, TargetEngine engine)
{
    const SelectLevel level = LevelAt(span, select);
    if (level.where < 0)
        return std::nullopt;
    const QVector<TokenSpan> conjuncts = Conjuncts(span, level.where + 1, level.whereEnd);
    int boundAt = -1;
    std::optional<RownumBound> bound;
    for (int k = 0; k < conjuncts.size() && !bound; ++k) {
        bound = BoundOf(conjuncts[k]);
        boundAt = k;
    }
    if (!bound || level.reordersRows || HasAggregate(span, level))
        return std::nullopt;
    QStringList remaining;
    for (int k = 0; k < conjuncts.size(); ++k) {
        if (k != boundAt)
            remaining.append(TextOf(conjuncts[k]).trimmed());
    }
    QString where = remaining.isEmpty()
                        ? QStringLiteral("\n")
                        : QStringLiteral("WHERE ") + remaining.join(QStringLiteral("\nAND ")) + QLatin1Char('\n');
    const int last = LastSignificant(span, level.whereEnd, level.end);
    const int limitAt = last < 0 ? level.whereEnd : last + 1;
    return TokenEdit{level.where, limitAt,
                     where + TextOf(span.Sub(level.whereEnd, limitAt)) + QLatin1Char('\n') +
                         FirstRowsClause(engine, bound->comparison, bound->value)};
}

} // namespace db::sql
