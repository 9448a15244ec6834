#pragma once

#include "db/sql/SqlText.h"

namespace db::sql {

// INSERT, UPDATE or DELETE, the words that open a data-changing statement.
bool IsDmlWord(const Token& token);

// Whether the text is one INSERT, UPDATE or DELETE statement and nothing
// else: a closing ";" and comments may stand around it. Raises
// db::EDatabaseError as Tokenize does.
ORVEK_DB_EXPORT bool IsSingleDml(const QString& text);

} // namespace db::sql
