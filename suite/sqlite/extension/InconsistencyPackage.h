#pragma once

#include "ConnectionState.h"
#include "SqliteApi.h"

namespace suite::extension {

// ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL: the online accounting's
// inconsistencies of this session.
//   GRAVA_INCONSISTENCIA()  writes them into ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO;
//   ZERA_INCONSISTENCIA()   forgets them;
//   SIMULA_CTB_ONLINE(n)    does what the online accounting does when it
//                           refuses an operation: leaves n inconsistencies
//                           behind and raises an error holding "CTB_ONLINE".
//                           Every third one carries a description longer than
//                           250 characters, as real accounting messages can.
int RegisterInconsistencyPackage(sqlite3* db, ConnectionState* state);

} // namespace suite::extension
