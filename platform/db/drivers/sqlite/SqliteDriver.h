#pragma once

#include "db/Driver.h"

namespace db::sqlite {

// The embedded engine: one SQLite database file named by SERVER NAME.
// Parameters it reads: SERVER NAME (the file), USER NAME and PASSWORD (the
// suite's login, checked by the database), OPEN MODE ("READ ONLY" opens the
// file read-only), BUSY TIMEOUT (milliseconds, default 5000), SQLITE
// EXTENSION (the suite's extension; default orvek_suite.so beside this
// library, or $ORVEK_SQLITE_EXTENSION).
class SqliteDriver : public IDriver {
public:
    QString Name() const override { return QStringLiteral("SQLITE"); }
    bool Accepts(const QStringList& params) const override;
    std::unique_ptr<IConnection> Connect(const QStringList& params) override;
};

// Why a login with these parameters may only read the file (a file or
// folder this user may not write, or OPEN MODE "READ ONLY"), in words for
// the user; empty when it may write.
ORVEK_DB_EXPORT QString ReadOnlyReason(const QStringList& params);

// Registers the driver with the engine (idempotent).
ORVEK_DB_EXPORT void RegisterSqliteDriver();

} // namespace db::sqlite
