#pragma once

#include <libpq-fe.h>
#include <memory>

namespace db::postgres {

struct PgResultClear {
    void operator()(PGresult* result) const { PQclear(result); }
};

// A libpq result, cleared when it goes.
using PgResult = std::unique_ptr<PGresult, PgResultClear>;

} // namespace db::postgres
