#pragma once

#include <QString>

// The benchmark's item tables, built straight with SQLite's C API into a
// suite database file: ID (the key), NOME (indexed, in an order unrelated
// to ID), VALOR and DATA, as a registration's list shows them.
namespace item_tables {

// The name the module's statements use for the table of `rows` rows.
QString QualifiedName(int rows);

// Creates and fills the table of `rows` rows, with its index on NOME, in the
// database file at `path`. Exits the program with the engine's message on
// failure: a benchmark over a half-built table means nothing.
void Create(const QString& path, int rows);

} // namespace item_tables
