#include "PostgresSuiteDatabase.h"

#include "PostgresConnection.h"
#include "PostgresDemoData.h"
#include "PostgresSql.h"
#include "SuiteDatabaseError.h"
#include "SuiteSql.h"

namespace suite {
namespace {

void RefuseDatabaseWithTheSuite(PostgresConnection& connection)
{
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
    connection.Execute(QStringLiteral("INSERT INTO orvek.orvek_role (nome, senha_hash) "
                                      "VALUES ($1, orvek_cripto.crypt($2, orvek_cripto.gen_salt('bf', 10)))"),
                       {role, password});
}

} // namespace

bool IsServerTarget(const QString& target)
{
    return target.startsWith(QLatin1String("postgresql://")) || target.startsWith(QLatin1String("postgres://"));
}

CreatedSuiteDatabase CreatePostgresSuiteDatabase(const QString& target, const CreateOptions& options)
{
    PostgresConnection connection(target);
    RefuseDatabaseWithTheSuite(connection);
    CreatedSuiteDatabase result;
    result.Path = connection.Description();
    ChooseRolePassword(options, result);

    connection.ExecuteScript(QStringLiteral("BEGIN"));
    try {
        connection.ExecuteScript(QString::fromUtf8(sql::PostgresSchema));
        connection.ExecuteScript(QString::fromUtf8(sql::PostgresSession));
        connection.ExecuteScript(SharedErrorMessages());
        connection.ExecuteScript(QString::fromUtf8(sql::PostgresErrorMessages));
        connection.ExecuteScript(QString::fromUtf8(sql::PostgresPrivileges));
        StoreRole(connection, ModuleRoleName, result.RolePassword);
        if (options.Demo)
            result.DemoUsers = InsertPostgresDemoData(connection);
        connection.ExecuteScript(QStringLiteral("COMMIT"));
    } catch (...) {
        // Nothing of a failed creation stays: not even a role made on the way.
        try {
            connection.ExecuteScript(QStringLiteral("ROLLBACK"));
        } catch (const SuiteDatabaseError&) {
            // A lost connection has rolled back on the server already.
        }
        throw;
    }
    return result;
}

} // namespace suite
