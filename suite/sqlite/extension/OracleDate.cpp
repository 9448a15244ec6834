#include "OracleDate.h"

#include "Calendar.h"
#include "DateFormatModel.h"
#include "FunctionError.h"
#include "Utf8Text.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

namespace suite::extension {
namespace {

const char* const MonthNames[12] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                    "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const MonthAbbreviations[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                            "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Names that TO_DATE reads besides the Portuguese ones: English, and March
// typed without its cedilla.
const char* const EnglishMonthNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                           "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char* const EnglishMonthAbbreviations[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Sunday first, as Brazil counts the days of the week.
const char* const DayNames[7] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                 "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const char* const DayAbbreviations[7] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
const char* const EnglishDayNames[7] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
const char* const EnglishDayAbbreviations[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

constexpr std::size_t MonthNameWidth = 9; // FEVEREIRO
constexpr std::size_t DayNameWidth = 13;  // SEGUNDA-FEIRA

int DayOfYear(const DateTime& date)
{
    return static_cast<int>(DaysFromCivil(date.year, date.month, date.day) - DaysFromCivil(date.year, 1, 1)) + 1;
}

std::string Digits(int value, int width)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

std::string InCase(std::string_view upperName, LetterCase letterCase)
{
    switch (letterCase) {
    case LetterCase::Lower: return LowerText(upperName);
    case LetterCase::Capitalized: return CapitalizedText(upperName);
    case LetterCase::Upper: break;
    }
    return std::string(upperName);
}

std::string PaddedName(std::string name, std::size_t width, bool fillMode)
{
    if (!fillMode)
        name.append(width - std::min(width, CharacterCount(name)), ' ');
    return name;
}

// ---- Reading a date against a format -------------------------------------

// The fields that the input gave; what stays empty takes the defaults.
struct ReadFields {
    std::optional<int> year, month, day, dayOfYear, hour, minute, second;
    std::optional<bool> afterNoon;
    bool twelveHourClock = false;
    bool readAnything = false;
};

class InputReader {
public:
    explicit InputReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    void SkipBlanks()
    {
        while (!AtEnd() && text_[pos_] == ' ')
            ++pos_;
    }

    // Separators are lenient: any run of blanks and punctuation in the input
    // stands for any separator in the format, or for none.
    void SkipSeparators()
    {
        while (!AtEnd() && IsSeparator(text_[pos_]))
            ++pos_;
    }

    bool NextIsDigit() const { return !AtEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_])); }

    // Reads one to maxDigits digits; returns how many it read.
    int ReadNumber(int maxDigits, int& value)
    {
        int count = 0;
        value = 0;
        while (count < maxDigits && NextIsDigit()) {
            value = value * 10 + (text_[pos_++] - '0');
            ++count;
        }
        return count;
    }

    // A word: letters (any non-ASCII byte counts as one, for Ç and Á) and
    // hyphens between them, as in "SEGUNDA-FEIRA".
    std::string ReadWord()
    {
        const std::size_t start = pos_;
        while (!AtEnd() && (IsLetter(text_[pos_]) || (text_[pos_] == '-' && pos_ > start && pos_ + 1 < text_.size() &&
                                                      IsLetter(text_[pos_ + 1]))))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    bool ReadIgnoringCase(std::string_view expected)
    {
        if (text_.size() - pos_ < expected.size())
            return false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) !=
                std::toupper(static_cast<unsigned char>(expected[i])))
                return false;
        pos_ += expected.size();
        return true;
    }

private:
    static bool IsLetter(char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalpha(byte);
    }
    static bool IsSeparator(char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && !std::isalnum(byte);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

[[noreturn]] void Fail(const char* message) { throw FunctionError(message); }

int NameIndex(const std::string& upperWord, const char* const* names, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (upperWord == names[i])
            return static_cast<int>(i);
    return -1;
}

int MonthFromName(const std::string& word)
{
    const std::string upper = UpperText(word);
    for (const char* const* names : {MonthNames, MonthAbbreviations, EnglishMonthNames, EnglishMonthAbbreviations}) {
        const int index = NameIndex(upper, names, 12);
        if (index >= 0)
            return index + 1;
    }
    return upper == "MARCO" ? 3 : 0;
}

bool IsDayName(const std::string& word)
{
    const std::string upper = UpperText(word);
    for (const char* const* names : {DayNames, DayAbbreviations, EnglishDayNames, EnglishDayAbbreviations})
        if (NameIndex(upper, names, 7) >= 0)
            return true;
    return upper == "TERCA-FEIRA" || upper == "SABADO" || upper == "SAB";
}

// Two-digit years: YY takes this century; RR the century that puts the
// year nearest to now, as Oracle does (RR 99 read in 2024 is 1999).
int ExpandYear(int twoDigits, DateElement element, int currentYear)
{
    const int century = currentYear - currentYear % 100;
    if (element == DateElement::Year2)
        return century + twoDigits;
    const int currentTwoDigits = currentYear % 100;
    if (twoDigits < 50)
        return currentTwoDigits < 50 ? century + twoDigits : century + 100 + twoDigits;
    return currentTwoDigits < 50 ? century - 100 + twoDigits : century + twoDigits;
}

void ReadYear(InputReader& input, DateElement element, int currentYear, ReadFields& fields)
{
    int value = 0;
    const int digits = input.ReadNumber(4, value);
    if (digits == 0)
        Fail("ORA-01858: a non-numeric character was found where a numeric was expected");
    const bool twoDigitElement =
        element == DateElement::Year2 || element == DateElement::RoundYear2 || element == DateElement::RoundYear4;
    if (twoDigitElement && digits <= 2)
        value = ExpandYear(value, element == DateElement::RoundYear4 ? DateElement::RoundYear2 : element, currentYear);
    if (value == 0)
        Fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    fields.year = value;
}

int ReadNumberInRange(InputReader& input, int maxDigits, int low, int high, const char* rangeError)
{
    int value = 0;
    if (input.ReadNumber(maxDigits, value) == 0)
        Fail("ORA-01858: a non-numeric character was found where a numeric was expected");
    if (value < low || value > high)
        Fail(rangeError);
    return value;
}

bool IsNumericElement(DateElement element)
{
    switch (element) {
    case DateElement::Year4:
    case DateElement::Year2:
    case DateElement::RoundYear4:
    case DateElement::RoundYear2:
    case DateElement::Month:
    case DateElement::Day:
    case DateElement::DayOfYear:
    case DateElement::DayOfWeek:
    case DateElement::Hour24:
    case DateElement::Hour12:
    case DateElement::Minute:
    case DateElement::Second: return true;
    default: return false;
    }
}

void ReadNumericElement(InputReader& input, DateElement element, int currentYear, ReadFields& fields)
{
    switch (element) {
    case DateElement::Year4:
    case DateElement::Year2:
    case DateElement::RoundYear4:
    case DateElement::RoundYear2: ReadYear(input, element, currentYear, fields); break;
    case DateElement::Month: fields.month = ReadNumberInRange(input, 2, 1, 12, "ORA-01843: not a valid month"); break;
    case DateElement::Day:
        fields.day =
            ReadNumberInRange(input, 2, 1, 31, "ORA-01847: day of month must be between 1 and last day of month");
        break;
    case DateElement::DayOfYear:
        fields.dayOfYear =
            ReadNumberInRange(input, 3, 1, 366, "ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        break;
    case DateElement::DayOfWeek: ReadNumberInRange(input, 1, 1, 7, "ORA-01846: not a valid day of the week"); break;
    case DateElement::Hour24:
        fields.hour = ReadNumberInRange(input, 2, 0, 23, "ORA-01850: hour must be between 0 and 23");
        break;
    case DateElement::Hour12:
        fields.hour = ReadNumberInRange(input, 2, 1, 12, "ORA-01849: hour must be between 1 and 12");
        fields.twelveHourClock = true;
        break;
    case DateElement::Minute:
        fields.minute = ReadNumberInRange(input, 2, 0, 59, "ORA-01851: minutes must be between 0 and 59");
        break;
    case DateElement::Second:
        fields.second = ReadNumberInRange(input, 2, 0, 59, "ORA-01852: seconds must be between 0 and 59");
        break;
    default: break;
    }
}

void ReadMeridian(InputReader& input, ReadFields& fields)
{
    for (const auto& [spelling, afterNoon] :
         {std::pair{"A.M.", false}, std::pair{"P.M.", true}, std::pair{"AM", false}, std::pair{"PM", true}}) {
        if (input.ReadIgnoringCase(spelling)) {
            fields.afterNoon = afterNoon;
            return;
        }
    }
    Fail("ORA-01855: AM/A.M. or PM/P.M. required");
}

// Reads one element; returns false when the input has ended, which leaves
// this and every later element to its default.
bool ReadElement(InputReader& input, const DateFormatItem& item, int currentYear, ReadFields& fields)
{
    switch (item.element) {
    case DateElement::FillMode:
    case DateElement::ExactMode: return true;
    case DateElement::Punctuation: input.SkipSeparators(); return true;
    case DateElement::QuotedText:
        input.SkipBlanks();
        if (input.AtEnd())
            return false;
        if (!input.ReadIgnoringCase(item.text))
            Fail("ORA-01861: literal does not match format string");
        return true;
    case DateElement::Quarter: Fail("ORA-01820: format code cannot appear in date input format");
    default: break;
    }
    input.SkipSeparators();
    if (input.AtEnd())
        return false;
    if (IsNumericElement(item.element)) {
        ReadNumericElement(input, item.element, currentYear, fields);
    } else if (item.element == DateElement::MonthName || item.element == DateElement::MonthAbbreviation) {
        const int month = MonthFromName(input.ReadWord());
        if (month == 0)
            Fail("ORA-01843: not a valid month");
        fields.month = month;
    } else if (item.element == DateElement::DayName || item.element == DateElement::DayAbbreviation) {
        if (!IsDayName(input.ReadWord()))
            Fail("ORA-01846: not a valid day of the week");
    } else {
        ReadMeridian(input, fields);
    }
    fields.readAnything = true;
    return true;
}

DateTime AssembleDate(const ReadFields& fields, const DateTime& now)
{
    DateTime date;
    date.year = fields.year.value_or(now.year);
    if (fields.dayOfYear) {
        if (*fields.dayOfYear > (IsLeapYear(date.year) ? 366 : 365))
            Fail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        const DateTime dayDate = CivilFromDays(DaysFromCivil(date.year, 1, 1) + *fields.dayOfYear - 1);
        date.month = dayDate.month;
        date.day = dayDate.day;
    } else {
        date.month = fields.month.value_or(now.month);
        date.day = fields.day.value_or(1);
    }
    if (date.day > DaysInMonth(date.year, date.month))
        Fail("ORA-01839: date not valid for month specified");
    date.hour = fields.hour.value_or(0);
    if (fields.twelveHourClock && fields.afterNoon)
        date.hour = date.hour % 12 + (*fields.afterNoon ? 12 : 0);
    date.minute = fields.minute.value_or(0);
    date.second = fields.second.value_or(0);
    return date;
}

std::string_view DefaultInputFormat(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::size_t digits = 0;
    while (i + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[i + digits])))
        ++digits;
    const bool startsWithYear = digits == 4 && i + digits < text.size() && text[i + digits] == '-';
    return startsWithYear ? "YYYY-MM-DD HH24:MI:SS" : "DD/MM/YYYY HH24:MI:SS";
}

// ---- Writing a date in a format -------------------------------------------

std::string FormatElement(const DateTime& moment, const DateFormatItem& item, bool fillMode)
{
    const auto number = [fillMode](int value, int width) {
        return fillMode ? std::to_string(value) : Digits(value, width);
    };
    const int hour12 = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
    switch (item.element) {
    case DateElement::Year4:
    case DateElement::RoundYear4: return number(moment.year, 4);
    case DateElement::Year2:
    case DateElement::RoundYear2: return number(moment.year % 100, 2);
    case DateElement::Month: return number(moment.month, 2);
    case DateElement::MonthName:
        return PaddedName(InCase(MonthNames[moment.month - 1], item.letterCase), MonthNameWidth, fillMode);
    case DateElement::MonthAbbreviation: return InCase(MonthAbbreviations[moment.month - 1], item.letterCase);
    case DateElement::Day: return number(moment.day, 2);
    case DateElement::DayOfYear: return number(DayOfYear(moment), 3);
    case DateElement::DayName:
        return PaddedName(InCase(DayNames[DayOfWeek(moment)], item.letterCase), DayNameWidth, fillMode);
    case DateElement::DayAbbreviation: return InCase(DayAbbreviations[DayOfWeek(moment)], item.letterCase);
    case DateElement::DayOfWeek: return std::to_string(DayOfWeek(moment) + 1);
    case DateElement::Hour24: return number(moment.hour, 2);
    case DateElement::Hour12: return number(hour12, 2);
    case DateElement::Minute: return number(moment.minute, 2);
    case DateElement::Second: return number(moment.second, 2);
    case DateElement::Meridian: return InCase(moment.hour < 12 ? "AM" : "PM", item.letterCase);
    case DateElement::MeridianDotted: return InCase(moment.hour < 12 ? "A.M." : "P.M.", item.letterCase);
    case DateElement::Quarter: return std::to_string((moment.month - 1) / 3 + 1);
    case DateElement::Punctuation:
    case DateElement::QuotedText: return item.text;
    case DateElement::FillMode:
    case DateElement::ExactMode: break;
    }
    return {};
}

std::string UpperAscii(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsOneOf(const std::string& unit, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (unit == name)
            return true;
    return false;
}

} // namespace

std::optional<int> WeekdayOfName(std::string_view name)
{
    const std::string upper = UpperText(name);
    const auto startsWith = [&upper](const char* abbreviation) { return upper.rfind(abbreviation, 0) == 0; };
    for (int day = 0; day < 7; ++day) {
        if (startsWith(DayAbbreviations[day]) || startsWith(EnglishDayAbbreviations[day]))
            return day;
    }
    if (startsWith("SAB"))
        return 6;
    return std::nullopt;
}

std::optional<DateTime> ParseStoredDate(std::string_view text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const auto digitsAt = [&](std::size_t at, std::size_t count, int& value) {
        if (at + count > text.size())
            return false;
        value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    if (!digitsAt(0, 4, year) || text.size() < 10 || text[4] != '-' || !digitsAt(5, 2, month) || text[7] != '-' ||
        !digitsAt(8, 2, day))
        return std::nullopt;
    std::size_t end = 10;
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || !digitsAt(11, 2, hour) || text.size() < 16 || text[13] != ':' ||
            !digitsAt(14, 2, minute))
            return std::nullopt;
        end = 16;
        if (text.size() > 16) {
            if (text[16] != ':' || !digitsAt(17, 2, second))
                return std::nullopt;
            end = 19;
            if (text.size() > 19 && text[19] == '.') {
                end = 20;
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                    ++end;
            }
        }
    }
    if (end != text.size() || year == 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return DateTime{year, month, day, hour, minute, second};
}

std::string StoredDateText(const DateTime& moment)
{
    return Digits(moment.year, 4) + "-" + Digits(moment.month, 2) + "-" + Digits(moment.day, 2) + " " +
           Digits(moment.hour, 2) + ":" + Digits(moment.minute, 2) + ":" + Digits(moment.second, 2);
}

DateTime LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// A mask that reads the year twice could read two different years.
static void RefuseRepeatedYear(const std::vector<DateFormatItem>& items)
{
    int years = 0;
    for (const DateFormatItem& item : items)
        if (item.element == DateElement::Year4 || item.element == DateElement::Year2 ||
            item.element == DateElement::RoundYear4 || item.element == DateElement::RoundYear2)
            ++years;
    if (years > 1)
        Fail("ORA-01812: year may only be specified once");
}

DateTime OracleToDate(std::string_view text, std::optional<std::string_view> format, const DateTime& now)
{
    const std::vector<DateFormatItem> items = ParseDateFormat(format ? *format : DefaultInputFormat(text));
    RefuseRepeatedYear(items);
    InputReader input(text);
    ReadFields fields;
    for (const DateFormatItem& item : items)
        if (!ReadElement(input, item, now.year, fields))
            break;
    input.SkipBlanks();
    if (!input.AtEnd())
        Fail("ORA-01830: date format picture ends before converting entire input string");
    if (!fields.readAnything)
        Fail("ORA-01840: input value not long enough for date format");
    return AssembleDate(fields, now);
}

std::string OracleFormatDate(const DateTime& moment, std::string_view format)
{
    std::string out;
    bool fillMode = false;
    for (const DateFormatItem& item : ParseDateFormat(format)) {
        if (item.element == DateElement::FillMode)
            fillMode = !fillMode;
        else
            out += FormatElement(moment, item, fillMode);
    }
    return out;
}

DateTime OracleTruncateDate(const DateTime& moment, std::string_view unitText)
{
    const std::string unit = UpperAscii(unitText);
    DateTime truncated{moment.year, moment.month, moment.day, 0, 0, 0};
    if (IsOneOf(unit, {"DD", "DDD", "J"}))
        return truncated;
    if (IsOneOf(unit, {"HH", "HH12", "HH24"})) {
        truncated.hour = moment.hour;
        return truncated;
    }
    if (unit == "MI") {
        truncated.hour = moment.hour;
        truncated.minute = moment.minute;
        return truncated;
    }
    if (IsOneOf(unit, {"MM", "MON", "MONTH", "RM"})) {
        truncated.day = 1;
        return truncated;
    }
    if (unit == "Q") {
        truncated.month = (moment.month - 1) / 3 * 3 + 1;
        truncated.day = 1;
        return truncated;
    }
    if (IsOneOf(unit, {"YYYY", "SYYYY", "YEAR", "SYEAR", "YYY", "YY", "Y", "RRRR", "RR"})) {
        truncated.month = 1;
        truncated.day = 1;
        return truncated;
    }
    if (IsOneOf(unit, {"D", "DY", "DAY", "IW"})) {
        // D weeks start on Sunday here; ISO weeks (IW) on Monday.
        const int daysIntoWeek = unit == "IW" ? (DayOfWeek(moment) + 6) % 7 : DayOfWeek(moment);
        DateTime weekStart = CivilFromDays(DaysFromCivil(moment.year, moment.month, moment.day) - daysIntoWeek);
        // The first week of year 1 starts before the first day a date can hold.
        if (weekStart.year < 1)
            Fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        return weekStart;
    }
    throw FunctionError("ORA-01899: bad precision specifier");
}

} // namespace suite::extension
