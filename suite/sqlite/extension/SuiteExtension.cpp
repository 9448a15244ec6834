// The suite's objects for the embedded engine, loaded into every connection:
// Oracle's built-ins with Oracle's semantics, the suite's packages as SQL
// functions, and the per-session tables.

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "ConnectionState.h"
#include "ErrorWording.h"
#include "FunctionError.h"
#include "HistoryTriggers.h"
#include "InconsistencyPackage.h"
#include "OracleBuiltins.h"
#include "OracleCalendarFunctions.h"
#include "OracleOperators.h"
#include "OracleTextFunctions.h"
#include "PasswordCheck.h"
#include "Sequences.h"
#include "SessionPackage.h"
#include "SuiteSql.h"

#include <sodium.h>

#include <new>

namespace {

using namespace suite::extension;

int Fail(sqlite3* db, char** errorMessage, int code, const char* what)
{
    if (errorMessage)
        *errorMessage = sqlite3_mprintf("orvek_suite: %s: %s", what, code == SQLITE_OK ? "failed" : sqlite3_errmsg(db));
    return code == SQLITE_OK ? SQLITE_ERROR : code;
}

int RegisterEverything(sqlite3* db, char** errorMessage)
{
    auto* state = new (std::nothrow) ConnectionState();
    if (!state)
        return SQLITE_NOMEM;
    // From here the state belongs to ORVEK_USER's registration, which frees it.
    int code = RegisterSessionPackage(db, state);
    if (code == SQLITE_OK)
        code = RegisterSequences(db, state);
    if (code == SQLITE_OK)
        code = RegisterInconsistencyPackage(db, state);
    if (code == SQLITE_OK)
        code = RegisterErrorWording(db);
    if (code == SQLITE_OK)
        code = RegisterOracleBuiltins(db);
    if (code == SQLITE_OK)
        code = RegisterOracleOperators(db);
    if (code == SQLITE_OK)
        code = RegisterOracleCalendarFunctions(db);
    if (code == SQLITE_OK)
        code = RegisterOracleTextFunctions(db);
    return code == SQLITE_OK ? SQLITE_OK : Fail(db, errorMessage, code, "registering the routines");
}

// A demo database carries an online-accounting rule (its table of refused
// name prefixes): its triggers live in this connection's own schema, so
// that a plain SQLite tool, which has none of the suite's routines, still
// writes the file.
void CreateDemoAccountingRule(sqlite3* db)
{
    sqlite3_stmt* probe = nullptr;
    const bool present = sqlite3_prepare_v2(db,
                                            "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name IN "
                                            "('ORVEK_FIS__REGRA_CTB_ONLINE_DEMO', 'ORVEK_PCP__BALANCA')",
                                            -1, &probe, nullptr) == SQLITE_OK &&
                         sqlite3_step(probe) == SQLITE_ROW && sqlite3_step(probe) == SQLITE_ROW;
    sqlite3_finalize(probe);
    if (!present)
        return;
    for (const char* when : {"INSERT", "UPDATE OF NOME_MODELO_BALANCA"}) {
        char* sql = sqlite3_mprintf(
            "CREATE TEMP TRIGGER IF NOT EXISTS \"ORVEK_CTB_ONLINE_DEMO %s\" BEFORE %s ON main.ORVEK_PCP__BALANCA "
            "WHEN EXISTS (SELECT 1 FROM main.ORVEK_FIS__REGRA_CTB_ONLINE_DEMO R "
            "WHERE NEW.NOME_MODELO_BALANCA GLOB R.PREFIXO || '*') "
            "BEGIN SELECT ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__REGRA_DEMO(NEW.ID_BALANCA); END",
            when, when);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_free(sql);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_orveksuite_init(sqlite3* db, char** errorMessage,
                                                                              const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    if (sodium_init() < 0)
        return Fail(db, errorMessage, SQLITE_ERROR, "libsodium could not be initialised");
    const int code = RegisterEverything(db, errorMessage);
    if (code != SQLITE_OK)
        return code;
    const int tablesCode = sqlite3_exec(db, suite::sql::SessionTables, nullptr, nullptr, nullptr);
    if (tablesCode != SQLITE_OK)
        return Fail(db, errorMessage, tablesCode, "creating the session tables");
    CreateDemoAccountingRule(db);
    // A connection that could not keep the history must not change what it
    // follows.
    try {
        CreateHistoryTriggers(db);
    } catch (const FunctionError& error) {
        if (errorMessage)
            *errorMessage = sqlite3_mprintf("orvek_suite: creating the history triggers: %s", error.what());
        return error.Code() == SQLITE_OK ? SQLITE_ERROR : error.Code();
    }
    return SQLITE_OK;
}
