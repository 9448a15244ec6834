#pragma once

#include "SqliteApi.h"

namespace suite::extension {

// INSTR, LPAD and RPAD, counting characters as Oracle does.
int RegisterOracleTextFunctions(sqlite3* db);

} // namespace suite::extension
