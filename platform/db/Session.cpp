#include "Session.h"

#include "Database.h"
#include "Exceptions.h"

#include <map>
#include <vector>

namespace db {

// The opaque handle: one engine connection and nothing else.
struct DBIConnection {
    std::unique_ptr<IConnection> connection;
};

struct TSession::Impl {
    std::vector<std::unique_ptr<DBIConnection>> connections;
    std::vector<TDatabase*> databases;
};

TSession::TSession() : d_(std::make_unique<Impl>()) {}

TSession& TSession::Default()
{
    static TSession* session = new TSession(); // lives as long as the process
    return *session;
}

HDBIDB TSession::OpenConnection(const QStringList& params)
{
    auto driver = FindDriver(params);
    if (!driver)
        throw EDatabaseError(QStringLiteral("No database driver serves these connection parameters"));
    auto handle = std::make_unique<DBIConnection>();
    handle->connection = driver->Connect(params);
    d_->connections.push_back(std::move(handle));
    return d_->connections.back().get();
}

void TSession::CloseConnection(HDBIDB handle)
{
    for (auto it = d_->connections.begin(); it != d_->connections.end(); ++it) {
        if (it->get() != handle)
            continue;
        for (TDatabase* database : d_->databases)
            if (database->Handle() == handle)
                database->SetHandle(nullptr);
        d_->connections.erase(it);
        return;
    }
    throw EDatabaseError(QStringLiteral("The database handle was not issued by the Default session"));
}

bool TSession::Issued(HDBIDB handle) const
{
    if (!handle)
        return false;
    for (const auto& c : d_->connections)
        if (c.get() == handle)
            return true;
    return false;
}

IConnection& TSession::Connection(HDBIDB handle) const
{
    if (!Issued(handle))
        throw EDatabaseError(QStringLiteral("The database handle was not issued by the Default session"));
    return *handle->connection;
}

TDatabase* TSession::FindDatabase(const QString& name) const
{
    for (TDatabase* database : d_->databases)
        if (database->DatabaseName().compare(name, Qt::CaseInsensitive) == 0)
            return database;
    return nullptr;
}

TDatabase& TSession::DatabaseByName(const QString& name) const
{
    TDatabase* database = FindDatabase(name);
    if (!database)
        throw EDatabaseError(QStringLiteral("Database '%1' not found in session Default").arg(name));
    return *database;
}

void TSession::registerDatabase(TDatabase* database)
{
    const QString& name = database->DatabaseName();
    if (name.isEmpty())
        return;
    TDatabase* other = FindDatabase(name);
    if (other && other != database)
        throw EDatabaseError(QStringLiteral("Duplicate database name '%1'").arg(name));
    if (!other)
        d_->databases.push_back(database);
}

void TSession::unregisterDatabase(TDatabase* database) { std::erase(d_->databases, database); }

} // namespace db
