#pragma once

#include "DbExport.h"
#include "Session.h"

#include <QString>

namespace db {

class IConnection;

// Where the suite's database is and with which secrets to reach it. Each
// value comes from the environment (ORVEK_SERVER_NAME, ORVEK_USER_NAME,
// ORVEK_PASSWORD, ORVEK_ROLE_PASSWORD) or else from the settings file
// ($XDG_CONFIG_HOME/orvek/orvek.conf, lines KEY=value with the keys SERVER
// NAME, USER NAME, PASSWORD, ROLE PASSWORD). A settings file that anyone
// but its owner can read is not used at all: secrets never come from it.
struct ORVEK_DB_EXPORT ConnectionSettings {
    QString ServerName;
    QString UserName;
    QString Password;
    QString RolePassword;
    // Why the settings file was not used, when it exists and was not.
    QString FileProblem;

    static ConnectionSettings Load();
    // The one rule for the role password, wherever a suite database is
    // created or used: upper-case letters and digits only, at least one.
    static bool IsValidRolePassword(const QString& password);
    // Where RolePassword came from, for a message that tells the user what
    // to correct: the environment variable or the settings file's key.
    QString RolePasswordOrigin() const;
    // The statement that enables the suite's role ORVEK_USER on a
    // connection with RolePassword. The password reaches it only in its
    // documented form, quoted; any other raises EDatabaseError saying so,
    // where to fix it, and which settings file was passed over and why,
    // the likely cause.
    QString SuiteRoleStatement() const;
    // Runs that statement on `connection`. A role password that the
    // database refuses raises EDatabaseError naming the setting to fix (the
    // database's own ORA-01979 at the end, never the password).
    void EnableSuiteRole(IConnection& connection) const;

    // Logs `user` in on `database` (a database file, or a server named as
    // postgresql://... or by a libpq connection string) as every program of
    // the suite does: the database checks the password; on a server the
    // suite's role is then enabled with these settings' role password, and
    // a failure there closes the connection again. Without a user a file is
    // opened without a login (its owner's maintenance) and a server is left
    // to choose the role as libpq does. A file that does not exist is
    // refused, never created. Raises EDatabaseError.
    static HDBIDB LogIn(const QString& database, const QString& user, const QString& password);
    // Whether an error of LogIn is a refused user or password.
    static bool IsRefusedLogin(const QString& message);
    static QString FilePath();
    // The embedded database's default place: $XDG_DATA_HOME/orvek/orvek.db.
    static QString DefaultDatabasePath();
    // Writes (or replaces) one key in the settings file, creating it
    // readable by its owner only.
    static void Store(const QString& key, const QString& value);
};

} // namespace db
