#pragma once

#include "Component.h"
#include "Session.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace db {

class TDataSet;

// A named database of the Default session. It is either bound to a handle
// that someone else opened (the host's), or logs in by itself with its
// parameter list when a dataset opens while it is closed and unbound.
class ORVEK_DB_EXPORT TDatabase : public TComponent {
public:
    explicit TDatabase(TComponent* owner = nullptr);
    ~TDatabase() override;

    QString ClassName() const override { return QStringLiteral("TDatabase"); }

    const QString& DatabaseName() const { return databaseName_; }
    // Raises EDatabaseError when another database of the session already
    // has that name (compared without regard to case).
    void SetDatabaseName(const QString& name);

    QString DriverName() const { return driverName_; }
    void SetDriverName(const QString& name) { driverName_ = name; }
    bool LoginPrompt() const { return false; }

    // NAME=value lines.
    const QStringList& Params() const { return params_; }
    void SetParams(const QStringList& params) { params_ = params; }
    QString ParamValue(const QString& name) const { return ParamValueOf(params_, name); }

    // Bound handle, or the handle of its own login, or null.
    HDBIDB Handle() const { return handle_; }
    // Binds to a handle the Default session issued (anything else raises
    // EDatabaseError and changes nothing); null detaches. Neither ever closes
    // a handle it does not own. Its open datasets are closed first.
    void SetHandle(HDBIDB handle);

    bool Connected() const { return handle_ != nullptr; }
    // Logs in by itself when closed and unbound; then runs AfterConnect.
    // A failure there closes the new connection and propagates. A server's
    // connection that was lost and opened again runs AfterConnect again,
    // on its own login or on a handle it is bound to.
    void Open();
    // Closes its datasets; closes its own connection, or detaches from a
    // bound handle without closing it.
    void Close();
    void CloseDataSets();

    std::function<void(TDatabase*)> AfterConnect;

    bool InTransaction() const;
    void StartTransaction();
    void Commit();
    void Rollback();

    // The engine connection, logging in first when needed.
    IConnection& Connection();

    // Datasets register while they are open, so that CloseDataSets and the
    // rollback can reach them.
    void RegisterDataSet(TDataSet* dataSet);
    void UnregisterDataSet(TDataSet* dataSet);
    const std::vector<TDataSet*>& DataSets() const { return dataSets_; }

private:
    void prepareReconnects();
    void forgetReconnects();

    QString databaseName_;
    QString driverName_ = QStringLiteral("ORACLE");
    QStringList params_;
    HDBIDB handle_ = nullptr;
    bool ownsHandle_ = false;
    HDBIDB reconnectsPrepared_ = nullptr; // the handle whose reconnects run our AfterConnect
    std::vector<TDataSet*> dataSets_;
};

} // namespace db
