#include "SqlValues.h"

namespace suite::extension {

bool IsOracleNull(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    // An empty text or an empty raw value is no value at all to Oracle.
    return type == SQLITE_NULL || ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(value) == 0);
}

std::optional<std::string> TextArgument(sqlite3_value* value)
{
    if (IsOracleNull(value))
        return std::nullopt;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return CanonicalNumberText(Number::Of(static_cast<std::int64_t>(sqlite3_value_int64(value))));
    case SQLITE_FLOAT: return CanonicalNumberText(Number::Of(sqlite3_value_double(value)));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return std::string(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }
    }
}

std::optional<Number> NumberArgument(sqlite3_value* value)
{
    if (IsOracleNull(value))
        return std::nullopt;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return Number::Of(static_cast<std::int64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Number::Of(sqlite3_value_double(value));
    default: {
        const std::optional<std::string> text = TextArgument(value);
        const std::optional<Number> number = ParseNumber(*text);
        if (!number)
            throw FunctionError("ORA-01722: invalid number");
        return number;
    }
    }
}

std::optional<std::pair<Number, Number>> NumberArguments(sqlite3_value* first, sqlite3_value* second)
{
    const std::optional<Number> a = NumberArgument(first);
    const std::optional<Number> b = NumberArgument(second);
    if (!a || !b)
        return std::nullopt;
    return std::pair(*a, *b);
}

TextMark MarkOf(sqlite3_value* value)
{
    const unsigned int subtype = sqlite3_value_subtype(value);
    if (subtype == static_cast<unsigned int>(TextMark::Date))
        return TextMark::Date;
    if (subtype == static_cast<unsigned int>(TextMark::PlainText))
        return TextMark::PlainText;
    return TextMark::None;
}

std::optional<DateTime> StoredDateOf(sqlite3_value* value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT || MarkOf(value) == TextMark::PlainText)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return ParseStoredDate(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))));
}

std::optional<DateTime> DateArgument(sqlite3_value* value)
{
    if (IsOracleNull(value))
        return std::nullopt;
    if (const std::optional<DateTime> stored = StoredDateOf(value))
        return stored;
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        throw FunctionError("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    return OracleToDate(*TextArgument(value), std::nullopt, LocalNow());
}

namespace {

void ResultMarkedText(sqlite3_context* context, const std::string& text, TextMark mark)
{
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_result_subtype(context, static_cast<unsigned int>(mark));
}

} // namespace

void ResultDate(sqlite3_context* context, const DateTime& moment)
{
    ResultMarkedText(context, StoredDateText(moment), TextMark::Date);
}

void ResultText(sqlite3_context* context, const std::string& text)
{
    ResultMarkedText(context, text, TextMark::PlainText);
}

void ResultOracleText(sqlite3_context* context, const std::optional<std::string>& text)
{
    if (!text || text->empty())
        sqlite3_result_null(context);
    else
        ResultText(context, *text);
}

void ResultNumber(sqlite3_context* context, const Number& number)
{
    if (number.isInteger)
        sqlite3_result_int64(context, number.integer);
    else
        sqlite3_result_double(context, number.real);
}

} // namespace suite::extension
