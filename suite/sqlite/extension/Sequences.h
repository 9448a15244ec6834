#pragma once

#include "ConnectionState.h"
#include "SqliteApi.h"

namespace suite::extension {

// ORVEK_NEXTVAL('SCHEMA.SEQUENCE') and ORVEK_CURRVAL('SCHEMA.SEQUENCE'),
// Oracle's sequences over the table ORVEK__SEQUENCIA.
int RegisterSequences(sqlite3* db, ConnectionState* state);

} // namespace suite::extension
