// The suite's objects for the embedded engine, loaded into every connection:
// Oracle's built-ins with Oracle's semantics, the suite's packages as SQL
// functions, and the per-session tables.

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "ConnectionState.h"
#include "ErrorWording.h"
#include "InconsistencyPackage.h"
#include "OracleBuiltins.h"
#include "OracleCalendarFunctions.h"
#include "OracleOperators.h"
#include "OracleTextFunctions.h"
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
        *errorMessage = sqlite3_mprintf("orvek_suite: %s: %s", what,
                                        code == SQLITE_OK ? "failed" : sqlite3_errmsg(db));
    return code == SQLITE_OK ? SQLITE_ERROR : code;
}

int RegisterEverything(sqlite3* db, char** errorMessage)
{
    auto* state = new (std::nothrow) ConnectionState();
    if (!state)
        return SQLITE_NOMEM;
    // From here the state belongs to ORVEK_USER's registration, which frees it.
    int code = RegisterSessionPackage(db, state);
    if (code == SQLITE_OK) code = RegisterSequences(db, state);
    if (code == SQLITE_OK) code = RegisterInconsistencyPackage(db, state);
    if (code == SQLITE_OK) code = RegisterErrorWording(db);
    if (code == SQLITE_OK) code = RegisterOracleBuiltins(db);
    if (code == SQLITE_OK) code = RegisterOracleOperators(db);
    if (code == SQLITE_OK) code = RegisterOracleCalendarFunctions(db);
    if (code == SQLITE_OK) code = RegisterOracleTextFunctions(db);
    return code == SQLITE_OK ? SQLITE_OK : Fail(db, errorMessage, code, "registering the routines");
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
    return SQLITE_OK;
}
