#pragma once

#include "DbExport.h"

#include <QString>

#include <optional>

namespace db {

// Where the product's private pieces are and which release this is. The
// module, the SQLite extension and the database layer itself always sit in
// one folder: the build's bin folder, or /usr/lib/<triplet>/orvek once
// installed. Every program finds them through the database layer's own file,
// so that neither a build tree nor an installed tree is named anywhere.
ORVEK_DB_EXPORT QString ProductVersion();
ORVEK_DB_EXPORT QString PrivateLibraryFolder();

// Answers --help (the text given, on standard output) and --version for a
// program before anything else reads its arguments, so that both work
// without a display or a database. nullopt when neither was asked for.
ORVEK_DB_EXPORT std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* program,
                                                      const char* helpText);

} // namespace db
