/*
 * Gives a test the demo suite on either engine behind one interface: the constructor prepares a
 * server database or a file copy, and from then on a non-null server_ sends logins, passwords and
 * connection opening down the server's path.
 */
#include "DemoDatabase.h"

#include "DemoSuite.h"
#include "PgDemoSuite.h"

namespace demo_suite {

DemoDatabase::DemoDatabase(test_engine::Engine engine)
{
    if (engine == test_engine::Engine::PostgreSQL) {
        server_ = std::make_unique<PgDemoSuite>();
        serverName_ = server_->Database().AdminConnectionString();
    } else {
        serverName_ = FreshCopy(folder_);
    }
}

// Defined here because unique_ptr needs the complete PgDemoSuite to delete it, and the header only
// declares that class.
DemoDatabase::~DemoDatabase() = default;

QString DemoDatabase::Login(const QString& demoLogin) const { return server_ ? server_->Login(demoLogin) : demoLogin; }

QString DemoDatabase::Password(const QString& demoLogin) const
{
    return server_ ? server_->Password(demoLogin) : demo_suite::Password(demoLogin);
}

QString DemoDatabase::RolePassword() const { return server_ ? server_->RolePassword() : demo_suite::RolePassword(); }

QStringList DemoDatabase::Params(const QString& demoLogin) const
{
    return {QStringLiteral("SERVER NAME=") + serverName_, QStringLiteral("USER NAME=") + Login(demoLogin),
            QStringLiteral("PASSWORD=") + Password(demoLogin)};
}

db::HDBIDB DemoDatabase::OpenAsHost(const QString& demoLogin, const QStringList& extraParams) const
{
    const db::HDBIDB handle = db::Session().OpenConnection(Params(demoLogin) + extraParams);
    if (server_) {
        try {
            Exec(handle, QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY ") + RolePassword());
        } catch (...) {
            // The caller never receives the handle if enabling the role fails, so it is closed
            // here before the error goes on.
            db::Session().CloseConnection(handle);
            throw;
        }
    }
    return handle;
}

} // namespace demo_suite
