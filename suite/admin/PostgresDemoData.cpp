/*
 * Fills a suite database on a server with the demo set and makes login roles for its users.
 * InsertPostgresDemoData first checks that none of the roles exists, then inserts the records,
 * then creates each user with a new password. Nothing here opens a transaction, so a caller that
 * wants all or nothing must wrap the call in one.
 */
#include "PostgresDemoData.h"

#include "DemoSet.h"
#include "PasswordHash.h"
#include "PostgresConnection.h"
#include "PostgresSql.h"
#include "SuiteDatabaseError.h"

namespace suite {
namespace {

void InsertCompanies(PostgresConnection& connection)
{
    for (const DemoCompany& company : DemoCompanies())
        connection.Execute(QStringLiteral("INSERT INTO orvek_fis.empresa (codigo_empresa, razao_social, logotipo) "
                                          "VALUES ($1, $2, $3::bytea)"),
                           {company.Code, company.Name, company.Logo});
}

void InsertRows(PostgresConnection& connection, const QString& table, const QString& columns, int columnCount,
                const QList<QVariantList>& rows)
{
    // One statement serves all rows. Values match columns by position, so each row must hold
    // columnCount values in the order of the column list; the server rejects a different number.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.toLower(), NumberedParameters(QLatin1Char('$'), columnCount));
    for (const QVariantList& values : rows)
        connection.Execute(insert, values);
}

void InsertScales(PostgresConnection& connection)
{
    InsertRows(connection, QStringLiteral("orvek_pcp.balanca"), QString::fromLatin1(DemoScaleColumns),
               DemoScaleColumnCount, DemoScaleRows());
    // The sequence continues after the demo models.
    connection.Execute(QStringLiteral(
        "SELECT setval('orvek_pcp.sq_balanca', (SELECT max(id_balanca) FROM orvek_pcp.balanca)::bigint)"));
}

QString RoleName(const SuiteUser& user) { return user.Login.toLower(); }

void RefuseExistingRole(PostgresConnection& connection, const QString& role)
{
    // pg_roles lists the roles of the whole server, so a role made for another database is found
    // too. A null Value means that no row matched.
    if (!connection.Value(QStringLiteral("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = $1"), {role}).isNull())
        throw SuiteDatabaseError(
            QStringLiteral("The role %1 already exists on this server; the demo users are only "
                           "created as new roles. Drop it first, or create the database without --demo.")
                .arg(role));
}

} // namespace

void CreatePostgresUser(PostgresConnection& connection, const SuiteUser& user)
{
    const QString role = RoleName(user);
    // CREATE ROLE takes no bound parameters, hence the quoted texts. The role orvek_user must
    // exist already, or the statement fails.
    connection.Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2 IN ROLE orvek_user")
                           .arg(connection.QuotedIdentifier(role),
                                connection.QuotedLiteral(connection.EncryptedPassword(role, user.Password))));
    // The two spellings differ on purpose of the code: a login Ana becomes the role ana and the
    // row ANA.
    connection.Execute(
        QStringLiteral("INSERT INTO orvek.usuario (login, nome, no_insert, no_update, no_delete) "
                       "VALUES ($1, $2, $3, $4, $5)"),
        {user.Login.toUpper(), user.Name, user.NoInsert ? 1 : 0, user.NoUpdate ? 1 : 0, user.NoDelete ? 1 : 0});
}

void InsertPostgresDemoRecords(PostgresConnection& connection)
{
    InsertCompanies(connection);
    InsertScales(connection);
    // The demo's history tells how the models came to be; the lines the
    // trigger wrote as they were inserted here make way for it.
    connection.ExecuteScript(QStringLiteral("DELETE FROM orvek_pcp.balanca_historico"));
    // Runs after the DELETE, which has no WHERE and empties the whole history table; a database
    // with history of its own would lose it.
    InsertRows(connection, QStringLiteral("orvek_pcp.balanca_historico"), DemoHistoryColumns(), DemoHistoryColumnCount,
               DemoHistoryRows());
    connection.Execute(QStringLiteral("SELECT setval('orvek_pcp.sq_balanca_historico', "
                                      "(SELECT max(id_historico) FROM orvek_pcp.balanca_historico)::bigint)"));
    connection.ExecuteScript(QString::fromUtf8(sql::PostgresDemoRule));
}

QList<SuiteUser> InsertPostgresDemoData(PostgresConnection& connection)
{
    QList<SuiteUser> users = DemoUsers();
    // All roles are checked before the first insert, so a clash is reported before anything is
    // written.
    for (const SuiteUser& user : users)
        RefuseExistingRole(connection, RoleName(user));
    InsertPostgresDemoRecords(connection);
    // Taken by reference so that the password reaches the returned list; the server receives only
    // a verifier, from which the clear text cannot be read back.
    for (SuiteUser& user : users) {
        user.Password = GeneratePassword(DemoUserPasswordLength, LettersAndDigits);
        CreatePostgresUser(connection, user);
    }
    return users;
}

} // namespace suite
