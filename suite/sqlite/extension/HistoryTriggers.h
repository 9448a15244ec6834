#pragma once

#include "SqliteApi.h"

namespace suite::extension {

// The history of a suite table X is kept in the table X_HISTORICO (see
// balanca_historico.sql for its shape): one row for every insert, update
// and delete, written in the same transaction by triggers that live in the
// connection's own TEMP schema. They need the session's user, the
// workstation and the database's clock, which only this extension gives;
// kept in TEMP, they leave a plain SQLite tool, which has none of the
// suite's routines, able to write the file, as the rights do.
//
// Adds the triggers for every history table of the main schema; a database
// without one gets none. Raises FunctionError.
void CreateHistoryTriggers(sqlite3* db);

// Whether a main-schema table is a history, which only those triggers write.
bool IsHistoryTable(const char* name);

} // namespace suite::extension
