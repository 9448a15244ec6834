#pragma once

#include "TestEngine.h"

#include "db/Session.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class PgDemoSuite;

namespace demo_suite {

// A fresh demo suite database for one test on either engine: a copy of the
// demo file, or a new database on the test server with the same records
// and the same two users (as roles of its own, see PgDemoSuite).
class DemoDatabase {
public:
    explicit DemoDatabase(test_engine::Engine engine);
    ~DemoDatabase();
    DemoDatabase(const DemoDatabase&) = delete;
    DemoDatabase& operator=(const DemoDatabase&) = delete;

    // SERVER NAME: the file, or the server's connection text.
    const QString& ServerName() const { return serverName_; }
    // A demo user's ("GERENTE", "CONSULTA") login and password here; a
    // login the demo lacks stays as it is.
    QString Login(const QString& demoLogin) const;
    QString Password(const QString& demoLogin) const;
    QString RolePassword() const;
    // The connection parameters of a demo user.
    QStringList Params(const QString& demoLogin) const;

    // Opens a connection of the Default session as a demo user and leaves
    // it as the suite's host leaves its own before handing it to the
    // module: on the server, whose tables let a connection in only once the
    // role is enabled on it, with ORVEK_USER enabled by its password.
    db::HDBIDB OpenAsHost(const QString& demoLogin, const QStringList& extraParams = {}) const;

private:
    QTemporaryDir folder_;
    std::unique_ptr<PgDemoSuite> server_;
    QString serverName_;
};

} // namespace demo_suite
