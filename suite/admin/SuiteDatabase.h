#pragma once

#include "SchemaSteps.h"

#include <QList>
#include <QString>

namespace suite {

// A user of the suite with the password that was made for it, reported once
// when the database is created.
struct SuiteUser {
    QString Login; // upper case, as the suite stores it
    QString Name;
    QString Password;
    bool NoInsert = false;
    bool NoUpdate = false;
    bool NoDelete = false;
};

struct CreateOptions {
    // Adds the demo set: two companies, two users, three scale models.
    bool Demo = false;
    // The password of the role ORVEK_USER. Empty: the environment variable
    // ORVEK_ROLE_PASSWORD when set, else a generated one.
    QString RolePassword;
};

struct CreatedSuiteDatabase {
    QString Path; // the file, or the database and its server
    QString RolePassword;
    bool RolePasswordGenerated = false;
    QList<SuiteUser> DemoUsers;
};

// The role that the module enables after logging in by itself, and the
// length of a generated password for it (upper-case letters and digits).
inline const QString ModuleRoleName = QStringLiteral("ORVEK_USER");
inline constexpr int GeneratedRolePasswordLength = 29;

// Fills in the role password: the one given, else the environment variable
// ORVEK_ROLE_PASSWORD, else a new one (and says which). Raises
// SuiteDatabaseError for one that breaks the role passwords' rule.
void ChooseRolePassword(const CreateOptions& options, CreatedSuiteDatabase& result);

// Creates a new suite database at `path`. Refuses a path that exists. The
// database is built in a temporary file in the same folder and renamed into
// place at the end, so a failure leaves nothing behind; the file is readable
// by its owner only, as it holds password hashes. Raises SuiteDatabaseError.
CreatedSuiteDatabase CreateSuiteDatabase(const QString& path, const CreateOptions& options = {});

// Brings an existing suite database file up to the latest schema with the
// steps it lacks, in one transaction, and records them; a file already at
// the latest version is left as it was. Nothing that is there is dropped or
// rewritten. Connections opened before the upgrade keep the triggers they
// had: the workstations start the new version's behaviour at their next
// login. Raises SuiteDatabaseError, the file unchanged.
UpgradeReport UpgradeSuiteDatabase(const QString& path);

} // namespace suite
