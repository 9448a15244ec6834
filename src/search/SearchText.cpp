#include "SearchText.h"

#include "framework/ClauseMarkers.h"
#include "db/sql/SqlText.h"

namespace search_text {

namespace {

bool blankOrControl(QChar c) { return c.unicode() <= 0x20; }

QString mapAsciiLetters(const QString& text, char16_t from, char16_t to, int shift)
{
    QString mapped = text;
    for (QChar& c : mapped)
        if (c.unicode() >= from && c.unicode() <= to)
            c = QChar(c.unicode() + shift);
    return mapped;
}

} // namespace

QString TrimBlanksAndControls(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blankOrControl(text.at(first)))
        ++first;
    while (last > first && blankOrControl(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QString UpperAsciiLetters(const QString& text) { return mapAsciiLetters(text, u'a', u'z', 'A' - 'a'); }

QString LikePattern(MatchMode mode, const QString& typed)
{
    const QString text = TrimBlanksAndControls(UpperAsciiLetters(typed));
    const QString percent = QStringLiteral("%");
    switch (mode) {
    case MatchMode::StartsWith: return text + percent;
    case MatchMode::EndsWith: return percent + text;
    case MatchMode::Contains: break;
    }
    return percent + text + percent;
}

QString Predicado(const QString& operador, const QString& valor, const QString& caseFunction)
{
    const QString v = TrimBlanksAndControls(valor);
    const auto literal = [&caseFunction](const QString& text) {
        const QString quoted = db::sql::QuotedLiteral(text);
        return caseFunction.isEmpty() ? quoted : caseFunction + QLatin1Char('(') + quoted + QLatin1Char(')');
    };
    const QString percent = QStringLiteral("%");
    const QString like = QStringLiteral("LIKE ");
    const QString blank = QStringLiteral(" ");
    if (operador == QLatin1String("Contendo"))
        return like + literal(percent + v + percent) + blank;
    if (operador == QLatin1String("Iniciado"))
        return like + literal(v + percent) + blank;
    if (operador == QLatin1String("Finalizado"))
        return like + literal(percent + v) + blank;
    return operador + blank + literal(v) + blank;
}

QString ConditionLine(const QString& column, const QString& operador, const QString& typed, LetterCase letterCase)
{
    const QString quoted = db::sql::QuotedIdentifier(column);
    if (letterCase == LetterCase::Exact)
        return QStringLiteral("WHERE ") + quoted + QLatin1Char(' ') + Predicado(operador, typed);
    // The database raises (or lowers) the typed text with the same function
    // it applies to the column, so accented letters compare as the engine
    // sees them whatever its locale.
    const QString caseFunction = letterCase == LetterCase::Upper ? QStringLiteral("Upper") : QStringLiteral("Lower");
    return QStringLiteral("WHERE ") + caseFunction + QLatin1Char('(') + quoted + QStringLiteral(") ") +
           Predicado(operador, typed, caseFunction);
}

QStringList WithCondition(const QStringList& sql, const QString& conditionLine)
{
    const int w = qMax(0, clause_markers::LastLineWith(sql, clause_markers::WhereMarker()));
    const int o = qMax(0, clause_markers::LastLineWith(sql, clause_markers::OrderByMarker()));
    QStringList lines = sql;
    if (o > w)
        lines.remove(w, o - w);
    lines.insert(w, clause_markers::WhereMarker());
    lines.insert(w + 1, conditionLine);
    return lines;
}

QStringList WordSearchLayout(const QString& callerSql, const QString& orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), callerSql, QStringLiteral(")"), clause_markers::WhereMarker(),
                      clause_markers::OrderByMarker()};
    const QString order = TrimBlanksAndControls(orderField);
    if (!order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + db::sql::QuotedIdentifier(order);
    return lines;
}

QStringList MultiSelectLayout(const QString& callerSql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), callerSql, QStringLiteral(") T "), clause_markers::WhereMarker(),
            clause_markers::OrderByMarker()};
}

} // namespace search_text
