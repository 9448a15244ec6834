// libFuzzer harness of the SQLite extension's built-ins: Oracle's functions
// and operators as the suite's extension gives them to every connection.
//
// An input picks a routine and its arguments: the first byte the routine,
// the second how many arguments when it takes any number, then for each
// argument a kind byte (null, integer, double, text, blob) and its bytes,
// texts and blobs as long as a byte says. The routine runs on an in-memory
// database; an error is an answer like any other, and a text it gives must
// be whole UTF-8.

#include "OracleBuiltins.h"
#include "OracleCalendarFunctions.h"
#include "OracleOperators.h"
#include "OracleTextFunctions.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Routine {
    std::string name;
    int arguments; // -1: any number
};

struct Database {
    Database()
    {
        if (sqlite3_open(":memory:", &db) != SQLITE_OK)
            std::abort();
        const std::vector<Routine> before = routines();
        if (suite::extension::RegisterOracleBuiltins(db) != SQLITE_OK ||
            suite::extension::RegisterOracleOperators(db) != SQLITE_OK ||
            suite::extension::RegisterOracleCalendarFunctions(db) != SQLITE_OK ||
            suite::extension::RegisterOracleTextFunctions(db) != SQLITE_OK)
            std::abort();
        for (const Routine& r : routines()) {
            bool known = false;
            for (const Routine& b : before)
                known = known || (b.name == r.name && b.arguments == r.arguments);
            if (!known)
                added.push_back(r);
        }
        if (added.empty())
            std::abort();
    }

    std::vector<Routine> routines() const
    {
        std::vector<Routine> found;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, narg FROM pragma_function_list ORDER BY name, narg", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            found.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_int(stmt, 1)});
        sqlite3_finalize(stmt);
        return found;
    }

    sqlite3* db = nullptr;
    std::vector<Routine> added; // the extension's own
};

// A number from the input's next bytes (zeros past its end).
template <typename T> T take(const uint8_t* data, size_t size, size_t& at)
{
    T value{};
    const size_t n = std::min(sizeof value, size - at);
    std::memcpy(&value, data + at, n);
    at += n;
    return value;
}

// Lead bytes and continuations in their places (not a full check of
// overlong forms: enough to see a character cut in two).
bool isUtf8(const unsigned char* s, int n)
{
    for (int i = 0; i < n;) {
        const unsigned char c = s[i];
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + extra > n - 1)
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Database database;
    if (size < 2)
        return 0;
    const Routine& routine = database.added[data[0] % database.added.size()];
    const int count = routine.arguments >= 0 ? routine.arguments : data[1] % 6;
    std::string sql = "SELECT " + routine.name + "(";
    for (int i = 0; i < count; ++i)
        sql += (i ? ", ?" : "?") + std::to_string(i + 1);
    sql += ")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(database.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return 0;
    size_t at = 2;
    // Whether every argument is whole text or no text: then so must be the
    // answer (one made from a blob's bytes, or from broken text, is the
    // caller's doing).
    bool wholeArguments = true;
    for (int i = 1; i <= count && at < size; ++i) {
        const uint8_t kind = data[at++];
        const size_t left = size - at;
        switch (kind % 5) {
        case 0: sqlite3_bind_null(stmt, i); break;
        case 1: sqlite3_bind_int64(stmt, i, take<int64_t>(data, size, at)); break;
        case 2: sqlite3_bind_double(stmt, i, take<double>(data, size, at)); break;
        default: {
            const size_t n = left == 0 ? 0 : std::min<size_t>(left - 1, data[at]);
            const char* bytes = reinterpret_cast<const char*>(data + at + (left ? 1 : 0));
            if (kind % 5 == 3)
                sqlite3_bind_text(stmt, i, bytes, static_cast<int>(n), SQLITE_TRANSIENT);
            else
                sqlite3_bind_blob(stmt, i, bytes, static_cast<int>(n), SQLITE_TRANSIENT);
            wholeArguments =
                wholeArguments && kind % 5 == 3 && isUtf8(reinterpret_cast<const unsigned char*>(bytes), int(n));
            at += n + (left ? 1 : 0);
            break;
        }
        }
    }
    if (sqlite3_step(stmt) == SQLITE_ROW && wholeArguments && sqlite3_column_type(stmt, 0) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text && !isUtf8(text, sqlite3_column_bytes(stmt, 0)))
            std::abort();
    }
    sqlite3_finalize(stmt);
    return 0;
}
