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

} // namespace host_session
