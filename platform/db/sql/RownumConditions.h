#pragma once

#include "db/sql/OracleTranslator.h"
#include "db/sql/SelectLevel.h"

#include <QString>
#include <optional>

namespace db::sql {

// The edit that makes the level starting at the SELECT `select` keep its
// first rows by a row limit instead of its condition ROWNUM < n,
// ROWNUM <= n or ROWNUM = n (n a number or a parameter, on either side).
// nullopt when the level has no such condition, or when a limit would not
// mean the same: Oracle numbers the rows before it groups, sorts, removes
// duplicates or combines them with another query, and a limit comes after.
std::optional<TokenEdit> WithFirstRowsLimit(const TokenSpan& span, int select, TargetEngine engine);

} // namespace db::sql
