#include "ItemTables.h"

#include "DemoSuite.h"

#include <QElapsedTimer>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace item_tables {

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseDatabase>;

void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "building the item tables: %s\n", error ? error : "unknown error");
        sqlite3_free(error);
        std::exit(1);
    }
}

// On SQLite a schema-qualified table is named schema__table.
std::string engineName(int rows) { return "ORVEK_PCP__ITEM_" + std::to_string(rows); }

} // namespace

QString QualifiedName(int rows) { return QStringLiteral("ORVEK_PCP.ITEM_%1").arg(rows); }

void Create(const QString& path, int rows)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    if (opened != SQLITE_OK) {
        std::fprintf(stderr, "opening %s: %s\n", qPrintable(path), raw ? sqlite3_errmsg(raw) : "out of memory");
        std::exit(1);
    }
    const std::string table = engineName(rows);
    const std::string count = std::to_string(rows);
    exec(db.get(), "PRAGMA synchronous=NORMAL");
    exec(db.get(), "BEGIN");
    exec(db.get(), "CREATE TABLE " + table +
                       " (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, VALOR NUMBER(10,2), DATA DATE)");
    // 7919 is prime and divides no row count here, so i * 7919 mod rows runs
    // through every number once: unique names in an order unrelated to the
    // key, and sorting by name has real work to do.
    exec(db.get(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + count +
                       ") INSERT INTO " + table + " SELECT i, 'ITEM ' || substr('0000000' || ((i * 7919) % " + count +
                       "), -7), (i % 1000) * 0.25, strftime('%Y-%m-%d 00:00:00', '2024-01-01', '+' || (i % 365) || "
                       "' days') FROM n");
    exec(db.get(), "CREATE INDEX " + table + "_NOME ON " + table + " (NOME)");
    exec(db.get(), "COMMIT");
    exec(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
}

QString MakeDemoDatabase(const QTemporaryDir& folder, int smallRows, int bigRows)
{
    QElapsedTimer took;
    took.start();
    const QString path = demo_suite::FreshCopy(folder);
    for (int rows : {smallRows, bigRows})
        Create(path, rows);
    std::printf("demo database with the item tables made in %.1f s\n", took.elapsed() / 1000.0);
    return path;
}

std::unique_ptr<QTemporaryDir> BenchFolder(const QString& benchName)
{
    const QString base = qEnvironmentVariable("ORVEK_BENCH_DIR");
    if (base.isEmpty())
        return std::make_unique<QTemporaryDir>();
    return std::make_unique<QTemporaryDir>(base + QLatin1Char('/') + benchName + QStringLiteral("_XXXXXX"));
}

} // namespace item_tables
