#pragma once

#include "db/sql/OracleTranslator.h"
#include "db/sql/TokenSpan.h"

// SET ROLE name IDENTIFIED BY password: enabling the suite's password-protected
// role. The password is secret: it goes into the translated statement and
// nowhere else, not even into an error message.
namespace db::sql {

bool IsSetRole(const TokenSpan& statement);

// Raises db::EDatabaseError, without quoting the statement, when it is not of
// the form above.
TranslatedStatement TranslateSetRole(const TokenSpan& statement, TargetEngine engine);

} // namespace db::sql
