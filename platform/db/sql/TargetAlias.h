#pragma once

#include "db/sql/TokenSpan.h"

#include <QVector>

namespace db::sql {

// The alias of the table that an UPDATE or DELETE changes, as Oracle lets it
// be written ("UPDATE t x SET x.col = ... WHERE x.k = ..."): the embedded
// engine wants AS before such an alias, and no engine takes a SET target
// qualified by it.
struct TargetAlias {
    int alias = -1;                // the alias, when it stands without AS
    QVector<int> qualifiedTargets; // the qualifier of each "alias.column =" SET target

    // `first` is the statement's first significant token.
    static TargetAlias Of(const TokenSpan& statement, int first);
};

} // namespace db::sql
