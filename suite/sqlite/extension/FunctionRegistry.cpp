#include "FunctionRegistry.h"

namespace suite::extension {
namespace {

int FlagsOf(FunctionKind kind)
{
    switch (kind) {
    case FunctionKind::Pure: return SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    case FunctionKind::Reading: return SQLITE_UTF8;
    case FunctionKind::OncePerStatement: return SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    case FunctionKind::Acting: return SQLITE_UTF8 | SQLITE_DIRECTONLY;
    }
    return SQLITE_UTF8 | SQLITE_DIRECTONLY;
}

// Every routine may read or give the mark of a text (see TextMark); newer
// engines keep the marks only for routines that say so.
constexpr int MarkFlags = SQLITE_SUBTYPE
#ifdef SQLITE_RESULT_SUBTYPE
                          | SQLITE_RESULT_SUBTYPE
#endif
    ;

} // namespace

int RegisterFunctions(sqlite3* db, std::initializer_list<FunctionSpec> functions, void* userData)
{
    for (const FunctionSpec& columnLayout : functions) {
        const int code =
            sqlite3_create_function_v2(db, columnLayout.name, columnLayout.argumentCount, FlagsOf(columnLayout.kind) | MarkFlags,
                                       userData, columnLayout.function, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            return code;
    }
    return SQLITE_OK;
}

} // namespace suite::extension
