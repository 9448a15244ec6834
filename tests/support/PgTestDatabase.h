#pragma once

#include <QString>
#include <QStringList>

// A fresh, empty database on the throwaway PostgreSQL server that CTest
// starts for the test run (scripts/pg-test-server), dropped when the object
// goes. When the server does not answer, creating one raises
// std::runtime_error, so that a PostgreSQL suite fails rather than skips.
class PgTestDatabase {
public:
    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    const QString& Name() const { return name_; }
    // A libpq connection string for the database as the administrator.
    QString AdminConnectionString() const;
    // The same for the server's maintenance database, for what must be
    // done from outside this one (ending its sessions, say).
    static QString ServerAdminConnectionString();
    // The engine's database parameters for logging in as the administrator.
    QStringList EngineParams() const;

    // Runs statements (several, separated by ";") as the administrator, on
    // a connection of their own; raises std::runtime_error on failure.
    void Run(const QString& sql) const;
    // The first column of the first row of a select, as text ("" for NULL),
    // read through a connection of its own.
    QString Scalar(const QString& sql) const;

private:
    QString name_;
};
