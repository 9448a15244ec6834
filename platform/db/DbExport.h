#pragma once

// The platform's database layer is one shared library, so that the host, the
// module and the tests share a single "Default" session and catch the same
// exception types.
#if defined(ORVEK_DB_BUILDING)
#define ORVEK_DB_EXPORT __attribute__((visibility("default")))
#else
#define ORVEK_DB_EXPORT __attribute__((visibility("default")))
#endif
