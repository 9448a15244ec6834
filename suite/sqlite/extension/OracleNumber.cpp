#include "OracleNumber.h"

#include "FunctionError.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace suite::extension {
namespace {

// Whole and fractional digits of a number, exact for what the double or
// integer holds in its shortest round-trip form. Working on digits keeps
// TRUNC(0.29, 2) at 0.29 where scaling the double would give 0.28.
struct DecimalDigits {
    bool negative = false;
    std::string whole;    // no leading zeros; empty for zero
    std::string fraction; // no trailing zeros
};

void TrimZeros(DecimalDigits& digits)
{
    const auto firstNonZero = digits.whole.find_first_not_of('0');
    digits.whole.erase(0, firstNonZero == std::string::npos ? digits.whole.size() : firstNonZero);
    const auto lastNonZero = digits.fraction.find_last_not_of('0');
    digits.fraction.erase(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
    if (digits.whole.empty() && digits.fraction.empty())
        digits.negative = false;
}

DecimalDigits DigitsOf(const Number& value)
{
    DecimalDigits digits;
    if (value.isInteger) {
        digits.negative = value.integer < 0;
        // Through unsigned so that the most negative integer has a magnitude.
        std::uint64_t magnitude =
            digits.negative ? 0 - static_cast<std::uint64_t>(value.integer) : static_cast<std::uint64_t>(value.integer);
        digits.whole = std::to_string(magnitude);
    } else {
        char buffer[1100];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.real, std::chars_format::fixed);
        std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
        if (!text.empty() && text.front() == '-') {
            digits.negative = true;
            text.remove_prefix(1);
        }
        const auto point = text.find('.');
        digits.whole = std::string(text.substr(0, point));
        if (point != std::string_view::npos)
            digits.fraction = std::string(text.substr(point + 1));
    }
    TrimZeros(digits);
    return digits;
}

Number NumberFromDigits(const DecimalDigits& digits)
{
    if (digits.fraction.empty() && digits.whole.size() <= 19) {
        // Every 64-bit integer stays exact; only what does not fit becomes a double.
        const std::string signedWhole =
            (digits.negative ? "-" : "") + (digits.whole.empty() ? std::string("0") : digits.whole);
        std::int64_t whole = 0;
        const auto result = std::from_chars(signedWhole.data(), signedWhole.data() + signedWhole.size(), whole);
        if (result.ec == std::errc())
            return Number::Of(whole);
    }
    std::string text = (digits.negative ? "-" : "") + (digits.whole.empty() ? std::string("0") : digits.whole);
    if (!digits.fraction.empty())
        text += "." + digits.fraction;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return Number::Of(value);
}

// Rounds half away from zero, as Oracle does, to `places` fraction digits.
void RoundDigits(DecimalDigits& digits, std::size_t places)
{
    if (digits.fraction.size() <= places)
        return;
    const bool roundUp = digits.fraction[places] >= '5';
    digits.fraction.resize(places);
    if (!roundUp) {
        TrimZeros(digits);
        return;
    }
    std::string all = digits.whole + digits.fraction;
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9')
        all[--i] = '0';
    if (i == 0)
        all.insert(all.begin(), '1');
    else
        ++all[i - 1];
    digits.whole = all.substr(0, all.size() - places);
    digits.fraction = all.substr(all.size() - places);
    TrimZeros(digits);
}

std::string_view TrimBlanks(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// An integer cut to whole places or more, or no finite number at all, is
// what it was.
bool IsKeptWhole(const Number& value, std::int64_t places)
{
    return value.isInteger ? places >= 0 : !std::isfinite(value.real);
}

[[noreturn]] void InvalidFormat() { throw FunctionError("ORA-01481: invalid number format model"); }

// A number format split into what it asks for.
struct NumberFormat {
    bool fillMode = false;       // FM: no padding blanks, no trailing '9' zeros
    char signStyle = ' ';        // ' ' default, 'L' leading S, 'T' trailing S, 'M' trailing MI
    std::string wholePattern;    // 9 0 and , from the left of the decimal point
    std::string fractionPattern; // 9 and 0 from the right of it
    bool hasPoint = false;
};

NumberFormat ParseNumberFormat(std::string_view format)
{
    NumberFormat parsed;
    std::string text = UpperAscii(format);
    if (text.rfind("FM", 0) == 0) {
        parsed.fillMode = true;
        text.erase(0, 2);
    }
    if (!text.empty() && text.front() == 'S') {
        parsed.signStyle = 'L';
        text.erase(0, 1);
    } else if (!text.empty() && text.back() == 'S') {
        parsed.signStyle = 'T';
        text.pop_back();
    } else if (text.size() >= 2 && text.compare(text.size() - 2, 2, "MI") == 0) {
        parsed.signStyle = 'M';
        text.resize(text.size() - 2);
    }
    for (char c : text) {
        if (c == '.' || c == 'D') {
            if (parsed.hasPoint)
                InvalidFormat();
            parsed.hasPoint = true;
        } else if (c == '9' || c == '0') {
            (parsed.hasPoint ? parsed.fractionPattern : parsed.wholePattern) += c;
        } else if (c == ',' || c == 'G') {
            if (parsed.hasPoint || parsed.wholePattern.empty())
                InvalidFormat();
            parsed.wholePattern += ',';
        } else {
            InvalidFormat();
        }
    }
    if (parsed.wholePattern.empty() && parsed.fractionPattern.empty())
        InvalidFormat();
    return parsed;
}

std::size_t DigitSlots(const std::string& pattern)
{
    return static_cast<std::size_t>(std::count_if(pattern.begin(), pattern.end(), [](char c) { return c != ','; }));
}

// The whole part laid into its pattern: digits right-aligned, leading slots
// blank unless a '0' at or before them asks for zeros, group separators only
// once a digit stands to their left.
std::string LayOutWholePart(const std::string& pattern, const std::string& digits, bool zeroIfEmpty)
{
    const std::size_t slots = DigitSlots(pattern);
    const std::size_t zeroAt = pattern.find('0');
    std::size_t forcedFrom = zeroAt == std::string::npos ? slots : DigitSlots(pattern.substr(0, zeroAt));
    const std::string& shown = digits;
    if (shown.empty() && zeroIfEmpty && slots > 0)
        forcedFrom = std::min(forcedFrom, slots - 1);
    std::string out;
    std::size_t slot = 0;
    bool started = false;
    for (char c : pattern) {
        if (c == ',') {
            out += started ? ',' : ' ';
            continue;
        }
        const std::size_t firstDigitSlot = slots - shown.size();
        if (slot >= firstDigitSlot) {
            out += shown[slot - firstDigitSlot];
            started = true;
        } else if (slot >= forcedFrom) {
            out += '0';
            started = true;
        } else {
            out += ' ';
        }
        ++slot;
    }
    return out;
}

std::string LayOutFraction(const std::string& pattern, const std::string& digits, bool fillMode)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        out += i < digits.size() ? digits[i] : '0';
    if (fillMode) {
        std::size_t keep = out.size();
        while (keep > 0 && pattern[keep - 1] == '9' && out[keep - 1] == '0')
            --keep;
        out.resize(keep);
    }
    return out;
}

// Puts the sign right before the first digit, in the blank that the layout
// keeps for it, as Oracle prints "  -5" for TO_CHAR(-5, '999').
std::string WithLeadingSign(std::string body, char sign)
{
    body.insert(body.begin(), ' ');
    const auto firstShown = body.find_first_not_of(' ');
    if (firstShown != std::string::npos && firstShown > 0)
        body[firstShown - 1] = sign;
    return body;
}

} // namespace

std::optional<Number> ParseNumber(std::string_view text)
{
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t i = 0;
    std::string whole, fraction, exponent;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        whole += text[i++];
    const bool hasPoint = i < text.size() && text[i] == '.';
    if (hasPoint) {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            fraction += text[i++];
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        exponent += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponent += text[i++];
        const std::size_t digitsFrom = exponent.size();
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            exponent += text[i++];
        if (exponent.size() == digitsFrom)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    if (!hasPoint && exponent.empty()) {
        std::int64_t integer = 0;
        const std::string signedWhole = (negative ? "-" : "") + whole;
        const auto result = std::from_chars(signedWhole.data(), signedWhole.data() + signedWhole.size(), integer);
        if (result.ec == std::errc())
            return Number::Of(integer);
    }
    const std::string normalized = (negative ? "-" : "") + (whole.empty() ? std::string("0") : whole) +
                                   (fraction.empty() ? std::string() : "." + fraction) + exponent;
    double real = 0;
    const auto result = std::from_chars(normalized.data(), normalized.data() + normalized.size(), real);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero, as Oracle reads it; only too large overflows.
        if (!exponent.empty() && exponent.find('-') != std::string::npos)
            return Number::Of(std::int64_t{0});
        throw FunctionError("ORA-01426: numeric overflow");
    }
    // NUMBER holds magnitudes below 1e126: beyond is an overflow in Oracle,
    // however well a double would hold it.
    if (std::fabs(real) >= 1e126)
        throw FunctionError("ORA-01426: numeric overflow");
    if (result.ec != std::errc())
        return std::nullopt;
    return Number::Of(real);
}

std::string CanonicalNumberText(const Number& value)
{
    if (value.isInteger)
        return std::to_string(value.integer);
    if (std::isnan(value.real))
        return "Nan";
    if (std::isinf(value.real))
        return value.real > 0 ? "Inf" : "-Inf";
    const DecimalDigits digits = DigitsOf(value);
    if (digits.whole.size() + digits.fraction.size() > 40) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.real, std::chars_format::scientific);
        std::string text(buffer, static_cast<std::size_t>(result.ptr - buffer));
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    std::string text = digits.negative ? "-" : "";
    text += digits.whole.empty() && digits.fraction.empty() ? "0" : digits.whole;
    if (!digits.fraction.empty())
        text += "." + digits.fraction;
    return text;
}

Number TruncateNumber(const Number& value, std::int64_t places)
{
    if (IsKeptWhole(value, places))
        return value;
    DecimalDigits digits = DigitsOf(value);
    if (places >= 0) {
        if (digits.fraction.size() > static_cast<std::size_t>(places))
            digits.fraction.resize(static_cast<std::size_t>(places));
    } else {
        digits.fraction.clear();
        // Any place beyond 400 digits clears them all; -places itself would
        // overflow for the smallest integer.
        const std::size_t cleared = places <= -400 ? 400 : static_cast<std::size_t>(-places);
        if (cleared >= digits.whole.size())
            digits.whole.clear();
        else
            std::fill(digits.whole.end() - static_cast<std::ptrdiff_t>(cleared), digits.whole.end(), '0');
    }
    TrimZeros(digits);
    return NumberFromDigits(digits);
}

std::int64_t WholePart(const Number& number)
{
    if (number.isInteger)
        return number.integer;
    return static_cast<std::int64_t>(std::trunc(std::fmax(-9e18, std::fmin(9e18, number.real))));
}

Number RoundNumber(const Number& value, std::int64_t places)
{
    if (IsKeptWhole(value, places))
        return value;
    DecimalDigits digits = DigitsOf(value);
    if (places >= 0) {
        RoundDigits(digits, static_cast<std::size_t>(std::min<std::int64_t>(places, 400)));
        return NumberFromDigits(digits);
    }
    // The cleared integer digits become the fraction that is rounded away,
    // then come back as zeros.
    const std::size_t cleared = places <= -400 ? 400 : static_cast<std::size_t>(-places);
    const std::size_t kept = digits.whole.size() > cleared ? digits.whole.size() - cleared : 0;
    digits.fraction = std::string(cleared > digits.whole.size() ? cleared - digits.whole.size() : 0, '0') +
                      digits.whole.substr(kept) + digits.fraction;
    digits.whole.resize(kept);
    RoundDigits(digits, 0);
    if (!digits.whole.empty())
        digits.whole.append(cleared, '0');
    return NumberFromDigits(digits);
}

std::string FormatNumber(const Number& value, std::string_view format)
{
    const NumberFormat parsed = ParseNumberFormat(format);
    DecimalDigits digits = DigitsOf(value);
    RoundDigits(digits, parsed.fractionPattern.size());

    const std::size_t slots = DigitSlots(parsed.wholePattern);
    if (digits.whole.size() > slots || (!value.isInteger && !std::isfinite(value.real)))
        return std::string(format.size() + 1, '#');

    const bool zeroIfEmpty = parsed.fractionPattern.empty();
    std::string body = LayOutWholePart(parsed.wholePattern, digits.whole, zeroIfEmpty);
    if (parsed.hasPoint)
        body += '.' + LayOutFraction(parsed.fractionPattern, digits.fraction, parsed.fillMode);

    std::string out;
    switch (parsed.signStyle) {
    case 'L': out = WithLeadingSign(body, digits.negative ? '-' : '+'); break;
    case 'T': out = body + (digits.negative ? '-' : '+'); break;
    case 'M': out = body + (digits.negative ? '-' : ' '); break;
    default: out = digits.negative ? WithLeadingSign(body, '-') : ' ' + body; break;
    }
    if (parsed.fillMode) {
        const auto first = out.find_first_not_of(' ');
        const auto last = out.find_last_not_of(' ');
        out = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
    }
    return out;
}

} // namespace suite::extension
