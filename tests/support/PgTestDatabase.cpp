/*
 * Creates a database with a unique name on the test server and drops it again in the destructor.
 * Each operation opens its own libpq connection and closes it on return, so no session is held
 * between calls. Failures to connect or execute surface as exceptions, except in the destructor,
 * which swallows them.
 */
#include "PgTestDatabase.h"

#include <QCoreApplication>
#include <atomic>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

struct ConnectionClose {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Connection = std::unique_ptr<PGconn, ConnectionClose>;

struct ResultClear {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

Connection connect(const QString& conninfo)
{
    // libpq returns a connection object even when connecting fails; owning it at once means the
    // throw below still releases it.
    Connection c(PQconnectdb(conninfo.toUtf8().constData()));
    // Silences notices, such as the one DROP DATABASE IF EXISTS sends when there is nothing to
    // drop.
    PQsetNoticeProcessor(
        c.get(), [](void*, const char*) {}, nullptr);
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error("the PostgreSQL test server does not answer (" + conninfo.toStdString() +
                                 "; CTest starts it with scripts/pg-test-server): " + PQerrorMessage(c.get()));
    return c;
}

Result exec(PGconn* c, const QString& sql)
{
    Result r(PQexec(c, sql.toUtf8().constData()));
    const ExecStatusType status = PQresultStatus(r.get());
    // Statements with and without rows both count as success. A null result reads as a fatal
    // error, so it throws too.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("PostgreSQL test statement failed: " + std::string(PQerrorMessage(c)) + "\n" +
                                 sql.toStdString());
    return r;
}

} // namespace

QString PgTestDatabase::ServerAdminConnectionString()
{
    // The build's own server (started by CTest before the suites that need
    // it) unless the environment names another.
    const QString admin = qEnvironmentVariable("ORVEK_PG_TEST_ADMIN");
    // A variable that is set but empty counts as not set.
    return admin.isEmpty() ? QStringLiteral(ORVEK_PG_TEST_ADMIN) : admin;
}

PgTestDatabase::PgTestDatabase()
{
    static std::atomic<int> counter{0};
    // The process id separates programs running side by side, the counter the databases within
    // one: the second in process 4711 is orvek_test_4711_2. Lower case and digits need no quoting
    // in SQL.
    name_ = QStringLiteral("orvek_test_%1_%2").arg(getpid()).arg(++counter);
    Connection c = connect(ServerAdminConnectionString());
    // Clears a leftover from an earlier process with the same id; FORCE ends sessions still open
    // on it.
    exec(c.get(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    // Sent separately because CREATE DATABASE cannot run in a transaction block. template0 allows
    // an encoding other than the server's default.
    exec(c.get(), QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name_));
}

PgTestDatabase::~PgTestDatabase()
{
    try {
        Connection c = connect(ServerAdminConnectionString());
        exec(c.get(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    } catch (const std::exception&) {
        // The server goes with the test run anyway.
    }
}

QString PgTestDatabase::AdminConnectionString() const
{
    QString conninfo = ServerAdminConnectionString();
    // Depends on the administrator's string containing exactly "dbname=postgres".
    conninfo.replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=") + name_);
    return conninfo;
}

QStringList PgTestDatabase::EngineParams() const { return {QStringLiteral("SERVER NAME=") + AdminConnectionString()}; }

void PgTestDatabase::Run(const QString& sql) const
{
    Connection c = connect(AdminConnectionString());
    exec(c.get(), sql);
}

QString PgTestDatabase::Scalar(const QString& sql) const
{
    Connection c = connect(AdminConnectionString());
    Result r = exec(c.get(), sql);
    // No row and a NULL value both give a null string.
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return QString();
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}
