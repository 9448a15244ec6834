#pragma once

#include "db/sql/SelectLevel.h"

#include <QString>
#include <optional>

namespace db::sql {

// Whether tokens from `i` read "(+)".
bool IsOuterJoinMarkAt(const TokenSpan& span, int i);

// The edit that writes the level starting at the SELECT `select` with LEFT
// JOINs for its (+) conditions; nullopt when the level has none, or
// when they cannot be moved safely (a column without its table, a condition
// under OR, tables that depend on each other in a circle, ANSI joins).
std::optional<TokenEdit> WithLeftJoins(const TokenSpan& span, int select);

} // namespace db::sql
