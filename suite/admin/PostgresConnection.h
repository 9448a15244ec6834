#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <libpq-fe.h>

namespace suite {

// One libpq connection to a PostgreSQL server, closed on every way out.
// Failures raise SuiteDatabaseError with the server's message. Values are
// always sent as bound parameters in text form: null, numbers, QString, and
// QByteArray as bytea.
class PostgresConnection {
public:
    // `target` is what the operator typed: a postgresql:// URI or a libpq
    // connection string. It is handed to libpq as the value of the dbname
    // keyword, which libpq parses itself; nothing is pasted into any text.
    explicit PostgresConnection(const QString& target);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs a script of one or more statements that take no parameters.
    void ExecuteScript(const QString& sql);
    // Runs one statement with its parameters ($1, $2, ...).
    void Execute(const QString& sql, const QVariantList& parameters = {});
    // The first column of the first row, null when there is none.
    QVariant Value(const QString& sql, const QVariantList& parameters = {});

    // A password turned into the server's SCRAM verifier for `role`, so that
    // no clear password travels in a CREATE or ALTER ROLE statement.
    QString EncryptedPassword(const QString& role, const QString& password);
    // An identifier or a literal quoted by libpq for a statement that takes
    // no parameters (CREATE ROLE and its kin).
    QString QuotedIdentifier(const QString& name);
    QString QuotedLiteral(const QString& text);

    // The database and the server, for messages (never the password).
    QString Description() const;

    PGconn* Handle() const { return connection_; }

private:
    [[noreturn]] void Fail(const QString& doing) const;
    QString Checked(char* libpqText, const QString& doing);

    PGconn* connection_ = nullptr;
};

} // namespace suite
