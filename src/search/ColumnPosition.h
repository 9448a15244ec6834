#pragma once

#include <QString>

// A 1-based column position handed to a lookup dialog. One outside 1 to
// count raises a clear error naming what was asked, so that it reaches the
// error window instead of reading past the row.
namespace column_position {

void Check(const QString& what, int position, int count);

} // namespace column_position
