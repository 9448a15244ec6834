#pragma once

#include "SuiteDatabase.h"

namespace suite {

// Whether `target` names a database on a PostgreSQL server
// (postgresql://host[:port]/dbname or postgres://...) rather than a file.
bool IsServerTarget(const QString& target);

// Creates the suite's objects in the existing, empty database that `target`
// names, logged in as an administrator who may create roles (libpq reads a
// password from the target, PGPASSWORD or ~/.pgpass). Refuses a database
// that already holds them. The role ORVEK_USER is created on the server
// unless it exists (roles belong to the whole server); its password's hash
// is kept in the database. With the demo, the demo users become login roles
// with generated passwords. All of it in one transaction, so a failure
// leaves the database as it was. Raises SuiteDatabaseError.
CreatedSuiteDatabase CreatePostgresSuiteDatabase(const QString& target, const CreateOptions& options = {});

// Brings the suite's objects in the database that `target` names up to the
// latest schema with the steps they lack, in one transaction, and records
// them; logged in as the suite's owner (or an administrator). A database at
// the latest version is left as it was; nothing that is there is dropped or
// rewritten. Raises SuiteDatabaseError, the database unchanged.
UpgradeReport UpgradePostgresSuiteDatabase(const QString& target);

} // namespace suite
