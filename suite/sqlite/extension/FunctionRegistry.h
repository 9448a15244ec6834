#pragma once

#include "SqliteApi.h"

#include <initializer_list>

namespace suite::extension {

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

// What SQLite may assume of a routine.
enum class FunctionKind {
    // Same arguments, same result, no side effects: usable anywhere,
    // including in CHECK constraints and views.
    Pure,
    // Reads the clock, the session or the database but changes nothing.
    Reading,
    // Reads the clock once for a statement: every call in one run of a
    // statement gives the first call's answer (Oracle's SYSDATE). Declared
    // deterministic, so that the engine computes it once as each run of the
    // statement starts.
    OncePerStatement,
    // Changes the session or the database, or checks a password: callable
    // only from statements that the application runs, never from a view,
    // trigger or schema object that a database file could carry.
    Acting,
};

struct FunctionSpec {
    const char* name;
    int argumentCount; // -1 for any
    FunctionKind kind;
    ScalarFunction function;
};

// Registers each routine on the connection with `userData` as its data.
// Returns SQLite's result code of the first failure, or SQLITE_OK.
int RegisterFunctions(sqlite3* db, std::initializer_list<FunctionSpec> functions, void* userData);

} // namespace suite::extension
