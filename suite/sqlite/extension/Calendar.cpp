#include "Calendar.h"

#include "FunctionError.h"

#include <cmath>

namespace suite::extension {
namespace {

constexpr std::int64_t SecondsPerDay = 86400;

std::int64_t SecondsOf(const DateTime& moment)
{
    return DaysFromCivil(moment.year, moment.month, moment.day) * SecondsPerDay + moment.hour * 3600 +
           moment.minute * 60 + moment.second;
}

[[noreturn]] void OutOfRange()
{
    throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
}

DateTime MomentOfSeconds(std::int64_t seconds)
{
    std::int64_t days = seconds / SecondsPerDay;
    std::int64_t rest = seconds % SecondsPerDay;
    if (rest < 0) {
        rest += SecondsPerDay;
        --days;
    }
    DateTime moment = CivilFromDays(days);
    if (moment.year < 1 || moment.year > 9999)
        OutOfRange();
    moment.hour = static_cast<int>(rest / 3600);
    moment.minute = static_cast<int>(rest / 60 % 60);
    moment.second = static_cast<int>(rest % 60);
    return moment;
}

bool IsLastDayOfMonth(const DateTime& moment) { return moment.day == DaysInMonth(moment.year, moment.month); }

} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int year, int month, int day)
{
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DateTime CivilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    DateTime date;
    date.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

// 0 for Sunday.
int DayOfWeek(const DateTime& date)
{
    const std::int64_t days = DaysFromCivil(date.year, date.month, date.day);
    return static_cast<int>(((days % 7) + 11) % 7);
}

DateTime AddDays(const DateTime& moment, double days)
{
    // Ten thousand years are some 3.2e11 seconds: anything beyond is out of
    // range whatever the date, and must not overflow on the way.
    const double seconds = std::round(days * SecondsPerDay);
    if (!std::isfinite(seconds) || std::fabs(seconds) > 4e11)
        OutOfRange();
    return MomentOfSeconds(SecondsOf(moment) + static_cast<std::int64_t>(seconds));
}

double DaysBetween(const DateTime& later, const DateTime& earlier)
{
    return static_cast<double>(SecondsOf(later) - SecondsOf(earlier)) / SecondsPerDay;
}

DateTime AddMonths(const DateTime& moment, std::int64_t months)
{
    if (months > 12 * 10000 || months < -12 * 10000)
        OutOfRange();
    const std::int64_t monthIndex = static_cast<std::int64_t>(moment.year) * 12 + (moment.month - 1) + months;
    const std::int64_t year = monthIndex / 12;
    if (year < 1 || year > 9999)
        OutOfRange();
    DateTime result = moment;
    result.year = static_cast<int>(year);
    result.month = static_cast<int>(monthIndex % 12) + 1;
    const int lastDay = DaysInMonth(result.year, result.month);
    if (IsLastDayOfMonth(moment) || result.day > lastDay)
        result.day = lastDay;
    return result;
}

double MonthsBetween(const DateTime& first, const DateTime& second)
{
    const double wholeMonths = (first.year - second.year) * 12.0 + (first.month - second.month);
    if (first.day == second.day || (IsLastDayOfMonth(first) && IsLastDayOfMonth(second)))
        return wholeMonths;
    const auto dayPart = [](const DateTime& moment) {
        return moment.day +
               (moment.hour * 3600 + moment.minute * 60 + moment.second) / static_cast<double>(SecondsPerDay);
    };
    return wholeMonths + (dayPart(first) - dayPart(second)) / 31.0;
}

DateTime LastDayOfMonth(const DateTime& moment)
{
    DateTime result = moment;
    result.day = DaysInMonth(moment.year, moment.month);
    return result;
}

DateTime NextWeekday(const DateTime& moment, int weekday)
{
    int ahead = (weekday - DayOfWeek(moment) + 7) % 7;
    if (ahead == 0)
        ahead = 7;
    return AddDays(moment, ahead);
}

} // namespace suite::extension
