#include "OracleOperators.h"

#include "Calendar.h"
#include "FunctionRegistry.h"
#include "SqlValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace suite::extension {
namespace {

// Oracle's NUMBER holds magnitudes below 1e126; beyond is an overflow, not
// the infinity a double would give.
constexpr double LargestNumber = 1e126;

bool IsNumeric(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Oracle's NUMBER is decimal: 1.1 + 2.2 is 3.3, where a double gives
// 3.3000000000000003. A double holds 15 significant decimal digits exactly,
// so the result is rounded to those; a result that needs no more than 15
// digits then reads exactly as Oracle gives it.
double DecimalRounded(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return std::strtod(text, nullptr);
}

Number Checked(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= LargestNumber)
        throw FunctionError("ORA-01426: numeric overflow");
    return Number::Of(DecimalRounded(value));
}

Number Sum(const Number& a, const Number& b, bool subtract)
{
    if (a.isInteger && b.isInteger) {
        std::int64_t result = 0;
        const bool overflow = subtract ? __builtin_sub_overflow(a.integer, b.integer, &result)
                                       : __builtin_add_overflow(a.integer, b.integer, &result);
        if (!overflow)
            return Number::Of(result);
    }
    return Checked(subtract ? a.AsDouble() - b.AsDouble() : a.AsDouble() + b.AsDouble());
}

// Whole days come back as an integer, so that 9 days reads 9.
void ResultDays(sqlite3_context* context, double days)
{
    if (days == std::trunc(days) && std::fabs(days) < 1e15)
        ResultNumber(context, Number::Of(static_cast<std::int64_t>(days)));
    else
        ResultNumber(context, Number::Of(days));
}

void AddOrSubtract(sqlite3_context* context, sqlite3_value** arguments, bool subtract)
{
    if (IsOracleNull(arguments[0]) || IsOracleNull(arguments[1])) {
        sqlite3_result_null(context);
        return;
    }
    const std::optional<DateTime> left = StoredDateOf(arguments[0]);
    const std::optional<DateTime> right = StoredDateOf(arguments[1]);
    if (left && right) {
        if (!subtract)
            throw FunctionError("ORA-00975: date + date not allowed");
        ResultDays(context, DaysBetween(*left, *right));
        return;
    }
    if (right) {
        if (subtract)
            throw FunctionError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        ResultDate(context, AddDays(*right, NumberArgument(arguments[0])->AsDouble()));
        return;
    }
    if (left) {
        const double days = NumberArgument(arguments[1])->AsDouble();
        ResultDate(context, AddDays(*left, subtract ? -days : days));
        return;
    }
    ResultNumber(context, Sum(*NumberArgument(arguments[0]), *NumberArgument(arguments[1]), subtract));
}

void Add(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] { AddOrSubtract(context, arguments, false); });
}

void Subtract(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] { AddOrSubtract(context, arguments, true); });
}

// SQLite reads a text as a number where it can and as 0 where it cannot,
// so 'abc' * 2 would be 0 and SYSDATE * 2 a year doubled; Oracle refuses both.
void Multiply(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        if (IsOracleNull(arguments[0]) || IsOracleNull(arguments[1])) {
            sqlite3_result_null(context);
            return;
        }
        if (StoredDateOf(arguments[0]) || StoredDateOf(arguments[1]))
            throw FunctionError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        const Number a = *NumberArgument(arguments[0]);
        const Number b = *NumberArgument(arguments[1]);
        std::int64_t product = 0;
        if (a.isInteger && b.isInteger && !__builtin_mul_overflow(a.integer, b.integer, &product)) {
            ResultNumber(context, Number::Of(product));
            return;
        }
        ResultNumber(context, Checked(a.AsDouble() * b.AsDouble()));
    });
}

// Oracle's NUMBER keeps the fraction of 1/24, which SQLite's integer
// division drops, and refuses to divide by zero where SQLite gives NULL.
void Divide(sqlite3_context* context, int, sqlite3_value** arguments)
{
    WithNumberArguments(context, arguments, [&](const Number& dividend, const Number& divisor) {
        if (divisor.AsDouble() == 0)
            throw FunctionError("ORA-01476: divisor is equal to zero");
        if (dividend.isInteger && divisor.isInteger && divisor.integer != -1 &&
            dividend.integer % divisor.integer == 0) {
            ResultNumber(context, Number::Of(dividend.integer / divisor.integer));
            return;
        }
        ResultNumber(context, Checked(dividend.AsDouble() / divisor.AsDouble()));
    });
}

// MOD: the remainder takes the dividend's sign, and a divisor of 0 gives
// the dividend back, where SQLite's own gives NULL.
void Mod(sqlite3_context* context, int, sqlite3_value** arguments)
{
    WithNumberArguments(context, arguments, [&](const Number& dividend, const Number& divisor) {
        if (divisor.AsDouble() == 0) {
            ResultNumber(context, dividend);
            return;
        }
        if (dividend.isInteger && divisor.isInteger) {
            ResultNumber(context,
                         Number::Of(divisor.integer == -1 ? std::int64_t{0} : dividend.integer % divisor.integer));
            return;
        }
        ResultNumber(context, Checked(std::fmod(dividend.AsDouble(), divisor.AsDouble())));
    });
}

// REMAINDER: the dividend less the divisor times the whole number nearest
// their quotient, the even one at a half (MOD takes the one below).
void Remainder(sqlite3_context* context, int, sqlite3_value** arguments)
{
    WithNumberArguments(context, arguments, [&](const Number& dividend, const Number& divisor) {
        if (divisor.AsDouble() == 0)
            throw FunctionError("ORA-01476: divisor is equal to zero");
        if (dividend.isInteger && divisor.isInteger) {
            if (divisor.integer == -1) {
                ResultNumber(context, Number::Of(std::int64_t{0}));
                return;
            }
            std::int64_t rest = dividend.integer % divisor.integer;
            // The nearest multiple may lie past the dividend: at more than
            // half the divisor, or at exactly half with an odd quotient.
            const std::int64_t quotient = dividend.integer / divisor.integer;
            const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
            const std::int64_t magnitude = divisor.integer < 0 ? -divisor.integer : divisor.integer;
            if (twice > magnitude || (twice == magnitude && quotient % 2 != 0))
                rest -= (rest < 0) == (divisor.integer < 0) ? divisor.integer : -divisor.integer;
            ResultNumber(context, Number::Of(rest));
            return;
        }
        ResultNumber(context, Checked(std::remainder(dividend.AsDouble(), divisor.AsDouble())));
    });
}

// BITAND of the two numbers' integer parts.
void Bitand(sqlite3_context* context, int, sqlite3_value** arguments)
{
    WithNumberArguments(context, arguments, [&](const Number& a, const Number& b) {
        ResultNumber(context, Number::Of(WholePart(a) & WholePart(b)));
    });
}

// A date in a concatenation reads as TO_CHAR gives it without a format.
std::optional<std::string> ConcatenatedText(sqlite3_value* value)
{
    if (const std::optional<DateTime> date = StoredDateOf(value))
        return OracleFormatDate(*date, "DD/MM/YYYY");
    return TextArgument(value);
}

void Concat(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (const std::optional<std::string> part = ConcatenatedText(arguments[i]))
                text += *part;
        }
        ResultOracleText(context, text);
    });
}

// ORVEK_TEXT: a text written in a statement, marked so that no routine and
// no reader takes it for a date, whatever its form.
void PlainText(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] { ResultOracleText(context, TextArgument(arguments[0])); });
}

// How many rows ROWNUM <comparison> value lets through: ROWNUM counts only
// the rows already given, so ROWNUM = 2 lets none through.
void RownumLimit(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<Number> bound = NumberArgument(arguments[0]);
        const std::optional<std::string> comparison = TextArgument(arguments[1]);
        double rows = 0;
        if (bound && comparison) {
            const double value = bound->AsDouble();
            if (*comparison == "<")
                rows = std::ceil(value) - 1;
            else if (*comparison == "<=")
                rows = std::floor(value);
            else
                rows = value == 1 ? 1 : 0;
        }
        const double most = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
        sqlite3_result_int64(context, static_cast<std::int64_t>(std::fmax(0.0, std::fmin(rows, most))));
    });
}

int CompareNumbers(const Number& a, const Number& b)
{
    if (a.isInteger && b.isInteger)
        return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
    return a.AsDouble() < b.AsDouble() ? -1 : (a.AsDouble() > b.AsDouble() ? 1 : 0);
}

// GREATEST and LEAST: NULL when any argument is; the first argument's kind
// decides how all compare (numbers by value, anything else as text, which
// for stored dates is their order in time).
void Extreme(sqlite3_context* context, int count, sqlite3_value** arguments, int wanted)
{
    RunGuarded(context, [&] {
        if (count < 1)
            throw FunctionError("ORA-00938: not enough arguments for function");
        for (int i = 0; i < count; ++i) {
            if (IsOracleNull(arguments[i])) {
                sqlite3_result_null(context);
                return;
            }
        }
        if (IsNumeric(arguments[0])) {
            Number best = *NumberArgument(arguments[0]);
            for (int i = 1; i < count; ++i) {
                const Number candidate = *NumberArgument(arguments[i]);
                if (CompareNumbers(candidate, best) == wanted)
                    best = candidate;
            }
            ResultNumber(context, best);
            return;
        }
        // The argument itself is the answer, so that a date stays one.
        int best = 0;
        std::string bestText = *TextArgument(arguments[0]);
        for (int i = 1; i < count; ++i) {
            std::string candidate = *TextArgument(arguments[i]);
            const int order = candidate.compare(bestText);
            if ((order > 0 ? 1 : (order < 0 ? -1 : 0)) == wanted) {
                best = i;
                bestText = std::move(candidate);
            }
        }
        if (sqlite3_value_type(arguments[best]) == SQLITE_TEXT)
            sqlite3_result_value(context, arguments[best]);
        else
            ResultText(context, bestText);
    });
}

void Greatest(sqlite3_context* context, int count, sqlite3_value** arguments) { Extreme(context, count, arguments, 1); }

void Least(sqlite3_context* context, int count, sqlite3_value** arguments) { Extreme(context, count, arguments, -1); }

// A text compared with a DATE is read as a date first, as Oracle converts it
// with the session's date format: '01/02/2026' against a stored
// '2026-01-15 00:00:00' must compare in time, not letter by letter. Against
// anything that is not a date the text stays as written.
void ComparedText(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[1]);
        if (!text) {
            sqlite3_result_null(context);
            return;
        }
        if (StoredDateOf(arguments[0])) {
            ResultDate(context, OracleToDate(*text, std::nullopt, LocalNow()));
            return;
        }
        ResultText(context, *text);
    });
}

// ORVEK_SCALAR: the one value of a subquery that stands for a value. The
// engine would silently take the first of several rows; Oracle refuses.
struct ScalarState {
    sqlite3_int64 rows;
    sqlite3_value* value;
};

void ScalarStep(sqlite3_context* context, int, sqlite3_value** arguments)
{
    auto* state = static_cast<ScalarState*>(sqlite3_aggregate_context(context, sizeof(ScalarState)));
    if (!state) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (++state->rows > 1) {
        sqlite3_result_error(context, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    state->value = sqlite3_value_dup(arguments[0]);
    if (!state->value && sqlite3_value_type(arguments[0]) != SQLITE_NULL)
        sqlite3_result_error_nomem(context);
}

void ScalarFinal(sqlite3_context* context)
{
    auto* state = static_cast<ScalarState*>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->value) {
        sqlite3_result_null(context);
        return;
    }
    if (state->rows == 1)
        sqlite3_result_value(context, state->value);
    sqlite3_value_free(state->value);
    state->value = nullptr;
}

// SUM as Oracle's NUMBER adds: 0.1 three times is 0.3. Each value is read
// as the decimal it prints as (at most 15 digits, as DecimalRounded keeps)
// and added exactly in a 128-bit count of its smallest decimal place; only a
// sum beyond that (more than 18 places, or past 1e20 at 18 places) is added
// as doubles.
class DecimalSum {
public:
    void Add(const Number& value)
    {
        any_ = true;
        approximate_ += value.AsDouble();
        if (!exact_)
            return;
        if (value.isInteger) {
            exact_ = AddScaled(value.integer, 0);
            return;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.14e", value.real);
        // d.dddddddddddddde[+-]x: 15 digits and the power of ten of the first.
        const char* exponent = std::strchr(text, 'e');
        if (!exponent) {
            exact_ = false;
            return;
        }
        std::int64_t digits = 0;
        for (const char* c = text; c < exponent; ++c) {
            if (*c >= '0' && *c <= '9')
                digits = digits * 10 + (*c - '0');
        }
        if (text[0] == '-')
            digits = -digits;
        int places = 14 - std::atoi(exponent + 1);
        // Trailing zeros are no places at all.
        while (places > 0 && digits % 10 == 0) {
            digits /= 10;
            --places;
        }
        if (places < 0 || places > MostPlaces) {
            exact_ = false;
            return;
        }
        exact_ = AddScaled(digits, places);
    }

    void Result(sqlite3_context* context) const
    {
        if (!any_) {
            sqlite3_result_null(context);
            return;
        }
        if (!exact_) {
            ResultNumber(context, Checked(approximate_));
            return;
        }
        if (places_ == 0 && units_ >= std::numeric_limits<std::int64_t>::min() &&
            units_ <= std::numeric_limits<std::int64_t>::max()) {
            ResultNumber(context, Number::Of(static_cast<std::int64_t>(units_)));
            return;
        }
        ResultNumber(context, Checked(std::strtod(DecimalText().c_str(), nullptr)));
    }

private:
    static constexpr int MostPlaces = 18;

    static __int128 PowerOfTen(int n)
    {
        __int128 power = 1;
        while (n-- > 0)
            power *= 10;
        return power;
    }

    bool AddScaled(std::int64_t digits, int places)
    {
        if (places > places_) {
            if (__builtin_mul_overflow(units_, PowerOfTen(places - places_), &units_))
                return false;
            places_ = places;
        }
        __int128 scaled = 0;
        return !__builtin_mul_overflow(static_cast<__int128>(digits), PowerOfTen(places_ - places), &scaled) &&
               !__builtin_add_overflow(units_, scaled, &units_);
    }

    std::string DecimalText() const
    {
        const bool negative = units_ < 0;
        unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(units_) : units_;
        std::string digits;
        do {
            digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
            magnitude /= 10;
        } while (magnitude > 0);
        if (static_cast<int>(digits.size()) <= places_)
            digits.insert(0, places_ - digits.size() + 1, '0');
        digits.insert(digits.size() - places_, 1, '.');
        return (negative ? "-" : "") + digits;
    }

    __int128 units_ = 0;
    int places_ = 0;
    double approximate_ = 0;
    bool exact_ = true;
    bool any_ = false;
};

DecimalSum** DecimalSumOf(sqlite3_context* context, int bytes)
{
    return static_cast<DecimalSum**>(sqlite3_aggregate_context(context, bytes));
}

void SumStep(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<Number> value = NumberArgument(arguments[0]);
        if (!value)
            return;
        DecimalSum** sum = DecimalSumOf(context, sizeof(DecimalSum*));
        if (!sum)
            throw std::bad_alloc();
        if (!*sum)
            *sum = new DecimalSum();
        (*sum)->Add(*value);
    });
}

void SumFinal(sqlite3_context* context)
{
    DecimalSum** sum = DecimalSumOf(context, 0);
    const std::unique_ptr<DecimalSum> owned(sum ? *sum : nullptr);
    RunGuarded(context, [&] {
        if (owned)
            owned->Result(context);
        else
            sqlite3_result_null(context);
    });
}

} // namespace

int RegisterOracleOperators(sqlite3* db)
{
    const int sum = sqlite3_create_function_v2(db, "SUM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                               nullptr, nullptr, SumStep, SumFinal, nullptr);
    if (sum != SQLITE_OK)
        return sum;
    const int scalar = sqlite3_create_function_v2(db, "ORVEK_SCALAR", 1,
                                                  SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                                  nullptr, ScalarStep, ScalarFinal, nullptr);
    if (scalar != SQLITE_OK)
        return scalar;
    return RegisterFunctions(db,
                             {
                                 {"ORVEK_ADD", 2, FunctionKind::Pure, Add},
                                 {"ORVEK_SUBTRACT", 2, FunctionKind::Pure, Subtract},
                                 {"ORVEK_MULTIPLY", 2, FunctionKind::Pure, Multiply},
                                 {"ORVEK_DIVIDE", 2, FunctionKind::Pure, Divide},
                                 {"MOD", 2, FunctionKind::Pure, Mod},
                                 {"BITAND", 2, FunctionKind::Pure, Bitand},
                                 {"REMAINDER", 2, FunctionKind::Pure, Remainder},
                                 {"ORVEK_CONCAT", -1, FunctionKind::Pure, Concat},
                                 {"ORVEK_TEXT", 1, FunctionKind::Pure, PlainText},
                                 {"ORVEK_ROWNUM_LIMIT", 2, FunctionKind::Pure, RownumLimit},
                                 // Reads the clock, as TO_DATE does, for a text that leaves the year out.
                                 {"ORVEK_COMPARED_TEXT", 2, FunctionKind::Reading, ComparedText},
                                 {"GREATEST", -1, FunctionKind::Pure, Greatest},
                                 {"LEAST", -1, FunctionKind::Pure, Least},
                             },
                             nullptr);
}

} // namespace suite::extension
