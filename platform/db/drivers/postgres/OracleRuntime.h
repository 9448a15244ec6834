#pragma once

#include <libpq-fe.h>

namespace db::postgres {

// Oracle's built-in functions and operators where PostgreSQL's differ or are
// missing (date arithmetic, || over NULLs, TO_DATE, ADD_MONTHS, INSTR, ...),
// as SQL functions in the session's own temporary schema: they need no
// object in the database and no right of the user's, and they go with the
// session. The translation calls them as pg_temp.orvek_*. Most are one SQL
// expression, which the server inlines into the statement that calls them.
class OracleRuntime {
public:
    // Creates them on a fresh session; raises EDatabaseError.
    static void Install(PGconn* connection);
};

} // namespace db::postgres
