#pragma once

#include "SqliteApi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace suite::extension {

// One inconsistency that the online accounting met, kept for the session
// until the module asks for it to be written or forgotten.
struct Inconsistency {
    std::optional<std::int64_t> company;
    std::string date; // 'YYYY-MM-DD HH:MM:SS'
    std::int64_t key = 0;
    std::string kind;
    std::string document;
    std::string description;
};

// What the application hands the extension so that the extension's own
// connections wait for a lock as the application's connection does (SQLite's
// pointer value of type "orvek-busy-wait"; the application declares the same
// two members).
struct BusyWaitHook {
    int (*wait)(void* policy, int attempt);
    void* policy;
};

class SequenceConnection;

// What an Oracle session keeps for itself: who logged in, the enabled role,
// the current company, the last value drawn from each sequence and the
// accounting's inconsistencies. One per connection; it lives as long as the
// connection's functions do and goes with the connection.
struct ConnectionState {
    std::optional<std::string> user;
    std::optional<std::string> enabledRole;
    std::optional<std::int64_t> company;
    std::map<std::string, std::int64_t> lastSequenceValues;
    std::vector<Inconsistency> inconsistencies;
    // Set by the application; none when the extension is used elsewhere.
    const BusyWaitHook* busyWait = nullptr;
    // Opened at the first sequence drawn.
    std::shared_ptr<SequenceConnection> sequences;
};

inline ConnectionState& StateOf(sqlite3_context* context)
{
    return *static_cast<ConnectionState*>(sqlite3_user_data(context));
}

} // namespace suite::extension
