#pragma once

#include "ConnectionState.h"
#include "SqliteApi.h"

#include <cstdint>
#include <optional>
#include <string>

namespace suite::extension {

// Oracle draws a sequence value outside the caller's transaction and never
// gives it back. A SQLite connection has one transaction, and a reading one
// cannot start writing once someone else has committed, so values are drawn
// on a connection of the extension's own to the same file, each in a short
// write transaction of its own that waits for the lock like any other write.
class SequenceConnection {
public:
    // Opens the same file as `db`; the state's busy-wait hook, if any,
    // decides how long a lock is waited for.
    SequenceConnection(sqlite3* db, const ConnectionState& state);
    ~SequenceConnection();
    SequenceConnection(const SequenceConnection&) = delete;
    SequenceConnection& operator=(const SequenceConnection&) = delete;

    // The value drawn, or none when no sequence has that name. Raises a
    // FunctionError with SQLite's code when the database cannot be written
    // (locked past the wait, read-only, ...).
    std::optional<std::int64_t> Draw(const std::string& name);

private:
    static int Wait(void* self, int attempt);
    void Run(const char* sql);

    sqlite3* db_ = nullptr;
    const ConnectionState& state_;
};

// Whether `db` can draw on a connection of its own: a file (not a memory or
// temporary database) in write-ahead-log mode, and no write transaction of
// its own that the drawing connection would have to wait for.
bool CanDrawApart(sqlite3* db);

} // namespace suite::extension
