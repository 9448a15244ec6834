#pragma once

#include <QString>
#include <libpq-fe.h>

namespace db::postgres {

// Turns the server's failures into EDatabaseError: the server's message,
// its SQLSTATE, whether another session held a lock we needed (lock time-out,
// deadlock) and whether the connection itself is gone.
class PgError {
public:
    // The failure of a statement; `result` may be null when libpq could not
    // even send it.
    [[noreturn]] static void RaiseFromResult(PGconn* connection, const PGresult* result);
    // A login that failed: `message` is libpq's.
    [[noreturn]] static void RaiseLoginFailure(const QString& server, PGconn* connection);

    static bool IsLockConflictState(const QString& sqlState);
    static bool IsConnectionLostState(const QString& sqlState);
};

} // namespace db::postgres
