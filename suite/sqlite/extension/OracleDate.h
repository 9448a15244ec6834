#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace suite::extension {

// A moment to the second, as Oracle's DATE holds it. The suite stores dates
// as 'YYYY-MM-DD HH:MM:SS' text, which sorts and compares like the date.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Reads a stored date: 'YYYY-MM-DD', optionally followed by ' HH:MM' or
// ' HH:MM:SS' (a 'T' may stand for the blank, fractions of a second are
// dropped). nullopt for anything else, including days that do not exist.
std::optional<DateTime> ParseStoredDate(std::string_view text);

std::string StoredDateText(const DateTime& moment);

// The local clock, to the second.
DateTime LocalNow();

// Oracle's TO_DATE. Separators in the format match any run of blanks and
// punctuation, numbers may have fewer digits than their element, and input
// may stop early: what is missing takes Oracle's defaults (this year and
// month, day 1, midnight), `now` giving the year and month. Without a format
// the text is read as 'YYYY-MM-DD HH24:MI:SS' when it starts with a
// four-digit year, else as 'DD/MM/YYYY HH24:MI:SS'. Errors carry Oracle's
// codes (ORA-01843 for a bad month, ORA-01847 for a bad day, ...).
DateTime OracleToDate(std::string_view text, std::optional<std::string_view> format, const DateTime& now);

// Oracle's TO_CHAR for a date. Month and day names are Brazilian Portuguese,
// as the suite's sessions use them.
std::string OracleFormatDate(const DateTime& moment, std::string_view format);

// The day of the week (0 for Sunday) that a name for it starts with: the
// Portuguese or English abbreviation, as NEXT_DAY reads it ("SEG",
// "Segunda-feira", "MON", "Monday"); nullopt for anything else.
std::optional<int> WeekdayOfName(std::string_view name);

// Oracle's TRUNC for a date: to the day, or to the unit that `unit` names
// (YYYY, Q, MM, D for the week starting Sunday, HH, MI, ...).
DateTime OracleTruncateDate(const DateTime& moment, std::string_view unit);

} // namespace suite::extension
