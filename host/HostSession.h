#pragma once

#include "db/Session.h"

#include <QString>

// The parameter rows the host leaves for the module on its connection, which
// it opens with db::ConnectionSettings::LogIn as the suite's tools do.
namespace host_session {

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
