#pragma once

#include "SuiteDatabase.h"

namespace suite {

class SqliteDatabase;

// The demo set: companies 1 (with a logo) and 2, the users GERENTE (every
// right) and CONSULTA (no update, no delete) with generated passwords, one
// scale model of each capture protocol, and the scale-model sequence after
// them. Returns the users with their passwords.
QList<SuiteUser> InsertDemoData(SqliteDatabase& database);

} // namespace suite
