#include "SuiteDatabase.h"

#include "DemoData.h"
#include "NewFileMove.h"
#include "PasswordHash.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "SuiteDatabaseError.h"
#include "SuiteSql.h"
#include "db/ConnectionSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace suite {
namespace {

void RefuseExistingPath(const QString& path)
{
    if (path.trimmed().isEmpty())
        throw SuiteDatabaseError(QStringLiteral("No file name was given for the suite database."));
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink())
        throw SuiteDatabaseError(
            QStringLiteral("%1 already exists; a suite database is only created as a new file.").arg(path));
    if (!target.absoluteDir().exists())
        throw SuiteDatabaseError(QStringLiteral("The folder %1 does not exist.").arg(target.absolutePath()));
}

void StoreRole(SqliteDatabase& database, const QString& role, const QString& password)
{
    SqliteStatement insert(database, "INSERT INTO ORVEK__ROLE (NOME, SENHA_HASH) VALUES (?1, ?2)");
    insert.Bind(1, role).Bind(2, HashPassword(password)).Run();
}

void Build(const QString& file, const CreateOptions& options, CreatedSuiteDatabase& result)
{
    SqliteDatabase database(file);
    // The file is born in write-ahead-log mode, which it keeps: its first
    // connections need not switch it (an exclusive lock that fails at once
    // while another connection writes), and readers never wait on a writer.
    database.Execute("PRAGMA journal_mode=WAL");
    database.Execute("BEGIN");
    database.Execute(sql::Schema);
    database.Execute(sql::ErrorMessages);
    StoreRole(database, ModuleRoleName, result.RolePassword);
    if (options.Demo)
        result.DemoUsers = InsertDemoData(database);
    database.Execute("COMMIT");
    database.Close();
}

} // namespace

void ChooseRolePassword(const CreateOptions& options, CreatedSuiteDatabase& result)
{
    result.RolePassword = options.RolePassword;
    if (result.RolePassword.isEmpty())
        result.RolePassword = qEnvironmentVariable("ORVEK_ROLE_PASSWORD");
    result.RolePasswordGenerated = result.RolePassword.isEmpty();
    if (result.RolePasswordGenerated)
        result.RolePassword = GeneratePassword(GeneratedRolePasswordLength, UpperCaseAndDigits);
    // Refused before anything is made: a suite whose role password the
    // workstations cannot use would have to be created again.
    if (!db::ConnectionSettings::IsValidRolePassword(result.RolePassword))
        throw SuiteDatabaseError(QStringLiteral("The role password in ORVEK_ROLE_PASSWORD cannot be used: a role "
                                                "password is upper-case letters (A-Z) and digits only, as the "
                                                "workstations' ROLE PASSWORD setting takes it. Nothing was created."));
}

CreatedSuiteDatabase CreateSuiteDatabase(const QString& path, const CreateOptions& options)
{
    RefuseExistingPath(path);
    const QFileInfo target(path);
    CreatedSuiteDatabase result;
    result.Path = target.absoluteFilePath();
    ChooseRolePassword(options, result);

    // Built beside its final name, so the rename stays on one file system;
    // the temporary file is removed on every way out until the rename.
    QTemporaryFile building(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.creating").arg(target.fileName())));
    if (!building.open())
        throw SuiteDatabaseError(
            QStringLiteral("Cannot create a file in %1: %2").arg(target.absolutePath(), building.errorString()));
    building.close();

    Build(building.fileName(), options, result);
    MoveToNewFile(building.fileName(), result.Path);
    building.setAutoRemove(false);
    return result;
}

} // namespace suite
