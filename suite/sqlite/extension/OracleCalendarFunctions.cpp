#include "OracleCalendarFunctions.h"

#include "Calendar.h"
#include "FunctionRegistry.h"
#include "SqlValues.h"
#include "Utf8Text.h"

#include <cmath>

namespace suite::extension {
namespace {

// Oracle takes the whole part of a fractional count of months.
std::int64_t WholeMonths(const Number& months)
{
    if (months.isInteger)
        return months.integer;
    const double whole = std::trunc(months.real);
    if (!std::isfinite(whole) || std::fabs(whole) > 1e9)
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    return static_cast<std::int64_t>(whole);
}

void AddMonthsFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<DateTime> date = DateArgument(arguments[0]);
        const std::optional<Number> months = NumberArgument(arguments[1]);
        if (!date || !months) {
            sqlite3_result_null(context);
            return;
        }
        ResultDate(context, AddMonths(*date, WholeMonths(*months)));
    });
}

void MonthsBetweenFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<DateTime> first = DateArgument(arguments[0]);
        const std::optional<DateTime> second = DateArgument(arguments[1]);
        if (!first || !second) {
            sqlite3_result_null(context);
            return;
        }
        const double months = MonthsBetween(*first, *second);
        if (months == std::trunc(months))
            ResultNumber(context, Number::Of(static_cast<std::int64_t>(months)));
        else
            ResultNumber(context, Number::Of(months));
    });
}

// EXTRACT(unit FROM date), written ORVEK_EXTRACT('unit', date): a DATE
// gives its year, month and day; Oracle refuses the time fields of a DATE.
void Extract(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> unit = TextArgument(arguments[0]);
        const std::optional<DateTime> date = DateArgument(arguments[1]);
        const std::string field = unit ? UpperText(*unit) : std::string();
        if (field != "YEAR" && field != "MONTH" && field != "DAY")
            throw FunctionError("ORA-30076: invalid extract field for extract source");
        if (!date)
            sqlite3_result_null(context);
        else
            sqlite3_result_int64(context, field == "YEAR" ? date->year : field == "MONTH" ? date->month : date->day);
    });
}

void LastDay(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        if (const std::optional<DateTime> date = DateArgument(arguments[0]))
            ResultDate(context, LastDayOfMonth(*date));
        else
            sqlite3_result_null(context);
    });
}

void NextDay(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<DateTime> date = DateArgument(arguments[0]);
        const std::optional<std::string> name = TextArgument(arguments[1]);
        if (!date || !name) {
            sqlite3_result_null(context);
            return;
        }
        const std::optional<int> weekday = WeekdayOfName(*name);
        if (!weekday)
            throw FunctionError("ORA-01846: not a valid day of the week");
        ResultDate(context, NextWeekday(*date, *weekday));
    });
}

} // namespace

int RegisterOracleCalendarFunctions(sqlite3* db)
{
    // A text argument is read as a date with the clock's help (what a text
    // leaves out), so these are not pure.
    return RegisterFunctions(db,
                             {
                                 {"ADD_MONTHS", 2, FunctionKind::Reading, AddMonthsFunction},
                                 {"MONTHS_BETWEEN", 2, FunctionKind::Reading, MonthsBetweenFunction},
                                 {"LAST_DAY", 1, FunctionKind::Reading, LastDay},
                                 {"ORVEK_EXTRACT", 2, FunctionKind::Reading, Extract},
                                 {"NEXT_DAY", 2, FunctionKind::Reading, NextDay},
                             },
                             nullptr);
}

} // namespace suite::extension
