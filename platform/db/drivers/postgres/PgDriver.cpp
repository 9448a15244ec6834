#include "PgDriver.h"

#include "PgConnection.h"
#include "PgError.h"
#include "OracleRuntime.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QTimeZone>
#include <QUrl>
#include <libpq-fe.h>
#include <vector>

namespace db::postgres {

namespace {

QString serverName(const QStringList& params) { return ParamValueOf(params, QStringLiteral("SERVER NAME")).trimmed(); }

bool isUri(const QString& server)
{
    return server.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           server.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

bool isKeywordString(const QString& server)
{
    static const QRegularExpression keyword(QStringLiteral("(^|\\s)(host|hostaddr|dbname|service)\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    return keyword.match(server).hasMatch();
}

int numberParam(const QStringList& params, const char* name, int fallback)
{
    bool ok = false;
    const int value = ParamValueOf(params, QString::fromLatin1(name)).trimmed().toInt(&ok);
    return ok && value >= 0 ? value : fallback;
}

// Session settings sent with the login, so that they cost no round trip.
// Dates are written in ISO form; a text compared with a date is read day
// first, as the suite's Oracle sessions read '01/02/2026' (the first of
// February). ISO input such as '2026-02-01' reads the same either way.
QByteArray sessionOptions(const QStringList& params)
{
    QByteArray options = "-c DateStyle=ISO,DMY -c IntervalStyle=postgres";
    options += " -c lock_timeout=" + QByteArray::number(numberParam(params, "BUSY TIMEOUT", 5000));
    const int statementTimeout = numberParam(params, "STATEMENT TIMEOUT", 0);
    if (statementTimeout > 0)
        options += " -c statement_timeout=" + QByteArray::number(statementTimeout);
    return options;
}

// Dates without a zone are the workstation's wall clock, as SYSDATE is.
void useLocalTimeZone(PGconn* connection)
{
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (zone.isEmpty())
        return;
    const char* values[] = {zone.constData()};
    PQclear(
        PQexecParams(connection, "SELECT set_config('TimeZone', $1, false)", 1, nullptr, values, nullptr, nullptr, 0));
}

// The workstation goes with the connection, as an Oracle client reports its
// machine to the session (HOST of USERENV): "orvek@HOST". The server keeps
// at most 63 bytes of it.
QByteArray applicationName() { return ("orvek@" + QSysInfo::machineHostName().toUtf8()).left(63); }

PGconn* login(const QStringList& params)
{
    const QByteArray server = serverName(params).toUtf8();
    // Oracle's user names are upper case and PostgreSQL's roles lower case;
    // either way, one user.
    const QByteArray user = ParamValueOf(params, QStringLiteral("USER NAME")).trimmed().toLower().toUtf8();
    const QByteArray password = ParamValueOf(params, QStringLiteral("PASSWORD")).toUtf8();
    const QByteArray timeout = QByteArray::number(numberParam(params, "CONNECT TIMEOUT", 10));
    const QByteArray options = sessionOptions(params);
    const QByteArray application = applicationName();
    // The server text comes first; the values after it override it.
    std::vector<const char*> keywords = {"dbname", "application_name", "client_encoding", "connect_timeout", "options"};
    std::vector<const char*> values = {server.constData(), application.constData(), "UTF8", timeout.constData(),
                                       options.constData()};
    if (!user.isEmpty()) {
        keywords.push_back("user");
        values.push_back(user.constData());
    }
    if (!password.isEmpty()) {
        keywords.push_back("password");
        values.push_back(password.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keywords.data(), values.data(), 1);
}

} // namespace

QString PgDriver::DisplayName(const QString& server)
{
    if (isUri(server))
        return QUrl(server).toDisplayString(QUrl::RemovePassword);
    QString shown = server;
    static const QRegularExpression password(QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'|\\S+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    return shown.replace(password, QStringLiteral("\\1***"));
}

bool PgDriver::Accepts(const QStringList& params) const
{
    const QString server = serverName(params);
    return isUri(server) || isKeywordString(server);
}

namespace {

// A new server session with everything a session of ours needs before its
// first statement; raises EDatabaseError and leaves nothing open on failure.
PGconn* openSession(const QStringList& params)
{
    PGconn* connection = login(params);
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        try {
            PgError::RaiseLoginFailure(PgDriver::DisplayName(serverName(params)), connection);
        } catch (...) {
            PQfinish(connection);
            throw;
        }
    }
    useLocalTimeZone(connection);
    try {
        OracleRuntime::Install(connection);
    } catch (...) {
        PQfinish(connection);
        throw;
    }
    return connection;
}

} // namespace

std::unique_ptr<IConnection> PgDriver::Connect(const QStringList& params)
{
    PGconn* connection = openSession(params);
    // A session lost later is opened again the same way: same server, same
    // user, same settings.
    auto session = std::make_unique<PgConnection>(connection, QString::fromUtf8(PQuser(connection)).toUpper(),
                                                  [params] { return openSession(params); });
    session->LoadSchemas();
    return session;
}

void RegisterPostgresDriver() { RegisterDriver(std::make_shared<PgDriver>()); }

} // namespace db::postgres

namespace {
// The server engine is always there beside the embedded one.
const bool postgresRegistered = (db::postgres::RegisterPostgresDriver(), true);
} // namespace
