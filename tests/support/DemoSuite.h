#pragma once

#include "db/Session.h"

#include <QString>
#include <QTemporaryDir>

// The demo suite database of the tests: created once per test program (its
// passwords are hashed slowly on purpose) and copied for each test.
namespace demo_suite {

inline const QString FullUser = QStringLiteral("GERENTE");
inline const QString LimitedUser = QStringLiteral("CONSULTA");

// A fresh copy in `folder`; returns its path.
QString FreshCopy(const QTemporaryDir& folder);
QString Password(const QString& login);
QString RolePassword();

// Connection parameters of a demo user on a database file.
QStringList Params(const QString& path, const QString& login);

// Parameters of a connection that only reads a database file, for checking
// what a test stored (no login: the embedded file enforces no rights).
QStringList ReaderParams(const QString& path);

// Opens a connection of the Default session as a demo user.
db::HDBIDB OpenAs(const QString& path, const QString& login);

// Runs one statement outside the engine's datasets and returns the first
// column of its first row as text (empty when no row).
QString Scalar(db::HDBIDB handle, const QString& sql);
void Exec(db::HDBIDB handle, const QString& sql);
// Runs one statement on a database file as its owner sets the stage: on a
// connection of its own without a login. A logged-in user's connection
// keeps that user's rights (CONSULTA's deletes are refused).
void ExecAsOwner(const QString& path, const QString& sql);

} // namespace demo_suite
