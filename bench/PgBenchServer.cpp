#include "PgBenchServer.h"

#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The administrator's connection string with another database in it; later
// keywords win in libpq's connection strings.
std::string withDatabase(const std::string& admin, const std::string& database)
{
    return admin + " dbname=" + database;
}

bool succeeded(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

PgBenchServer::PgBenchServer(const std::string& program) : program_(program)
{
    const char* admin = std::getenv("ORVEK_PG_BENCH_ADMIN");
    if (!admin || !*admin)
        Fail("ORVEK_PG_BENCH_ADMIN names no server (scripts/run-bench starts one with scripts/pg-test-server)");
    adminText_ = admin;
    database_ = "orvek_" + program + "_" + std::to_string(getpid());
    server_ = PQconnectdb(adminText_.c_str());
    if (PQstatus(server_) != CONNECTION_OK)
        Fail("the benchmark server does not answer: " + std::string(PQerrorMessage(server_)));
    PQsetNoticeProcessor(
        server_, [](void*, const char*) {}, nullptr);
    Exec(server_, "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    Exec(server_, "CREATE DATABASE " + database_ + " TEMPLATE template0 ENCODING 'UTF8'");
    admin_ = Connect();
}

PgBenchServer::~PgBenchServer()
{
    PQfinish(admin_);
    PQclear(PQexec(server_, ("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)").c_str()));
    PQfinish(server_);
}

QString PgBenchServer::ConnectionString() const { return QString::fromStdString(withDatabase(adminText_, database_)); }

QString PgBenchServer::Uri() const
{
    QStringList query;
    PQconninfoOption* options = PQconninfoParse(adminText_.c_str(), nullptr);
    if (!options)
        Fail("ORVEK_PG_BENCH_ADMIN is no connection string libpq reads");
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        const QString keyword = QString::fromLatin1(option->keyword);
        if (option->val &&
            (keyword == QLatin1String("host") || keyword == QLatin1String("port") || keyword == QLatin1String("user")))
            query << keyword + QLatin1Char('=') +
                         QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(option->val)));
    }
    PQconninfoFree(options);
    return QStringLiteral("postgresql:///%1?%2").arg(QString::fromStdString(database_), query.join(QLatin1Char('&')));
}

PGconn* PgBenchServer::Connect() const
{
    PGconn* connection = PQconnectdb(withDatabase(adminText_, database_).c_str());
    if (PQstatus(connection) != CONNECTION_OK)
        Fail("cannot connect to the benchmark database: " + std::string(PQerrorMessage(connection)));
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    return connection;
}

PGresult* PgBenchServer::Exec(PGconn* connection, const std::string& sql, bool keep) const
{
    PGresult* result = PQexec(connection, sql.c_str());
    if (!succeeded(result))
        Fail(std::string(PQerrorMessage(connection)) + "\n" + sql);
    if (keep)
        return result;
    PQclear(result);
    return nullptr;
}

PGresult* PgBenchServer::Prepare(PGconn* connection, const char* name, const char* sql, int params) const
{
    PGresult* result = PQprepare(connection, name, sql, params, nullptr);
    if (!succeeded(result))
        Fail(std::string(PQerrorMessage(connection)) + "\n" + sql);
    return result;
}

PGresult* PgBenchServer::ExecPrepared(PGconn* connection, const char* name, int params, const char* const* values) const
{
    PGresult* result = PQexecPrepared(connection, name, params, values, nullptr, nullptr, 0);
    if (!succeeded(result))
        Fail(PQerrorMessage(connection));
    return result;
}

std::string PgBenchServer::ItemTable(const std::string& name, int rows)
{
    // The key is added after the rows: one index build instead of a million
    // insertions into it.
    return "CREATE TABLE " + name +
           " (id numeric(10) NOT NULL, name varchar(40), qty numeric(10), price numeric(12,2), "
           "created timestamp(0));"
           "INSERT INTO " +
           name +
           " SELECT i, 'item number ' || i, i % 1000, i * 0.25, "
           "timestamp '2026-01-01 08:00:00' + (i % 400) * interval '1 day' FROM generate_series(1, " +
           std::to_string(rows) +
           ") i;"
           "ALTER TABLE " +
           name +
           " ADD PRIMARY KEY (id);"
           "ANALYZE " +
           name;
}

void PgBenchServer::Fail(const std::string& what) const
{
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), what.c_str());
    std::exit(1);
}
