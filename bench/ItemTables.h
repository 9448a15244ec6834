#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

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

// A fresh demo suite database in `folder` with the two item tables; returns
// its path.
QString MakeDemoDatabase(const QTemporaryDir& folder, int smallRows, int bigRows);

// A folder of the benchmark's own under $ORVEK_BENCH_DIR when set (the
// tables are large), under the system's temporary folder otherwise.
std::unique_ptr<QTemporaryDir> BenchFolder(const QString& benchName);

} // namespace item_tables
