#pragma once

#include "SqliteApi.h"

namespace suite::extension {

// INSTR, LPAD, RPAD, REPLACE, TRIM, LTRIM, RTRIM, INITCAP, TRANSLATE, CHR
// and LENGTHB, counting characters as Oracle does; a result with nothing
// left is NULL.
int RegisterOracleTextFunctions(sqlite3* db);

} // namespace suite::extension
