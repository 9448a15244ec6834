#include "Database.h"

#include "DataSet.h"
#include "Exceptions.h"

#include <algorithm>

namespace db {

TDatabase::TDatabase(TComponent* owner) : TComponent(owner) {}

TDatabase::~TDatabase()
{
    try {
        Close();
    } catch (...) {
        // Closing never fails in a way that matters while going away.
    }
    Session().unregisterDatabase(this);
}

void TDatabase::SetDatabaseName(const QString& name)
{
    if (name.compare(databaseName_, Qt::CaseInsensitive) == 0) {
        databaseName_ = name;
        return;
    }
    if (Connected())
        throw EDatabaseError(QStringLiteral("Cannot rename an open database"));
    if (TDatabase* other = Session().FindDatabase(name); other && other != this)
        throw EDatabaseError(QStringLiteral("Duplicate database name '%1'").arg(name));
    Session().unregisterDatabase(this);
    databaseName_ = name;
    Session().registerDatabase(this);
}

void TDatabase::SetHandle(HDBIDB handle)
{
    if (handle == handle_)
        return;
    if (handle && !Session().Issued(handle))
        throw EDatabaseError(
            QStringLiteral("Cannot bind database '%1': the handle was not issued by the Default session")
                .arg(databaseName_));
    CloseDataSets();
    forgetReconnects();
    if (ownsHandle_ && handle_) {
        HDBIDB own = handle_;
        handle_ = nullptr;
        ownsHandle_ = false;
        Session().CloseConnection(own);
    }
    handle_ = handle;
    ownsHandle_ = false;
    if (handle_ && AfterConnect)
        prepareReconnects();
}

// A server's session that is lost and opened again is prepared as a login
// of this database is: its AfterConnect runs on the new session, whether
// the connection is its own or one it is bound to (the module's role and
// company on the host's connection).
void TDatabase::prepareReconnects()
{
    Session().Connection(handle_).SetAfterReconnect([this] {
        if (AfterConnect)
            AfterConnect(this);
    });
    reconnectsPrepared_ = handle_;
}

void TDatabase::forgetReconnects()
{
    if (reconnectsPrepared_ && Session().Issued(reconnectsPrepared_))
        Session().Connection(reconnectsPrepared_).SetAfterReconnect({});
    reconnectsPrepared_ = nullptr;
}

void TDatabase::Open()
{
    if (Connected())
        return;
    HDBIDB handle = Session().OpenConnection(params_);
    handle_ = handle;
    ownsHandle_ = true;
    prepareReconnects();
    if (!AfterConnect)
        return;
    try {
        AfterConnect(this);
    } catch (...) {
        // A login whose preparation failed is no login: the next query
        // tries again from the start.
        handle_ = nullptr;
        ownsHandle_ = false;
        Session().CloseConnection(handle);
        throw;
    }
}

void TDatabase::Close()
{
    CloseDataSets();
    forgetReconnects();
    if (!handle_)
        return;
    HDBIDB handle = handle_;
    const bool owned = ownsHandle_;
    handle_ = nullptr;
    ownsHandle_ = false;
    if (owned && Session().Issued(handle))
        Session().CloseConnection(handle);
}

void TDatabase::CloseDataSets()
{
    // Closing a dataset unregisters it, so work on a copy.
    const std::vector<TDataSet*> open = dataSets_;
    for (TDataSet* ds : open)
        ds->Close();
}

IConnection& TDatabase::Connection()
{
    if (!Connected())
        Open();
    return Session().Connection(handle_);
}

bool TDatabase::InTransaction() const
{
    return Connected() && Session().Issued(handle_) && Session().Connection(handle_).InTransaction();
}

void TDatabase::StartTransaction() { Connection().StartTransaction(); }
void TDatabase::Commit() { Connection().Commit(); }

// A rollback may end the engine's pending reads; the driver takes care
// that open datasets go on fetching where they were.
void TDatabase::Rollback() { Connection().Rollback(); }

void TDatabase::RegisterDataSet(TDataSet* dataSet)
{
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end())
        dataSets_.push_back(dataSet);
}

void TDatabase::UnregisterDataSet(TDataSet* dataSet) { std::erase(dataSets_, dataSet); }

} // namespace db
