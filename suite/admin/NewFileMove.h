#pragma once

#include <QString>

namespace suite {

// Renames `from` to `to` only if `to` does not exist, in one step, so that
// two creators racing for the same name never overwrite each other's file.
// Raises SuiteDatabaseError, naming the existing file when that is the cause.
void MoveToNewFile(const QString& from, const QString& to);

} // namespace suite
