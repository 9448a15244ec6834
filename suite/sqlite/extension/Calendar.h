#pragma once

#include "OracleDate.h"

#include <cstdint>
#include <string_view>

// The proleptic Gregorian calendar, and Oracle's arithmetic on DATE values.
// Oracle's DATE runs from year 1 to 9999 here (the stored form has four
// digits and no era); what leaves that range is ORA-01841.
namespace suite::extension {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Days since 1970-01-01.
std::int64_t DaysFromCivil(int year, int month, int day);
DateTime CivilFromDays(std::int64_t days);
// 0 for Sunday.
int DayOfWeek(const DateTime& date);

// DATE + n: n days, fractions being hours, minutes and seconds (to the
// nearest second, which is all a DATE holds).
DateTime AddDays(const DateTime& moment, double days);
// DATE - DATE: the days from `earlier` to `later`, fractional.
double DaysBetween(const DateTime& later, const DateTime& earlier);
// ADD_MONTHS: the same day `months` later; the last day of the month when
// the day does not exist there or `moment` is a month's last day.
DateTime AddMonths(const DateTime& moment, std::int64_t months);
// MONTHS_BETWEEN: whole when both days are the same day of the month or both
// are last days; otherwise the rest counts in months of 31 days, with the
// times of day.
double MonthsBetween(const DateTime& first, const DateTime& second);
DateTime LastDayOfMonth(const DateTime& moment);
// NEXT_DAY: the first day after `moment` that falls on `weekday` (0 for
// Sunday), at the same time of day.
DateTime NextWeekday(const DateTime& moment, int weekday);

} // namespace suite::extension
