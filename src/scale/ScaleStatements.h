#pragma once

#include <QStringList>

// The scale-model list's statements: the select of its main query and the
// insert, update and delete of its update object. The list screen sets them
// up from here, and nothing else writes them, so what is run against a
// database is always what the screen holds.
namespace scale_statements {

// The table's sixteen columns, in table order.
const QStringList& Columns();

// The list select, with the clause markers before its ORDER BY part.
QStringList ListSelect();

// Every column from the parameter of the same name.
QStringList Insert();

// Every column from the parameter of the same name, for the row with the
// key as it was read.
QStringList Update();

// The row with the key as it was read.
QStringList Delete();

} // namespace scale_statements
