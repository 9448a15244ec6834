#pragma once

#include "admin/SuiteDatabase.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

class PgTestDatabase;

namespace suite::test {

// The test server's administrator as a postgresql:// URI naming `database`,
// as an operator gives it to orvek-suitedb.
QString AdminUri(const QString& database);
// A name no other test on the server uses (databases and roles are shared).
QString UniqueName(const QString& what);

// One connection to the test server, as the administrator or as a user.
class PgSession {
public:
    // Connects with keywords; a failed login is kept, not raised (see LoginError).
    PgSession(const QString& database, const QString& user, const QString& password);
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    bool Connected() const;
    // libpq's message for a refused login; empty when connected.
    QString LoginError() const;

    // The first column of the first row (null when there is none); fails
    // the test on an error.
    QVariant Value(const QString& sql, const QVariantList& parameters = {});
    void Execute(const QString& sql, const QVariantList& parameters = {});
    // The error the statement ends with, as the engine reports it; empty
    // when it succeeds.
    QString Error(const QString& sql, const QVariantList& parameters = {});

    PGconn* Handle() const { return m_connection; }
    int BackendPid() const;

private:
    QString Run(const QString& sql, const QVariantList& parameters, QVariant* first);

    PGconn* m_connection = nullptr;
};

// A user of the test database: a login role of its own.
struct PgTestUser {
    QString Role;
    QString Password;
};

// A fresh suite database on the test server for one test, with the role
// password of the tests and three users whose rights are those of the demo
// users GERENTE and CONSULTA and of a user whose rights were never filled
// in; plus a login role that the suite does not know. Everything it made is
// dropped at the end.
class PostgresSuiteTest : public ::testing::Test {
protected:
    PostgresSuiteTest();
    ~PostgresSuiteTest() override;

    void SetUp() override;
    void TearDown() override;

    // A new connection to the test database as `user`.
    std::unique_ptr<PgSession> Connect(const PgTestUser& user) const;
    // Connected as `user` with ORVEK_USER enabled.
    std::unique_ptr<PgSession> ConnectEnabled(const PgTestUser& user) const;
    std::unique_ptr<PgSession> ConnectAdmin() const;
    // Runs a script of several statements in the test database as its owner.
    void RunAsOwner(const QString& script) const;

    QString m_database;
    PgTestUser m_gerente;
    PgTestUser m_consulta;
    PgTestUser m_semDireitos;
    PgTestUser m_stranger;

private:
    PgTestUser MakeUser(const QString& suffix);

    std::unique_ptr<PgTestDatabase> m_testDatabase;
    QStringList m_roles;
};

} // namespace suite::test
