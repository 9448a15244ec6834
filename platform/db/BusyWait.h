#pragma once

#include "DbExport.h"

#include <functional>

namespace db {

// While a statement waits for a lock another user holds, the engine calls
// this every few milliseconds, so that the windows can show the wait cursor
// and stay painted. Installed by the user interface; none by default.
using BusyWaitObserver = std::function<void()>;
// Returns the observer it replaces.
ORVEK_DB_EXPORT BusyWaitObserver SetBusyWaitObserver(BusyWaitObserver observer);

// The waiting policy of one connection: how long a lock is waited for before
// the statement gives up with "database is locked".
class ORVEK_DB_EXPORT BusyWait {
public:
    explicit BusyWait(int timeoutMs) : timeoutMs_(timeoutMs) {}
    int TimeoutMs() const { return timeoutMs_; }
    // SQLite's busy-handler contract: attempt is 0 on the first call of a
    // wait; answers true to try again, false to give up.
    bool KeepWaiting(int attempt);

private:
    int timeoutMs_;
    long long startedMs_ = 0;
};

// What a connection hands its loaded extension, as SQLite's pointer value
// of type "orvek-busy-wait", so that the extension's own connections (the
// sequences') wait for locks as the connection does. Plain C layout: the
// extension declares the same two members.
struct BusyWaitHook {
    int (*wait)(void* policy, int attempt);
    void* policy;
};

} // namespace db
