#pragma once

#include "DbExport.h"

#include <QString>

namespace db {

// Where the product's private pieces are and which release this is. The
// module, the SQLite extension and the database layer itself always sit in
// one folder: the build's bin folder, or /usr/lib/<triplet>/orvek once
// installed. Every program finds them through the database layer's own file,
// so that neither a build tree nor an installed tree is named anywhere.
ORVEK_DB_EXPORT QString ProductVersion();
ORVEK_DB_EXPORT QString PrivateLibraryFolder();

} // namespace db
