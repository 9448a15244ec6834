#include "PgError.h"

#include "db/Exceptions.h"

#include <QRegularExpression>
#include <QStringList>

namespace db::postgres {

namespace {

QString field(const PGresult* result, int code)
{
    const char* value = result ? PQresultErrorField(result, code) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

QString connectionMessage(PGconn* connection) { return QString::fromUtf8(PQerrorMessage(connection)).trimmed(); }

// The server's own text, with its detail when it gives one (which key was
// duplicated, which row is referenced).
QString serverMessage(PGconn* connection, const PGresult* result)
{
    QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty())
        return connectionMessage(connection);
    const QString detail = field(result, PG_DIAG_MESSAGE_DETAIL);
    if (!detail.isEmpty())
        message += QLatin1Char('\n') + detail;
    return message;
}

// "SCHEMA"."TABLE"."COLUMN" of a not-null violation, in Oracle's upper case.
QString NullColumn(const PGresult* result)
{
    QStringList parts;
    for (const int code : {PG_DIAG_SCHEMA_NAME, PG_DIAG_TABLE_NAME, PG_DIAG_COLUMN_NAME}) {
        const QString part = field(result, code);
        if (!part.isEmpty())
            parts << QLatin1Char('"') + part.toUpper() + QLatin1Char('"');
    }
    return parts.join(QLatin1Char('.'));
}

// undefined_column: Oracle's ORA-00904 names the column as written
// unquoted, in upper case, where the server gives the folded lower case.
QString UnknownColumn(const QString& message)
{
    static const QRegularExpression named(QStringLiteral("^column (\\S+) does not exist"));
    const QRegularExpressionMatch match = named.match(message);
    if (!match.hasMatch())
        return message;
    QStringList parts = match.captured(1).remove(QLatin1Char('"')).split(QLatin1Char('.'));
    for (QString& part : parts)
        part = QLatin1Char('"') + part.toUpper() + QLatin1Char('"');
    return QStringLiteral("ORA-00904: %1: invalid identifier").arg(parts.join(QLatin1Char('.')));
}

bool IsNumberTypeMessage(const QString& message)
{
    for (const char* type : {"for type numeric", "for type integer", "for type bigint", "for type smallint",
                             "for type double precision", "for type real"}) {
        if (message.contains(QLatin1String(type)))
            return true;
    }
    return false;
}

// The server's words for failures Oracle names by its own numbers; the
// suite's wording and the users know those.
QString OracleWording(const QString& sqlState, const QString& message, const PGresult* result)
{
    // not_null_violation: Oracle names the column, which the wording shows.
    if (sqlState == QLatin1String("23502"))
        return QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(NullColumn(result));
    // A number with more integer digits than its column's precision.
    if (sqlState == QLatin1String("22003") && message.startsWith(QLatin1String("numeric field overflow")))
        return QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");
    if (sqlState == QLatin1String("42703"))
        return UnknownColumn(message);
    if (sqlState == QLatin1String("22012"))
        return QStringLiteral("ORA-01476: divisor is equal to zero");
    // A text that is no number where one is wanted: compared with a number
    // column, or converted.
    if (sqlState == QLatin1String("22P02") && IsNumberTypeMessage(message))
        return QStringLiteral("ORA-01722: invalid number\n%1").arg(message);
    // grouping_error: a column neither grouped nor aggregated.
    if (sqlState == QLatin1String("42803"))
        return QStringLiteral("ORA-00979: not a GROUP BY expression\n%1").arg(message);
    // unique_violation: Oracle names the constraint, SCHEMA.NAME.
    if (sqlState == QLatin1String("23505"))
        return QStringLiteral("ORA-00001: unique constraint (%1.%2) violated\n%3")
            .arg(field(result, PG_DIAG_SCHEMA_NAME).toUpper(), field(result, PG_DIAG_CONSTRAINT_NAME).toUpper(),
                 message);
    // string_data_right_truncation: the server does not say which column.
    if (sqlState == QLatin1String("22001"))
        return QStringLiteral("ORA-12899: value too large for column\n%1").arg(message);
    if (sqlState == QLatin1String("42P01"))
        return QStringLiteral("ORA-00942: table or view does not exist\n%1").arg(message);
    // cardinality_violation: a subquery standing for one value gave more rows.
    if (sqlState == QLatin1String("21000") && message.contains(QLatin1String("more than one row")))
        return QStringLiteral("ORA-01427: single-row subquery returns more than one row\n%1").arg(message);
    // object_not_in_prerequisite_state: CURRVAL before any NEXTVAL.
    if (sqlState == QLatin1String("55000") && message.startsWith(QLatin1String("currval of sequence")))
        return QStringLiteral("ORA-08002: sequence CURRVAL is not yet defined in this session\n%1").arg(message);
    // syntax_error: Oracle tells a statement it cannot parse by several
    // codes; the server's words after the code say where it stopped.
    if (sqlState == QLatin1String("42601"))
        return QStringLiteral("ORA-00900: invalid SQL statement\n%1").arg(message);
    // undefined_function: Oracle takes an unknown function for an unknown name.
    if (sqlState == QLatin1String("42883"))
        return QStringLiteral("ORA-00904: invalid identifier\n%1").arg(message);
    // cannot_coerce: a date multiplied, for one
    if (sqlState == QLatin1String("42846"))
        return QStringLiteral("ORA-00932: inconsistent datatypes (%1)").arg(message);
    return message;
}

} // namespace

bool PgError::IsLockConflictState(const QString& sqlState)
{
    // lock_not_available (a lock_timeout or NOWAIT), deadlock_detected,
    // serialization_failure
    return sqlState == QLatin1String("55P03") || sqlState == QLatin1String("40P01") ||
           sqlState == QLatin1String("40001");
}

bool PgError::IsConnectionLostState(const QString& sqlState)
{
    // class 08 (connection exception), and the server shutting the session
    // down (admin_shutdown, crash_shutdown, cannot_connect_now)
    return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
           sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

void PgError::RaiseFromResult(PGconn* connection, const PGresult* result)
{
    QString sqlState = field(result, PG_DIAG_SQLSTATE);
    const bool lost = PQstatus(connection) == CONNECTION_BAD || IsConnectionLostState(sqlState);
    QString message = OracleWording(sqlState, serverMessage(connection, result), result);
    if (lost) {
        if (sqlState.isEmpty())
            sqlState = QStringLiteral("08006");
        message = QStringLiteral("The connection to the database server was lost: %1").arg(message);
    }
    throw EDatabaseError(message, sqlState, IsLockConflictState(sqlState), lost);
}

void PgError::RaiseLoginFailure(const QString& server, PGconn* connection)
{
    const QString message = connection ? connectionMessage(connection) : QStringLiteral("out of memory");
    // libpq gives no SQLSTATE for a refused login; its text tells which.
    const bool refused =
        message.contains(QLatin1String("authentication failed")) || message.contains(QLatin1String("does not exist"));
    if (refused) {
        // Oracle's number for a refused login, which the host's login
        // window recognises to ask again.
        throw EDatabaseError(QStringLiteral("ORA-01017: invalid username/password; logon denied (%1)").arg(message),
                             QStringLiteral("28P01"), false, false);
    }
    throw EDatabaseError(QStringLiteral("Cannot connect to the database server %1: %2").arg(server, message),
                         QStringLiteral("08001"), false, false);
}

} // namespace db::postgres
