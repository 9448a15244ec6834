#pragma once

#include "db/Session.h"

#include <QString>

// How orvek-sql and orvek-report log in: as the host does
// (db::ConnectionSettings::LogIn, the suite's role enabled on a server with
// the ROLE PASSWORD setting). The password of the user named with --user
// comes from ORVEK_PASSWORD, or is asked for on the terminal without echo;
// never from the command line, where every local user could read it.
namespace tool_login {

// Raises db::EDatabaseError, the database's refusal among others.
db::HDBIDB LogIn(const QString& database, const QString& user);

} // namespace tool_login
