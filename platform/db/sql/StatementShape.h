#pragma once

#include "db/sql/OracleTranslator.h"
#include "db/sql/TokenSpan.h"

#include <QString>
#include <optional>

// Oracle constructs that the other engines write with clauses of their own:
// outer joins marked with (+) in WHERE become LEFT JOINs in FROM, and a
// ROWNUM condition that keeps a level's first rows becomes a row limit.
// Internal to the translation.
namespace db::sql {

// The statement's tokens reshaped so, or nullopt when it holds neither
// construct in a form that can be reshaped safely. A form that cannot stays
// as written, so that the engine refuses it rather than answer wrongly.
std::optional<QVector<Token>> ReshapedStatement(const TokenSpan& statement, TargetEngine engine);

} // namespace db::sql
