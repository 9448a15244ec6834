#pragma once

#include <libpq-fe.h>

namespace db::postgres {

// The built-in type identifiers the driver reads and sends (pg_type.oid;
// fixed for every server).
namespace PgTypes {
constexpr Oid Bool = 16;
constexpr Oid Bytea = 17;
constexpr Oid Int8 = 20;
constexpr Oid Int2 = 21;
constexpr Oid Int4 = 23;
constexpr Oid Text = 25;
constexpr Oid ObjectId = 26;
constexpr Oid Float4 = 700;
constexpr Oid Float8 = 701;
constexpr Oid Character = 1042;
constexpr Oid Varchar = 1043;
constexpr Oid Date = 1082;
constexpr Oid Timestamp = 1114;
constexpr Oid TimestampTz = 1184;
constexpr Oid Numeric = 1700;
} // namespace PgTypes

} // namespace db::postgres
