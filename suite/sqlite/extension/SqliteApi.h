#pragma once

// Every unit of the extension reaches SQLite through the routine table that
// the loading connection hands over, never through a linked libsqlite3: the
// extension then runs on whatever SQLite the host process uses.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
