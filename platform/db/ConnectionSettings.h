#pragma once

#include "DbExport.h"

#include <QString>

namespace db {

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
    // The statement that enables the suite's role ORVEK_USER on a
    // connection with RolePassword. The password reaches it only in its
    // documented form (upper-case letters and digits), quoted; any other
    // raises EDatabaseError saying so, and which settings file was passed
    // over and why, the likely cause.
    QString SuiteRoleStatement() const;
    static QString FilePath();
    // The embedded database's default place: $XDG_DATA_HOME/orvek/orvek.db.
    static QString DefaultDatabasePath();
    // Writes (or replaces) one key in the settings file, creating it
    // readable by its owner only.
    static void Store(const QString& key, const QString& value);
};

} // namespace db
