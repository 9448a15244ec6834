#include "OracleBuiltins.h"

#include "FunctionRegistry.h"
#include "OracleDate.h"
#include "OracleNumber.h"
#include "SqlValues.h"
#include "Utf8Text.h"

#include <cmath>
#include <cstring>

namespace suite::extension {
namespace {

constexpr const char* DefaultDateFormat = "DD/MM/YYYY";

bool IsNumeric(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool NumbersEqual(const Number& a, const Number& b)
{
    if (a.isInteger && b.isInteger)
        return a.integer == b.integer;
    return a.AsDouble() == b.AsDouble();
}

bool BytesEqual(sqlite3_value* a, sqlite3_value* b)
{
    const int size = sqlite3_value_bytes(a);
    if (size != sqlite3_value_bytes(b))
        return false;
    const void* left = sqlite3_value_type(a) == SQLITE_BLOB ? sqlite3_value_blob(a) : sqlite3_value_text(a);
    const void* right = sqlite3_value_type(b) == SQLITE_BLOB ? sqlite3_value_blob(b) : sqlite3_value_text(b);
    return size == 0 || std::memcmp(left, right, static_cast<std::size_t>(size)) == 0;
}

// DECODE's comparison: NULL matches NULL, a number matches a text that
// reads as the same number, texts match byte for byte.
bool DecodeMatches(sqlite3_value* expression, sqlite3_value* search)
{
    const bool expressionNull = IsOracleNull(expression);
    const bool searchNull = IsOracleNull(search);
    if (expressionNull || searchNull)
        return expressionNull && searchNull;
    if (IsNumeric(expression) || IsNumeric(search)) {
        const std::optional<std::string> left = TextArgument(expression);
        const std::optional<std::string> right = TextArgument(search);
        const std::optional<Number> a = IsNumeric(expression) ? NumberArgument(expression) : ParseNumber(*left);
        const std::optional<Number> b = IsNumeric(search) ? NumberArgument(search) : ParseNumber(*right);
        return a && b && NumbersEqual(*a, *b);
    }
    return BytesEqual(expression, search);
}

void Nvl(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_result_value(context, IsOracleNull(arguments[0]) ? arguments[1] : arguments[0]);
}

void Nvl2(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_result_value(context, IsOracleNull(arguments[0]) ? arguments[2] : arguments[1]);
}

void Decode(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        if (count < 3)
            throw FunctionError("ORA-00938: not enough arguments for function");
        for (int i = 1; i + 1 < count; i += 2) {
            if (DecodeMatches(arguments[0], arguments[i])) {
                sqlite3_result_value(context, arguments[i + 1]);
                return;
            }
        }
        if (count % 2 == 0)
            sqlite3_result_value(context, arguments[count - 1]);
        else
            sqlite3_result_null(context);
    });
}

void ToDate(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        const std::optional<std::string> format = count > 1 ? TextArgument(arguments[1]) : std::nullopt;
        if (!text || (count > 1 && !format)) {
            sqlite3_result_null(context);
            return;
        }
        const std::optional<std::string_view> formatView =
            format ? std::optional<std::string_view>(*format) : std::nullopt;
        ResultDate(context, OracleToDate(*text, formatView, LocalNow()));
    });
}

void ToChar(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> format = count > 1 ? TextArgument(arguments[1]) : std::nullopt;
        if (IsOracleNull(arguments[0]) || (count > 1 && !format)) {
            sqlite3_result_null(context);
            return;
        }
        if (!IsNumeric(arguments[0])) {
            if (const std::optional<DateTime> date = StoredDateOf(arguments[0])) {
                ResultText(context, OracleFormatDate(*date, format ? *format : DefaultDateFormat));
                return;
            }
            if (!format) {
                ResultText(context, *TextArgument(arguments[0]));
                return;
            }
        }
        const Number number = *NumberArgument(arguments[0]);
        ResultText(context, format ? FormatNumber(number, *format) : CanonicalNumberText(number));
    });
}

void ToNumber(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        if (IsOracleNull(arguments[0]) || (count > 1 && IsOracleNull(arguments[1]))) {
            sqlite3_result_null(context);
            return;
        }
        if (IsNumeric(arguments[0])) {
            sqlite3_result_value(context, arguments[0]);
            return;
        }
        std::string text = *TextArgument(arguments[0]);
        // With a format that groups digits, the group separators may appear.
        const std::optional<std::string> format = count > 1 ? TextArgument(arguments[1]) : std::nullopt;
        if (format && format->find_first_of(",Gg") != std::string::npos)
            std::erase(text, ',');
        const std::optional<Number> number = ParseNumber(text);
        if (!number)
            throw FunctionError("ORA-01722: invalid number");
        ResultNumber(context, *number);
    });
}

std::int64_t WholePlaces(const Number& places)
{
    if (places.isInteger)
        return places.integer;
    return static_cast<std::int64_t>(std::trunc(std::fmax(-1e6, std::fmin(1e6, places.real))));
}

void Trunc(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        if (IsOracleNull(arguments[0]) || (count > 1 && IsOracleNull(arguments[1]))) {
            sqlite3_result_null(context);
            return;
        }
        if (!IsNumeric(arguments[0])) {
            if (const std::optional<DateTime> date = StoredDateOf(arguments[0])) {
                const std::string unit = count > 1 ? *TextArgument(arguments[1]) : std::string("DD");
                ResultDate(context, OracleTruncateDate(*date, unit));
                return;
            }
        }
        const Number number = *NumberArgument(arguments[0]);
        const std::int64_t places = count > 1 ? WholePlaces(*NumberArgument(arguments[1])) : 0;
        ResultNumber(context, TruncateNumber(number, places));
    });
}

// ROUND(n, places); ROUND(n) stays SQLite's own, which the schema's checks
// call and which rounds half away from zero as Oracle does.
void Round(sqlite3_context* context, int, sqlite3_value** arguments)
{
    WithNumberArguments(context, arguments, [&](const Number& number, const Number& places) {
        ResultNumber(context, RoundNumber(number, WholePlaces(places)));
    });
}

void Substr(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        const std::optional<Number> position = NumberArgument(arguments[1]);
        const std::optional<Number> length = count > 2 ? NumberArgument(arguments[2]) : std::nullopt;
        if (!text || !position || (count > 2 && !length)) {
            sqlite3_result_null(context);
            return;
        }
        const std::optional<long long> wholeLength =
            length ? std::optional<long long>(WholePart(*length)) : std::nullopt;
        ResultOracleText(context, OracleSubstring(*text, WholePart(*position), wholeLength));
    });
}

void Upper(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        ResultOracleText(context, text ? std::optional<std::string>(UpperText(*text)) : std::nullopt);
    });
}

void Lower(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        ResultOracleText(context, text ? std::optional<std::string>(LowerText(*text)) : std::nullopt);
    });
}

} // namespace

int RegisterOracleBuiltins(sqlite3* db)
{
    // TO_DATE reads the clock for the parts a text leaves out, so SQLite
    // must not take it for a constant.
    return RegisterFunctions(db,
                             {
                                 {"NVL", 2, FunctionKind::Pure, Nvl},
                                 {"NVL2", 3, FunctionKind::Pure, Nvl2},
                                 {"DECODE", -1, FunctionKind::Pure, Decode},
                                 {"TO_DATE", 1, FunctionKind::Reading, ToDate},
                                 {"TO_DATE", 2, FunctionKind::Reading, ToDate},
                                 {"TO_CHAR", 1, FunctionKind::Pure, ToChar},
                                 {"TO_CHAR", 2, FunctionKind::Pure, ToChar},
                                 {"TO_NUMBER", 1, FunctionKind::Pure, ToNumber},
                                 {"TO_NUMBER", 2, FunctionKind::Pure, ToNumber},
                                 {"TRUNC", 1, FunctionKind::Pure, Trunc},
                                 {"TRUNC", 2, FunctionKind::Pure, Trunc},
                                 {"ROUND", 2, FunctionKind::Pure, Round},
                                 {"SUBSTR", 2, FunctionKind::Pure, Substr},
                                 {"SUBSTR", 3, FunctionKind::Pure, Substr},
                                 {"UPPER", 1, FunctionKind::Pure, Upper},
                                 {"LOWER", 1, FunctionKind::Pure, Lower},
                             },
                             nullptr);
}

} // namespace suite::extension
