#pragma once

#include "DbExport.h"
#include "Driver.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

class TDatabase;

// An open connection issued by a session. It is opaque outside the engine:
// it crosses the module's C interface as a pointer, and its owner (who asked
// the session to open it) is the only one who closes it.
struct DBIConnection;
using HDBIDB = DBIConnection*;

// The process-wide session. Its name is "Default"; databases are registered
// under their names (compared without regard to case).
class ORVEK_DB_EXPORT TSession {
public:
    static TSession& Default();

    QString SessionName() const { return QStringLiteral("Default"); }

    // Logs in with the parameters (NAME=value lines) through the first
    // driver that accepts them.
    HDBIDB OpenConnection(const QStringList& params);
    // Closes a handle this session issued. Databases bound to it lose it.
    void CloseConnection(HDBIDB handle);
    // Whether this session issued the handle and it is still open.
    bool Issued(HDBIDB handle) const;

    // The engine connection behind a handle; raises EDatabaseError for a
    // handle this session did not issue.
    IConnection& Connection(HDBIDB handle) const;

    TDatabase* FindDatabase(const QString& name) const;
    // Raises EDatabaseError when no database has that name.
    TDatabase& DatabaseByName(const QString& name) const;

private:
    friend class TDatabase;
    TSession();
    void registerDatabase(TDatabase* database);
    void unregisterDatabase(TDatabase* database);

    struct Impl;
    std::unique_ptr<Impl> d_;
};

inline TSession& Session() { return TSession::Default(); }

} // namespace db
