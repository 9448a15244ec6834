#pragma once

#include "SqliteApi.h"

#include <cstdint>
#include <string>

namespace suite::extension {

// A statement that a routine runs on its own connection, finalized on every
// way out. Failures become FunctionErrors carrying SQLite's message and code,
// so a busy database reaches the caller as "database is locked".
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    void BindText(int index, const std::string& text);
    void BindInteger(int index, std::int64_t value);
    void BindNull(int index);

    // Steps once: true when a row is ready, false when the statement is done.
    bool Step();
    // Makes the statement ready to run again with new bindings.
    void Reset();

    bool ColumnIsNull(int column) const;
    std::int64_t ColumnInteger(int column) const;
    std::string ColumnText(int column) const;
    // Valid until the next Step; meant for sqlite3_result_value.
    sqlite3_value* ColumnValue(int column) const;

private:
    [[noreturn]] void Fail(int code) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace suite::extension
