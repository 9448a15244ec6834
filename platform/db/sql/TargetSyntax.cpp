#include "db/sql/TargetSyntax.h"

#include "db/sql/SqlText.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

namespace db::sql {

using namespace Qt::StringLiterals;

QString Placeholder(TargetEngine engine, int number)
{
    const QChar marker = engine == TargetEngine::PostgreSQL ? QLatin1Char('$') : QLatin1Char('?');
    return marker + QString::number(number);
}

namespace {

// PostgreSQL folds unquoted names to lower case, where Oracle folds them to
// upper case: a name quoted in upper case is the server's lower-case one,
// while one quoted in mixed case keeps its case.
QString ServerName(const NamePart& part)
{
    if (part.quoted && part.name != part.name.toUpper())
        return part.written;
    const QString lower = part.name.toLower();
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_$]*$"));
    return plain.match(lower).hasMatch() ? lower : QuotedIdentifier(lower);
}

} // namespace

QString NameText(TargetEngine engine, const NamePart& part)
{
    return engine == TargetEngine::PostgreSQL ? ServerName(part) : part.written;
}

// SQLite has no schemas inside one database file, so the suite's objects are
// named schema__object there; PostgreSQL has real schemas, and a package's
// routine is the function package__routine in the package's schema.
QString SchemaObjectName(TargetEngine engine, const QVector<NamePart>& parts)
{
    if (engine == TargetEngine::PostgreSQL) {
        QString object = ServerName(parts[1]);
        if (parts.size() == 3)
            object = ServerName(NamePart{parts[1].name + QStringLiteral("__") + parts[2].name,
                                         parts[1].written + QStringLiteral("__") + parts[2].written,
                                         parts[1].quoted || parts[2].quoted});
        return ServerName(parts[0]) + QLatin1Char('.') + object;
    }
    QString joined;
    bool anyQuoted = false;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (k > 0)
            joined += QLatin1String("__");
        joined += parts[k].name;
        anyQuoted = anyQuoted || parts[k].quoted;
    }
    return anyQuoted ? QuotedIdentifier(joined) : joined;
}

QString SequenceValue(TargetEngine engine, SequenceOperation operation, const QString& sequenceName)
{
    if (engine == TargetEngine::PostgreSQL) {
        // The suite's server draws keys through its own routine, which asks
        // the user's insert right; reading back the last one needs no right.
        const QString function = operation == SequenceOperation::NextValue ? QStringLiteral("orvek.orvek_nextval")
                                                                           : QStringLiteral("currval");
        return function + QLatin1Char('(') + QuotedLiteral(sequenceName.toLower()) + QLatin1Char(')');
    }
    const QString function =
        operation == SequenceOperation::NextValue ? QStringLiteral("ORVEK_NEXTVAL") : QStringLiteral("ORVEK_CURRVAL");
    return function + QLatin1Char('(') + QuotedLiteral(sequenceName) + QLatin1Char(')');
}

// The server's clock when the statement started, to the second, on the
// session's (the workstation's) wall clock.
QString CurrentDateTime(TargetEngine engine)
{
    return engine == TargetEngine::PostgreSQL
               ? QStringLiteral("CAST(date_trunc('second', statement_timestamp()) AS timestamp(0))")
               : QStringLiteral("ORVEK_SYSDATE()");
}

QString CurrentUser(TargetEngine engine)
{
    return engine == TargetEngine::PostgreSQL ? QStringLiteral("upper(session_user)") : QStringLiteral("ORVEK_USER()");
}

QString DualTable(TargetEngine engine)
{
    return engine == TargetEngine::PostgreSQL ? QStringLiteral("(SELECT 'X' AS dummy) dual") : QStringLiteral("DUAL");
}

// On the server, Oracle's built-ins that PostgreSQL lacks or answers
// differently live in the session's own schema (see the driver's runtime).
QString FunctionName(TargetEngine engine, const QString& name)
{
    if (engine != TargetEngine::PostgreSQL)
        return QString();
    if (name == QLatin1String("NVL"))
        return QStringLiteral("COALESCE");
    static const QSet<QString> runtime = {
        QStringLiteral("TO_DATE"),  QStringLiteral("TO_CHAR"),        QStringLiteral("TO_NUMBER"),
        QStringLiteral("TRUNC"),    QStringLiteral("ADD_MONTHS"),     QStringLiteral("LAST_DAY"),
        QStringLiteral("NEXT_DAY"), QStringLiteral("MONTHS_BETWEEN"), QStringLiteral("INSTR"),
        QStringLiteral("SUBSTR"),   QStringLiteral("LPAD"),           QStringLiteral("RPAD"),
        QStringLiteral("GREATEST"), QStringLiteral("LEAST"),          QStringLiteral("REPLACE"),
        QStringLiteral("TRIM"),     QStringLiteral("LTRIM"),          QStringLiteral("RTRIM"),
        QStringLiteral("MOD"),      QStringLiteral("REGEXP_REPLACE"), QStringLiteral("BITAND"),
        QStringLiteral("LENGTHB"),  QStringLiteral("CHR"),            QStringLiteral("TRANSLATE"),
        QStringLiteral("REMAINDER")};
    return runtime.contains(name) ? QStringLiteral("pg_temp.orvek_") + name.toLower() : QString();
}

QString ExtractFunction(TargetEngine engine)
{
    return engine == TargetEngine::PostgreSQL ? QStringLiteral("pg_temp.orvek_extract")
                                              : QStringLiteral("ORVEK_EXTRACT");
}

bool WritesConditionalFunctionsAsCase(TargetEngine engine) { return engine == TargetEngine::PostgreSQL; }

CallForm ArithmeticForm(TargetEngine engine, QStringView op)
{
    const char16_t symbol = op.size() == 1 ? op[0].unicode() : u'+';
    if (engine == TargetEngine::PostgreSQL) {
        // numeric, as Oracle's NUMBER: an integer product never overflows,
        // and a quotient keeps its fraction.
        if (symbol == u'/')
            return {"(CAST("_L1, {}, {}, " AS numeric) / "_L1, ")"_L1};
        if (symbol == u'*')
            return {"(CAST("_L1, {}, {}, " AS numeric) * "_L1, ")"_L1};
        return {symbol == u'-' ? "pg_temp.orvek_subtract("_L1 : "pg_temp.orvek_add("_L1, {}, {}, ", "_L1, ")"_L1};
    }
    const QLatin1StringView function = symbol == u'-'   ? "ORVEK_SUBTRACT("_L1
                                       : symbol == u'/' ? "ORVEK_DIVIDE("_L1
                                       : symbol == u'*' ? "ORVEK_MULTIPLY("_L1
                                                        : "ORVEK_ADD("_L1;
    return {function, {}, {}, ", "_L1, ")"_L1};
}

CallForm ConcatenationForm(TargetEngine engine)
{
    if (engine == TargetEngine::PostgreSQL)
        return {"NULLIF(concat("_L1, "pg_temp.orvek_text("_L1, ")"_L1, ", "_L1, "), '')"_L1};
    return {"ORVEK_CONCAT("_L1, {}, {}, ", "_L1, ")"_L1};
}

// A valid literal becomes the stored form itself, so that comparing a DATE
// column with it can use an index; any other goes to TO_DATE, whose error
// says what is wrong in Oracle's words.
QString DateLiteral(TargetEngine engine, const QString& value)
{
    const bool server = engine == TargetEngine::PostgreSQL;
    const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid() && date.year() >= 1) {
        return (server ? QStringLiteral("TIMESTAMP ") : QString()) +
               QuotedLiteral(date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    }
    return (server ? QStringLiteral("pg_temp.orvek_to_date(") : QStringLiteral("TO_DATE(")) + QuotedLiteral(value) +
           QStringLiteral(", 'YYYY-MM-DD')");
}

// The engine stores a DATE as text and cannot tell a date column from a text
// column while translating; the suite's routine decides for each row.
QString ComparedTextCall(TargetEngine engine, const QString& compared, const QString& literal)
{
    // The server knows a timestamp column when it sees one, and reads the
    // text by its DateStyle.
    if (engine == TargetEngine::PostgreSQL)
        return literal;
    return QStringLiteral("ORVEK_COMPARED_TEXT(") + compared + QStringLiteral(", ") + literal + QLatin1Char(')');
}

QString OrderedListAggregate(TargetEngine engine, const QString& value, const QString& separator,
                             const QString& key, bool descending)
{
    if (engine == TargetEngine::PostgreSQL) {
        // The server's default places NULL keys as Oracle does.
        return QStringLiteral("string_agg(pg_temp.orvek_text(%1), coalesce(%2, '') ORDER BY %3%4)")
            .arg(value, separator, key, descending ? QStringLiteral(" DESC") : QString());
    }
    return QStringLiteral("ORVEK_LISTAGG(%1, %2, %3, %4)")
        .arg(value, separator, key, descending ? QStringLiteral("1") : QStringLiteral("0"));
}

QString PlainTextLiteral(TargetEngine engine, const QString& literal)
{
    // The server's texts and dates are kinds apart.
    if (engine == TargetEngine::PostgreSQL)
        return literal;
    return QStringLiteral("ORVEK_TEXT(") + literal + QLatin1Char(')');
}

QString SetDifference(TargetEngine) { return QStringLiteral("EXCEPT"); }

QString DerivedTableName(TargetEngine engine, int number)
{
    return engine == TargetEngine::PostgreSQL ? QStringLiteral("orvek_derived_%1").arg(number) : QString();
}

// The server refuses a second row itself.
bool ChecksScalarSubqueryRows(TargetEngine engine) { return engine == TargetEngine::SQLite; }

QString ScalarSubqueryOpening(TargetEngine, const QString& value)
{
    return QStringLiteral("SELECT ORVEK_SCALAR(%1) FROM (SELECT").arg(value);
}

bool PlacesNullsByOrder(TargetEngine engine) { return engine == TargetEngine::SQLite; }

QString RowNumber(TargetEngine) { return QStringLiteral("row_number() OVER ()"); }

QString FirstRowsClause(TargetEngine engine, const QString& comparison, const QString& value)
{
    if (engine == TargetEngine::PostgreSQL) {
        // ROWNUM counts only the rows already given: ROWNUM = 2 gives none.
        const QString number = QStringLiteral("CAST(") + value + QStringLiteral(" AS numeric)");
        QString rows;
        // Written in Oracle's terms and translated with the statement; a
        // NULL compared gives no row, as in Oracle.
        if (comparison == QLatin1String("<"))
            rows = QStringLiteral("GREATEST(NVL(CEIL(") + number + QStringLiteral(") - 1, 0), 0)");
        else if (comparison == QLatin1String("<="))
            rows = QStringLiteral("GREATEST(NVL(FLOOR(") + number + QStringLiteral("), 0), 0)");
        else
            rows = QStringLiteral("CASE WHEN ") + number + QStringLiteral(" = 1 THEN 1 ELSE 0 END");
        return QStringLiteral("LIMIT CAST(") + rows + QStringLiteral(" AS bigint)");
    }
    return QStringLiteral("LIMIT ORVEK_ROWNUM_LIMIT(") + value + QStringLiteral(", ") + QuotedLiteral(comparison) +
           QLatin1Char(')');
}

TranslatedStatement EnableRole(TargetEngine engine, const QString& role, const QString& password)
{
    if (engine == TargetEngine::PostgreSQL) {
        // The server shows a statement's text to other sessions (and may log
        // it): the password travels only as a bound value.
        const QString roleName = QStringLiteral("orvek role");
        const QString passwordName = QStringLiteral("orvek password");
        TranslatedStatement statement{
            QStringLiteral("SELECT orvek.orvek_set_role($1, $2)"), {roleName, passwordName}, false, {}};
        statement.ownValues = {{roleName, role}, {passwordName, password}};
        return statement;
    }
    return TranslatedStatement{QStringLiteral("SELECT ORVEK_SET_ROLE(") + QuotedLiteral(role) + QStringLiteral(", ") +
                                   QuotedLiteral(password) + QLatin1Char(')'),
                               {},
                               false,
                               {}};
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
