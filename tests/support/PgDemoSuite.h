#pragma once

#include "PgTestDatabase.h"

#include "admin/SuiteDatabase.h"

#include <QList>
#include <QString>

#include <memory>

// A fresh demo suite database on the test server for one test: the suite's
// objects, the demo's records as the embedded demo file holds them, and the
// demo users GERENTE and CONSULTA, with the demo's rights, as login roles
// named after this database. Roles belong to the whole server and test
// programs run side by side, so the demo's own role names cannot be used.
// The database and the roles go when the object does. Fails the test (and
// raises) when the server is not there.
class PgDemoSuite {
public:
    PgDemoSuite();
    ~PgDemoSuite();
    PgDemoSuite(const PgDemoSuite&) = delete;
    PgDemoSuite& operator=(const PgDemoSuite&) = delete;

    const PgTestDatabase& Database() const { return *database_; }
    // The login and password of a demo user ("GERENTE", "CONSULTA") here.
    QString Login(const QString& demoLogin) const;
    QString Password(const QString& demoLogin) const;
    const QString& RolePassword() const { return rolePassword_; }

private:
    const suite::SuiteUser* User(const QString& demoLogin) const;

    std::unique_ptr<PgTestDatabase> database_;
    QString rolePassword_;
    QList<QString> demoLogins_;
    QList<suite::SuiteUser> users_;
};
