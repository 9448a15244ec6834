#pragma once

// The suite's SQL scripts for the PostgreSQL server, compiled in from the
// .sql files beside this header. They run in this order in one transaction.
namespace suite::sql {

// Schemas, tables, the NUMBER(p,s) trigger and the sequences.
extern const char* const PostgresSchema;
// Per-connection state, the role's check and the packages' routines.
extern const char* const PostgresSession;
// The wording of the server's own messages (after the shared wording rows).
extern const char* const PostgresErrorMessages;
// The role ORVEK_USER, its grants and the tables' row-level policies.
extern const char* const PostgresPrivileges;
// The demo database's online-accounting rule.
extern const char* const PostgresDemoRule;
// The table of the schema versions that ran on a database.
extern const char* const PostgresSchemaVersion;
// The scale models' history: its table, trigger and grants.
extern const char* const PostgresBalancaHistorico;

} // namespace suite::sql
