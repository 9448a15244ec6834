/*
 * Creates the suite's objects in a PostgreSQL database, or upgrades those already there. Both ways
 * open a connection and do their writing inside InTransaction, which commits at the end or rolls
 * back and passes the exception on. Both also reach ApplyMissingSteps through the two callbacks of
 * PostgresSteps. Creation starts from the base version, and an upgrade from the highest version
 * recorded in orvek.versao_esquema.
 */
#include "PostgresSuiteDatabase.h"

#include "PostgresConnection.h"
#include "PostgresDemoData.h"
#include "PostgresSql.h"
#include "SuiteDatabaseError.h"
#include "SuiteSql.h"

#include <functional>

namespace suite {
namespace {

void RefuseDatabaseWithTheSuite(PostgresConnection& connection)
{
    // string_agg over no rows gives NULL, so a null value means that none of the four schemas
    // exists. One of them is enough to refuse.
    const QVariant schema = connection.Value(
        QStringLiteral("SELECT string_agg(nspname, ', ' ORDER BY nspname) FROM pg_catalog.pg_namespace "
                       "WHERE nspname IN ('orvek', 'orvek_pcp', 'orvek_fis', 'orvek_cripto')"));
    if (!schema.isNull())
        throw SuiteDatabaseError(QStringLiteral("The %1 already holds the suite's objects (schema %2); the suite's "
                                                "objects are only created in an empty database.")
                                     .arg(connection.Description(), schema.toString()));
}

// The wording rows are shared with the embedded engine, whose script names
// the tables in its own way.
QString SharedErrorMessages()
{
    return QString::fromUtf8(sql::ErrorMessages)
        .replace(QLatin1String("ORVEK__MENSAGEM_ERRO"), QLatin1String("orvek.mensagem_erro"))
        .replace(QLatin1String("ORVEK__LEGENDA_COLUNA"), QLatin1String("orvek.legenda_coluna"));
}

void StoreRole(PostgresConnection& connection, const QString& role, const QString& password)
{
    // The server computes a Blowfish hash of cost 10 with a new salt. The salt is part of the
    // stored text, so the same password gives a different hash each time.
    connection.Execute(QStringLiteral("INSERT INTO orvek.orvek_role (nome, senha_hash) "
                                      "VALUES ($1, orvek_cripto.crypt($2, orvek_cripto.gen_salt('bf', 10)))"),
                       {role, password});
}

// Runs `work` in one transaction: all of it or nothing.
void InTransaction(PostgresConnection& connection, const std::function<void()>& work)
{
    connection.ExecuteScript(QStringLiteral("BEGIN"));
    try {
        // An error must leave `work` as an exception. PostgreSQL answers COMMIT in a failed
        // transaction with a rollback and no error, so a swallowed failure would look like
        // success.
        work();
        connection.ExecuteScript(QStringLiteral("COMMIT"));
    } catch (...) {
        // Nothing of a failed change stays: not even a role made on the way.
        try {
            connection.ExecuteScript(QStringLiteral("ROLLBACK"));
        } catch (const SuiteDatabaseError&) {
            // A lost connection has rolled back on the server already.
        }
        // Passes on the first exception, not one from the ROLLBACK.
        throw;
    }
}

bool HasRelation(PostgresConnection& connection, const QString& name)
{
    // to_regclass gives NULL for an unknown name, where a cast to regclass would raise an error
    // and spoil the open transaction.
    return !connection.Value(QStringLiteral("SELECT pg_catalog.to_regclass($1)::text"), {name}).isNull();
}

int RecordedVersion(PostgresConnection& connection)
{
    // An empty table gives 0, below BaseSchemaVersion, which tells "nothing recorded" from a real
    // version. The table itself must exist.
    return connection.Value(QStringLiteral("SELECT coalesce(max(versao), 0)::integer FROM orvek.versao_esquema"))
        .toInt();
}

// Both callbacks hold the connection by reference, so the returned object must not outlive it.
VersionedDatabase PostgresSteps(PostgresConnection& connection)
{
    return {[&connection](const SchemaStep& step) { connection.ExecuteScript(QString::fromUtf8(step.PostgresScript)); },
            [&connection](int version, const QString& description) {
                connection.Execute(
                    QStringLiteral("INSERT INTO orvek.versao_esquema (versao, descricao) VALUES ($1, $2)"),
                    {version, description});
            }};
}

// The base scripts' versions, then every later step, each recorded.
void BuildLaterSteps(PostgresConnection& connection)
{
    connection.ExecuteScript(QString::fromUtf8(sql::PostgresSchemaVersion));
    const VersionedDatabase steps = PostgresSteps(connection);
    // The base version is recorded by hand because ApplyMissingSteps records only the steps it
    // runs.
    steps.Record(BaseSchemaVersion, BaseSchemaDescription);
    ApplyMissingSteps(BaseSchemaVersion, connection.Description(), steps);
}

} // namespace

UpgradeReport UpgradePostgresSuiteDatabase(const QString& target)
{
    PostgresConnection connection(target);
    UpgradeReport report;
    report.Path = connection.Description();
    InTransaction(connection, [&] {
        if (!HasRelation(connection, QStringLiteral("orvek_pcp.balanca")))
            throw SuiteDatabaseError(
                QStringLiteral("The %1 holds no suite; nothing was upgraded.").arg(connection.Description()));
        // Held to the end: no workstation writes a scale model, and no
        // second upgrade starts, between the look at the versions and the
        // steps.
        connection.ExecuteScript(QStringLiteral("LOCK TABLE orvek_pcp.balanca IN SHARE ROW EXCLUSIVE MODE"));
        // Asked before the script below runs, because RecordedVersion needs the table to be there
        // afterwards in either case.
        report.VersionsRecorded = HasRelation(connection, QStringLiteral("orvek.versao_esquema"));
        connection.ExecuteScript(QString::fromUtf8(sql::PostgresSchemaVersion));
        const VersionedDatabase steps = PostgresSteps(connection);
        // A database older than the table is at the base version.
        if (RecordedVersion(connection) == 0)
            steps.Record(BaseSchemaVersion, BaseSchemaDescription);
        report.FromVersion = RecordedVersion(connection);
        // With no version recorded, 1 is stored above, FromVersion is 1, step 2 runs and ToVersion
        // becomes 2. A database already at 2 runs nothing and reports 2 for both.
        report.Applied = ApplyMissingSteps(report.FromVersion, report.Path, steps);
        report.ToVersion = RecordedVersion(connection);
    });
    return report;
}

bool IsServerTarget(const QString& target)
{
    // The comparison is case-sensitive and knows only the two URI forms; a connection string such
    // as "host=db dbname=suite" gives false.
    return target.startsWith(QLatin1String("postgresql://")) || target.startsWith(QLatin1String("postgres://"));
}

CreatedSuiteDatabase CreatePostgresSuiteDatabase(const QString& target, const CreateOptions& options)
{
    PostgresConnection connection(target);
    RefuseDatabaseWithTheSuite(connection);
    CreatedSuiteDatabase result;
    result.Path = connection.Description();
    // Chosen before the transaction begins, so an unusable password stops the creation with
    // nothing written.
    ChooseRolePassword(options, result);

    InTransaction(connection, [&] {
        // The order matters: the wording rows go into tables that must exist by then, and
        // StoreRole needs both orvek.orvek_role and the functions in orvek_cripto.
        connection.ExecuteScript(QString::fromUtf8(sql::PostgresSchema));
        connection.ExecuteScript(QString::fromUtf8(sql::PostgresSession));
        connection.ExecuteScript(SharedErrorMessages());
        connection.ExecuteScript(QString::fromUtf8(sql::PostgresErrorMessages));
        connection.ExecuteScript(QString::fromUtf8(sql::PostgresPrivileges));
        BuildLaterSteps(connection);
        StoreRole(connection, ModuleRoleName, result.RolePassword);
        // Comes last because the demo users join orvek_user, and their roles vanish with the rest
        // if anything fails.
        if (options.Demo)
            result.DemoUsers = InsertPostgresDemoData(connection);
    });
    return result;
}

} // namespace suite
