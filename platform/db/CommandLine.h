#pragma once

#include "DbExport.h"

#include <QStringList>
#include <optional>

namespace db {

// The program's arguments (its name first) as text. Qt would turn bytes
// that are no valid UTF-8 into replacement characters, and a tool would
// then store a name or create a file other than the one typed: such an
// argument is refused instead. The refusal is said on the standard error,
// after the program's name, and nothing is given.
ORVEK_DB_EXPORT std::optional<QStringList> Utf8Arguments(int argc, const char* const* argv);

// Answers --help (the text given, on standard output) and --version for a
// program before anything else reads its arguments, so that both work
// without a display or a database. nullopt when neither was asked for.
ORVEK_DB_EXPORT std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* program,
                                                      const char* helpText);

} // namespace db
