#include "db/sql/TargetSyntax.h"

#include "db/sql/SqlText.h"

#include <QDate>

namespace db::sql {

QString Placeholder(TargetEngine engine, int number)
{
    const QChar marker = engine == TargetEngine::PostgreSQL ? QLatin1Char('$') : QLatin1Char('?');
    return marker + QString::number(number);
}

// SQLite has no schemas inside one database file, so the suite's objects are
// named schema__object there; PostgreSQL has real schemas.
QString SchemaObjectName(TargetEngine engine, const QVector<NamePart>& parts)
{
    QStringList written;
    QStringList names;
    bool anyQuoted = false;
    for (const NamePart& part : parts) {
        written.append(part.written);
        names.append(part.name);
        anyQuoted = anyQuoted || part.quoted;
    }
    if (engine == TargetEngine::PostgreSQL)
        return written.join(QLatin1Char('.'));
    const QString joined = names.join(QLatin1String("__"));
    return anyQuoted ? QuotedIdentifier(joined) : joined;
}

QString SequenceValue(TargetEngine, SequenceOperation operation, const QString& sequenceName)
{
    const QString function = operation == SequenceOperation::NextValue ? QStringLiteral("ORVEK_NEXTVAL")
                                                                       : QStringLiteral("ORVEK_CURRVAL");
    return function + QLatin1Char('(') + QuotedLiteral(sequenceName) + QLatin1Char(')');
}

QString CurrentDateTime(TargetEngine) { return QStringLiteral("ORVEK_SYSDATE()"); }

QString CurrentUser(TargetEngine) { return QStringLiteral("ORVEK_USER()"); }

QString ArithmeticCall(TargetEngine, const QString& op, const QString& left, const QString& right)
{
    const QString function = op == QLatin1String("-")   ? QStringLiteral("ORVEK_SUBTRACT")
                             : op == QLatin1String("/") ? QStringLiteral("ORVEK_DIVIDE")
                             : op == QLatin1String("*") ? QStringLiteral("ORVEK_MULTIPLY")
                                                        : QStringLiteral("ORVEK_ADD");
    return function + QLatin1Char('(') + left + QStringLiteral(", ") + right + QLatin1Char(')');
}

QString ConcatenationCall(TargetEngine, const QStringList& operands)
{
    return QStringLiteral("ORVEK_CONCAT(") + operands.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A valid literal becomes the stored form itself, so that comparing a DATE
// column with it can use an index; any other goes to TO_DATE, whose error
// says what is wrong in Oracle's words.
QString DateLiteral(TargetEngine, const QString& value)
{
    const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid() && date.year() >= 1)
        return QuotedLiteral(date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    return QStringLiteral("TO_DATE(") + QuotedLiteral(value) + QStringLiteral(", 'YYYY-MM-DD')");
}

// The engine stores a DATE as text and cannot tell a date column from a text
// column while translating; the suite's routine decides for each row.
QString ComparedTextCall(TargetEngine, const QString& compared, const QString& literal)
{
    return QStringLiteral("ORVEK_COMPARED_TEXT(") + compared + QStringLiteral(", ") + literal + QLatin1Char(')');
}

QString SetDifference(TargetEngine) { return QStringLiteral("EXCEPT"); }

QString RowNumber(TargetEngine) { return QStringLiteral("row_number() OVER ()"); }

QString FirstRowsClause(TargetEngine, const QString& comparison, const QString& value)
{
    return QStringLiteral("LIMIT ORVEK_ROWNUM_LIMIT(") + value + QStringLiteral(", ") + QuotedLiteral(comparison)
        + QLatin1Char(')');
}

QString EnableRole(TargetEngine, const QString& role, const QString& password)
{
    return QStringLiteral("SELECT ORVEK_SET_ROLE(") + QuotedLiteral(role) + QStringLiteral(", ")
        + QuotedLiteral(password) + QLatin1Char(')');
}

bool IsForeignParameterMarker(TargetEngine engine, const QString& symbol)
{
    if (symbol.size() != 1)
        return false;
    const char16_t c = symbol[0].unicode();
    if (engine == TargetEngine::PostgreSQL)
        return c == u'$' || c == u'?';
    return c == u'?' || c == u'@' || c == u'$' || c == u'#';
}

} // namespace db::sql
