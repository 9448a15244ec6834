#pragma once

#include "db/sql/TokenSpan.h"

// Oracle refuses a select list that names a column neither grouped nor
// inside an aggregate (ORA-00979; ORA-00937 where the level aggregates
// without GROUP BY). The embedded engine would take the column from some
// row of each group and answer silently. Internal to the translation.
namespace db::sql {

// Raises EDatabaseError with Oracle's code for the first such column of any
// level of the statement.
void CheckGroupedColumns(const TokenSpan& statement);

} // namespace db::sql
