#pragma once

#include "SqliteApi.h"

#include <string>

namespace suite::extension {

// On the embedded file a user's rights to insert, update and delete
// (NO_INSERT, NO_UPDATE, NO_DELETE of ORVEK__USUARIO) are kept by the
// connection the user logged in on, for every client of the engine alike:
// the screens, which also ask them before offering a command, and orvek-sql
// or orvek-report, which run whatever they are given. Each of the suite's
// tables gets, in the connection's own TEMP schema, a trigger for each kind
// of change that refuses it, when the user lacks the right at that moment,
// in the server's words ("ORA-01031: insufficient privileges: user X has no
// right to update"). Like the file's login, this guards
// against mistakes, not against someone who opens the file with another
// SQLite tool.
//
// Sets the guard for `user` in place of any earlier one. Raises
// FunctionError.
void GuardRights(sqlite3* db, const std::string& user);
// Removes the guard: a connection without a login is its owner's.
void LiftRightsGuard(sqlite3* db);

} // namespace suite::extension
