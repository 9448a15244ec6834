#pragma once

#include "db/sql/OracleTranslator.h"
#include "db/sql/StatementTranslator.h"
#include "db/sql/TokenSpan.h"

#include <optional>

// PL/SQL anonymous blocks. The module's blocks only call routines and run
// DML, which the other engines run statement by statement.
namespace db::sql {

// BEGIN or DECLARE: the text is a PL/SQL block.
bool StartsPlSqlBlock(const Token& token);

// One statement per inner statement of `block` (which starts at its BEGIN and
// runs to the end of the text); NULL; gives none. std::nullopt when the block
// holds anything only a PL/SQL engine runs (declarations, control flow,
// assignments, exception handlers) or text after its END. Raises
// db::EDatabaseError when the block has no END.
std::optional<QVector<TranslatedStatement>> TranslatePlSqlBlock(const TokenSpan& block,
                                                                const StatementTranslator& translator);

} // namespace db::sql
