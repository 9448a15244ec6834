#pragma once

#include <libpq-fe.h>

#include <QString>
#include <string>

// A database of the benchmarks' own on the throwaway PostgreSQL server that
// scripts/run-bench starts (ORVEK_PG_BENCH_ADMIN names it as a libpq
// connection string of its administrator), dropped when the object goes.
// Every failure ends the program with the server's message: a figure taken
// over a half-built table means nothing.
class PgBenchServer {
public:
    explicit PgBenchServer(const std::string& program);
    ~PgBenchServer();
    PgBenchServer(const PgBenchServer&) = delete;
    PgBenchServer& operator=(const PgBenchServer&) = delete;

    // The database as the administrator, for the engine's SERVER NAME.
    QString ConnectionString() const;
    // The same as a postgresql:// address, as the suite's tools take it.
    QString Uri() const;
    // A new connection to it, as the administrator.
    PGconn* Connect() const;
    // The program's own administrator connection to it.
    PGconn* Admin() const { return admin_; }

    // Runs a command; returns its result when asked to keep it (the caller
    // clears it), else clears it and returns null.
    PGresult* Exec(PGconn* connection, const std::string& sql, bool keep = false) const;
    PGresult* Prepare(PGconn* connection, const char* name, const char* sql, int params) const;
    PGresult* ExecPrepared(PGconn* connection, const char* name, int params, const char* const* values) const;

    // Creates and fills a table of `rows` rows in the shape the engine's
    // benchmarks read: ID (the key), NAME, QTY, PRICE and CREATED, a date
    // that changes from row to row.
    static std::string ItemTable(const std::string& name, int rows);

    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::string program_;
    std::string adminText_;
    std::string database_;
    PGconn* server_ = nullptr; // to the maintenance database
    PGconn* admin_ = nullptr;  // to the benchmarks' database
};
