#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace suite::extension {

// The elements of an Oracle date format model that the suite's statements
// and reports use.
enum class DateElement {
    Year4,             // YYYY
    Year2,             // YY
    RoundYear4,        // RRRR
    RoundYear2,        // RR
    Month,             // MM
    MonthName,         // MONTH
    MonthAbbreviation, // MON
    Day,               // DD
    DayOfYear,         // DDD
    DayName,           // DAY
    DayAbbreviation,   // DY
    DayOfWeek,         // D
    Hour24,            // HH24
    Hour12,            // HH, HH12
    Minute,            // MI
    Second,            // SS
    Meridian,          // AM, PM
    MeridianDotted,    // A.M., P.M.
    Quarter,           // Q
    FillMode,          // FM
    ExactMode,         // FX
    Punctuation,       // blanks and punctuation, kept as written
    QuotedText,        // "text"
};

// How a name element was written decides how its name is printed:
// MONTH gives "MARÇO", Month "Março", month "março".
enum class LetterCase { Upper, Capitalized, Lower };

struct DateFormatItem {
    DateElement element;
    std::string text; // the punctuation or quoted text; empty otherwise
    LetterCase letterCase = LetterCase::Upper;
};

// Splits a format model into its elements. Raises ORA-01821 on anything
// that is no element, punctuation or quoted text.
std::vector<DateFormatItem> ParseDateFormat(std::string_view format);

} // namespace suite::extension
