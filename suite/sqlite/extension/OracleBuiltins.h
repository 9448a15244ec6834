#pragma once

#include "SqliteApi.h"

namespace suite::extension {

// Oracle's built-ins that the suite's statements use, under their Oracle
// names, replacing SQLite's own where the two disagree: NVL, NVL2, DECODE,
// TO_DATE, TO_CHAR, TO_NUMBER, TRUNC, ROUND(n, places), SUBSTR, UPPER and LOWER.
int RegisterOracleBuiltins(sqlite3* db);

} // namespace suite::extension
