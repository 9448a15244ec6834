#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace suite::extension {

// A number as SQLite holds it: an exact integer or a double. Oracle has one
// NUMBER type; results come back as integers whenever they are whole and fit,
// so that 12 does not read as 12.0.
struct Number {
    bool isInteger = true;
    std::int64_t integer = 0;
    double real = 0.0;

    static Number Of(std::int64_t value) { return {true, value, 0.0}; }
    static Number Of(double value) { return {false, 0, value}; }
    double AsDouble() const { return isInteger ? static_cast<double>(integer) : real; }
};

// The integer part of a number, toward zero, held within +-9e18 (Oracle
// truncates a fractional position, length or count).
std::int64_t WholePart(const Number& number);

// Oracle's reading of a number in text: blanks around, an optional sign,
// digits with an optional decimal point, an optional exponent. nullopt when
// the text is no number.
std::optional<Number> ParseNumber(std::string_view text);

// The text Oracle gives a number without a format: no trailing zeros and no
// leading zero before the decimal point (0.5 reads ".5").
std::string CanonicalNumberText(const Number& value);

// Oracle's TRUNC(n, places): drops digits toward zero; negative places clear
// integer digits.
Number TruncateNumber(const Number& value, std::int64_t places);

// Oracle's ROUND(n, places): half away from zero, in decimal; negative
// places round integer digits (ROUND(1250, -2) is 1300).
Number RoundNumber(const Number& value, std::int64_t places);

// Oracle's TO_CHAR(n, format) for the format elements 9 0 . , D G S MI FM.
// Raises ORA-01481 for any other element; a value too wide for the format
// gives the format's width in '#', as Oracle does.
std::string FormatNumber(const Number& value, std::string_view format);

} // namespace suite::extension
