#include "PgError.h"

#include "db/Exceptions.h"

namespace db::postgres {

namespace {

QString field(const PGresult* result, int code)
{
    const char* value = result ? PQresultErrorField(result, code) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

QString connectionMessage(PGconn* connection)
{
    return QString::fromUtf8(PQerrorMessage(connection)).trimmed();
}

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

// The server's words for failures Oracle names by its own numbers; the
// suite's wording and the users know those.
QString OracleWording(const QString& sqlState, const QString& message)
{
    if (sqlState == QLatin1String("22012"))
        return QStringLiteral("ORA-01476: divisor is equal to zero");
    if (sqlState == QLatin1String("22P02") && message.contains(QLatin1String("for type numeric")))
        return QStringLiteral("ORA-01722: invalid number");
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
    QString message = OracleWording(sqlState, serverMessage(connection, result));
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
    const bool refused = message.contains(QLatin1String("authentication failed")) ||
                         message.contains(QLatin1String("does not exist"));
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
