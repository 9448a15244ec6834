#pragma once

#include "FunctionError.h"
#include "OracleDate.h"
#include "OracleNumber.h"
#include "SqliteApi.h"

#include <new>
#include <optional>
#include <string>
#include <utility>

namespace suite::extension {

// Arguments read with Oracle's eyes: an empty text is NULL, numbers in text
// are numbers, numbers printed as text look as Oracle prints them.

bool IsOracleNull(sqlite3_value* value);

// nullopt for NULL and ''. Numbers come back in Oracle's canonical text.
std::optional<std::string> TextArgument(sqlite3_value* value);

// nullopt for NULL and ''. Text that is no number raises ORA-01722.
std::optional<Number> NumberArgument(sqlite3_value* value);

// Two numeric arguments, or nullopt when either is NULL (the result of
// most of Oracle's functions of two numbers then).
std::optional<std::pair<Number, Number>> NumberArguments(sqlite3_value* first, sqlite3_value* second);

// What the suite's routines tell the engine of a text they return, as the
// value's subtype: a date in the stored form, or a text that only looks like
// one ('2024-01-01 00:00:00' written in a statement, TO_CHAR's answer). A
// value read from a table carries neither and is judged by its form, as a
// DATE column holds the stored form; the engine also drops the mark where
// it sorts or stores rows.
enum class TextMark : unsigned int { None = 0, Date = 'D', PlainText = 'T' };
TextMark MarkOf(sqlite3_value* value);

// The moment a value holds when it is a date in the stored form (DATE
// columns, SYSDATE, TO_DATE and the date routines all give that form); never
// for a text marked as plain text.
std::optional<DateTime> StoredDateOf(sqlite3_value* value);

// nullopt for NULL and ''. Other text is read as Oracle converts text to a
// date without a format; a number is ORA-00932, as Oracle has no number
// that stands for a date.
std::optional<DateTime> DateArgument(sqlite3_value* value);

// A text result, marked as no date whatever its form.
void ResultText(sqlite3_context* context, const std::string& text);
// A date result in the stored form, marked as a date.
void ResultDate(sqlite3_context* context, const DateTime& moment);
// An empty text is returned as NULL, as Oracle has no empty text.
void ResultOracleText(sqlite3_context* context, const std::optional<std::string>& text);
void ResultNumber(sqlite3_context* context, const Number& number);

// Runs a routine's body and turns whatever it throws into the statement's
// error, so that no exception ever crosses into SQLite.
template <typename Body> void RunGuarded(sqlite3_context* context, Body&& body)
{
    try {
        body();
    } catch (const FunctionError& error) {
        sqlite3_result_error(context, error.what(), -1);
        if (error.Code() != SQLITE_ERROR)
            sqlite3_result_error_code(context, error.Code());
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

// A routine of two numbers: NULL when either is, else the body's result.
template <typename Body> void WithNumberArguments(sqlite3_context* context, sqlite3_value** arguments, Body&& body)
{
    RunGuarded(context, [&] {
        if (const auto numbers = NumberArguments(arguments[0], arguments[1]))
            body(numbers->first, numbers->second);
        else
            sqlite3_result_null(context);
    });
}

} // namespace suite::extension
