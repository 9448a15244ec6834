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

} // namespace suite
