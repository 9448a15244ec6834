#pragma once

#include "db/sql/TokenSpan.h"

#include <QString>
#include <optional>

namespace db::sql {

// Whether tokens from `i` read "(+)".
bool IsOuterJoinMarkAt(const TokenSpan& span, int i);

// The whole text with the level that starts at the SELECT `select` written
// with LEFT JOINs for its (+) conditions; nullopt when the level has none, or
// when they cannot be moved safely (a column without its table, a condition
// under OR, tables that depend on each other in a circle, ANSI joins).
std::optional<QString> WithLeftJoins(const TokenSpan& span, int select);

} // namespace db::sql
