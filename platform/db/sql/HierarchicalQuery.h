#pragma once

#include "db/sql/TokenSpan.h"

#include <QString>
#include <optional>

// Oracle's hierarchical query (START WITH ... CONNECT BY PRIOR ..., LEVEL)
// as a recursive common table expression, which both engines run. Internal
// to the translation.
namespace db::sql {

// The statement written again in the dialect with the hierarchy as
// WITH RECURSIVE, or nullopt when it is no hierarchical select of one table
// that can be written so (a join, ORDER SIBLINGS BY, CONNECT BY with
// neither PRIOR nor LEVEL): that text reaches the engine unchanged, and
// the engine refuses it.
//
// The rows come parent before children, as Oracle gives them, unless the
// select orders them. Where the data holds a loop Oracle refuses the query
// (ORA-01436); here the branch stops where it would come round again.
std::optional<QString> HierarchyAsRecursiveQuery(const TokenSpan& statement);

} // namespace db::sql
