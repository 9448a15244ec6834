#pragma once

#include "db/Driver.h"

namespace db::postgres {

// A PostgreSQL server. SERVER NAME is postgresql://host[:port]/dbname or a
// libpq connection string ("host=... dbname=..."). USER NAME and PASSWORD
// log in as the user's own role (the server checks the password); they are
// handed to libpq as values of their own, never written into the connection
// text. Other parameters: CONNECT TIMEOUT (seconds, default 10), BUSY
// TIMEOUT (how long a statement waits for another session's lock, in
// milliseconds, default 5000), STATEMENT TIMEOUT (milliseconds, default
// none).
class PgDriver : public IDriver {
public:
    QString Name() const override { return QStringLiteral("POSTGRESQL"); }
    bool Accepts(const QStringList& params) const override;
    std::unique_ptr<IConnection> Connect(const QStringList& params) override;

    // The server name with any password in it left out, for messages.
    static QString DisplayName(const QString& server);
};

// Registers the driver with the engine (idempotent).
ORVEK_DB_EXPORT void RegisterPostgresDriver();

} // namespace db::postgres
