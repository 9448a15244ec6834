#pragma once

#include "SuiteDatabase.h"

namespace suite {

class PostgresConnection;

// The demo set on a server (see DemoSet.h): the companies, the scale models
// with the sequence after them, the online-accounting rule, and the demo
// users as login roles of the server, members of orvek_user, with generated
// passwords. Refuses when a demo user's role already exists on the server:
// an existing role is never taken over. Returns the users with their passwords.
QList<SuiteUser> InsertPostgresDemoData(PostgresConnection& connection);

// The demo set's records alone (companies, scale models, the accounting
// rule), for a database whose users are made otherwise: roles belong to the
// whole server, so databases that live side by side on one server cannot
// all have the demo's own user roles.
void InsertPostgresDemoRecords(PostgresConnection& connection);

// Makes `user` a user of the suite on this server: a login role named as the
// login in lower case (as an unquoted name is), with `user.Password` given
// to the server as a SCRAM verifier, a member of orvek_user, and its rights
// in orvek.usuario.
void CreatePostgresUser(PostgresConnection& connection, const SuiteUser& user);

} // namespace suite
