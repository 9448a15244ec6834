#pragma once

#include <QString>

#include <sqlite3.h>

namespace suite {

// The suite's SQLite extension, orvek_suite.so: beside the database layer's
// library (the build's bin folder, or the installed private folder), else in
// the folder that ORVEK_BIN_DIR names. Raises SuiteDatabaseError
// when it is in neither place.
QString ExtensionPath();

// Loads the extension into a connection. Loading is enabled for the C
// interface only and for this one call, so SQL can never load a library.
void LoadSuiteExtension(sqlite3* db);

} // namespace suite
