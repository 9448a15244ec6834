#pragma once

#include "db/Session.h"

#include <QString>

// The host's own connection and the parameter rows it leaves for the module.
namespace host_session {

// Opens the host's connection as the user; the database checks the password.
// On a server it then enables the suite's role with the ROLE PASSWORD setting
// (the module works on this connection); a failure there closes it.
// Raises db::EDatabaseError (wrong user or password among other failures).
db::HDBIDB Login(const QString& databasePath, const QString& user, const QString& password);

// Whether an error of Login() is a refused user or password.
bool IsRefusedLogin(const QString& message);

// Writes one "*BDE*" row per connection parameter, in ascending n_value, for
// the module to read: the connection's own parameters, LANGUAGE and DEFAULT
// COMPANY. Secrets never go into these rows.
void WriteParameterRows(db::HDBIDB handle, const QString& databasePath, const QString& user, int language,
                        double company);

// Makes the company the current one of the host's session, as the suite's
// application does once the user chose it: the module's screens and reports
// ask the session, not the parameter rows.
void SetCurrentCompany(db::HDBIDB handle, double company);

} // namespace host_session
