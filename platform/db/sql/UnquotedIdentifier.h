#pragma once

#include "db/sql/SqlText.h"

namespace db::sql {

// The name a QuotedIdentifier token stands for: its double quotes taken off
// and doubled quotes inside made single, its case kept.
QString UnquotedIdentifier(const Token& token);

} // namespace db::sql
