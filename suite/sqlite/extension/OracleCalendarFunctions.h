#pragma once

#include "SqliteApi.h"

namespace suite::extension {

// ADD_MONTHS, MONTHS_BETWEEN, LAST_DAY and NEXT_DAY, as Oracle defines them.
int RegisterOracleCalendarFunctions(sqlite3* db);

} // namespace suite::extension
