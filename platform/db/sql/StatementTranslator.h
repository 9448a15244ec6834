#pragma once

#include "db/sql/OracleTranslator.h"
#include "db/sql/TokenSpan.h"

#include <QVector>

// Translates one statement (the text between two ";") by the naming,
// function and parameter rules of the target engine. Literals, comments and
// white space come through exactly as written.
namespace db::sql {

class StatementTranslator {
public:
    // Views the target's schemas, which must outlive the translator.
    explicit StatementTranslator(const TargetDialect& target);

    TranslatedStatement Statement(const TokenSpan& span) const;
    // A routine call from a PL/SQL block, run as a select of the routine.
    TranslatedStatement RoutineCall(const TokenSpan& span) const;

    TargetEngine Engine() const { return target_.engine; }

private:
    const TargetDialect& target_;
};

} // namespace db::sql
