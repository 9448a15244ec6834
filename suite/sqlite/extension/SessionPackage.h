#pragma once

#include "ConnectionState.h"
#include "SqliteApi.h"

namespace suite::extension {

// The session's routines: ORVEK_LOGIN and ORVEK_USER, ORVEK_USUARIO_SESSAO
// and ORVEK_ESTACAO (who and where, for the history), ORVEK_SET_ROLE,
// ORVEK_SYSDATE, ORVEK.SET_NLS_PARAMETERS and the ORVEK.PKG_ORVEK package
// (current company and the user's three rights).
int RegisterSessionPackage(sqlite3* db, ConnectionState* state);

} // namespace suite::extension
