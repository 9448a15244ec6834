/*
 * Holds the ordered list of schema changes and runs those a database lacks. The engine is unknown
 * here: the caller's callbacks run a script and record its version, and the caller also provides
 * the transaction.
 */
#include "SchemaSteps.h"

#include "PostgresSql.h"
#include "SuiteDatabaseError.h"
#include "SuiteSql.h"

namespace suite {

const QList<SchemaStep>& SchemaSteps()
{
    // Versions must rise along the list, since LatestSchemaVersion takes the last entry's as the
    // highest.
    static const QList<SchemaStep> steps = {
        {2, QStringLiteral("Histórico dos modelos de balança"), sql::BalancaHistorico, sql::PostgresBalancaHistorico},
    };
    return steps;
}

int LatestSchemaVersion() { return SchemaSteps().isEmpty() ? BaseSchemaVersion : SchemaSteps().last().Version; }

QList<int> ApplyMissingSteps(int current, const QString& where, const VersionedDatabase& database)
{
    if (current > LatestSchemaVersion())
        throw SuiteDatabaseError(QStringLiteral("%1 is at schema version %2, newer than the %3 this orvek-suitedb "
                                                "knows; use the orvek-suitedb that came with it. Nothing was changed.")
                                     .arg(where)
                                     .arg(current)
                                     .arg(LatestSchemaVersion()));
    QList<int> applied;
    for (const SchemaStep& step : SchemaSteps()) {
        if (step.Version <= current)
            continue;
        // Recorded only after its script succeeded; an exception skips the record and all later
        // steps. From version 1, step 2 runs and {2} is returned.
        database.RunStep(step);
        database.Record(step.Version, step.Description);
        applied << step.Version;
    }
    return applied;
}

} // namespace suite
