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

bool HasTable(SqliteDatabase& database, const char* name)
{
    SqliteStatement probe(database, "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ?1");
    probe.Bind(1, QString::fromLatin1(name));
    return probe.Step();
}

int RecordedVersion(SqliteDatabase& database)
{
    SqliteStatement version(database, "SELECT coalesce(max(VERSAO), 0) FROM ORVEK__VERSAO_ESQUEMA");
    return version.Step() ? static_cast<int>(version.IntegerColumn(0)) : 0;
}

VersionedDatabase SqliteSteps(SqliteDatabase& database)
{
    return {[&database](const SchemaStep& step) { database.Execute(step.SqliteScript); },
            [&database](int version, const QString& description) {
                SqliteStatement insert(database, "INSERT INTO ORVEK__VERSAO_ESQUEMA (VERSAO, DESCRICAO, APLICADA_EM) "
                                                 "VALUES (?1, ?2, datetime('now', 'localtime'))");
                insert.Bind(1, version).Bind(2, description).Run();
            }};
}

// The file's own mark of its schema, for tools that look at it without the
// suite's tables.
void MarkUserVersion(SqliteDatabase& database)
{
    database.Execute(QByteArray("PRAGMA user_version = " + QByteArray::number(RecordedVersion(database))).constData());
}

// The base scripts, then every later step, each recorded.
void BuildSchema(SqliteDatabase& database)
{
    database.Execute(sql::Schema);
    database.Execute(sql::ErrorMessages);
    database.Execute(sql::SchemaVersion);
    const VersionedDatabase steps = SqliteSteps(database);
    steps.Record(BaseSchemaVersion, BaseSchemaDescription);
    ApplyMissingSteps(BaseSchemaVersion, database.Path(), steps);
    MarkUserVersion(database);
}

void Build(const QString& file, const CreateOptions& options, CreatedSuiteDatabase& result)
{
    SqliteDatabase database(file);
    // The file is born in write-ahead-log mode, which it keeps: its first
    // connections need not switch it (an exclusive lock that fails at once
    // while another connection writes), and readers never wait on a writer.
    database.Execute("PRAGMA journal_mode=WAL");
    database.Execute("BEGIN");
    BuildSchema(database);
    StoreRole(database, ModuleRoleName, result.RolePassword);
    if (options.Demo)
        result.DemoUsers = InsertDemoData(database);
    database.Execute("COMMIT");
    database.Close();
}

} // namespace

UpgradeReport UpgradeSuiteDatabase(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw SuiteDatabaseError(QStringLiteral("%1 is no suite database file; nothing was upgraded.").arg(path));
    UpgradeReport report;
    report.Path = file.absoluteFilePath();
    SqliteDatabase database(report.Path);
    // Taken at once, so that no workstation writes between the look at the
    // versions and the steps.
    database.Execute("BEGIN IMMEDIATE");
    try {
        if (!HasTable(database, "ORVEK_PCP__BALANCA"))
            throw SuiteDatabaseError(
                QStringLiteral("%1 holds no suite database; nothing was upgraded.").arg(report.Path));
        report.VersionsRecorded = HasTable(database, "ORVEK__VERSAO_ESQUEMA");
        database.Execute(sql::SchemaVersion);
        const VersionedDatabase steps = SqliteSteps(database);
        // A database older than the table is at the base version.
        if (RecordedVersion(database) == 0)
            steps.Record(BaseSchemaVersion, BaseSchemaDescription);
        report.FromVersion = RecordedVersion(database);
        report.Applied = ApplyMissingSteps(report.FromVersion, report.Path, steps);
        report.ToVersion = RecordedVersion(database);
        MarkUserVersion(database);
        database.Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    database.Close();
    return report;
}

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
