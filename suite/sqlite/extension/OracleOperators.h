#pragma once

#include "SqliteApi.h"

namespace suite::extension {

// Oracle's operators where SQLite's differ, called by the translated
// statements: + and - on numbers and dates (ORVEK_ADD, ORVEK_SUBTRACT), *
// (ORVEK_MULTIPLY), / (ORVEK_DIVIDE), ||
// (ORVEK_CONCAT), and the row count that a ROWNUM condition keeps
// (ORVEK_ROWNUM_LIMIT), a text compared with a DATE read as a date
// (ORVEK_COMPARED_TEXT), the one row of a subquery that stands for a value
// (ORVEK_SCALAR); with GREATEST, LEAST, MOD and BITAND, which answer as
// Oracle does.
int RegisterOracleOperators(sqlite3* db);

} // namespace suite::extension
