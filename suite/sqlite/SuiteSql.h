#pragma once

// The suite's SQL scripts, compiled in from the .sql files beside this header.
namespace suite::sql {

// The suite's tables, triggers and sequences for a new database.
extern const char* const Schema;
// The rows that word error messages for the user.
extern const char* const ErrorMessages;
// The per-session tables that each connection gets in its TEMP schema.
extern const char* const SessionTables;
// The table of the schema versions that ran on a database.
extern const char* const SchemaVersion;
// The scale models' history table (its triggers come with the extension).
extern const char* const BalancaHistorico;

} // namespace suite::sql
