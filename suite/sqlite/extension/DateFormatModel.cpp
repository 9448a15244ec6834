#include "DateFormatModel.h"

#include "FunctionError.h"

#include <cctype>
#include <utility>

namespace suite::extension {
namespace {

// Longer spellings first, so that MONTH is not read as MON plus TH and DDD
// not as DD plus D.
const std::pair<std::string_view, DateElement> ElementSpellings[] = {
    {"YYYY", DateElement::Year4},
    {"RRRR", DateElement::RoundYear4},
    {"YY", DateElement::Year2},
    {"RR", DateElement::RoundYear2},
    {"MONTH", DateElement::MonthName},
    {"MON", DateElement::MonthAbbreviation},
    {"MM", DateElement::Month},
    {"MI", DateElement::Minute},
    {"DDD", DateElement::DayOfYear},
    {"DD", DateElement::Day},
    {"DAY", DateElement::DayName},
    {"DY", DateElement::DayAbbreviation},
    {"D", DateElement::DayOfWeek},
    {"HH24", DateElement::Hour24},
    {"HH12", DateElement::Hour12},
    {"HH", DateElement::Hour12},
    {"SS", DateElement::Second},
    {"A.M.", DateElement::MeridianDotted},
    {"P.M.", DateElement::MeridianDotted},
    {"AM", DateElement::Meridian},
    {"PM", DateElement::Meridian},
    {"Q", DateElement::Quarter},
    {"FM", DateElement::FillMode},
    {"FX", DateElement::ExactMode},
};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

LetterCase LetterCaseOf(std::string_view written)
{
    const auto isLower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    if (isLower(written[0]))
        return LetterCase::Lower;
    if (written.size() > 1 && isLower(written[1]))
        return LetterCase::Capitalized;
    return LetterCase::Upper;
}

[[noreturn]] void NotRecognized() { throw FunctionError("ORA-01821: date format not recognized"); }

bool IsPunctuation(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && !std::isalnum(byte) && c != '"';
}

} // namespace

std::vector<DateFormatItem> ParseDateFormat(std::string_view format)
{
    std::vector<DateFormatItem> items;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '"') {
            const auto close = format.find('"', i + 1);
            if (close == std::string_view::npos)
                NotRecognized();
            items.push_back({DateElement::QuotedText, std::string(format.substr(i + 1, close - i - 1))});
            i = close + 1;
            continue;
        }
        bool matched = false;
        for (const auto& [spelling, element] : ElementSpellings) {
            if (StartsWithIgnoringCase(format.substr(i), spelling)) {
                items.push_back({element, {}, LetterCaseOf(format.substr(i, spelling.size()))});
                i += spelling.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (!IsPunctuation(format[i]))
            NotRecognized();
        std::string punctuation;
        while (i < format.size() && IsPunctuation(format[i]))
            punctuation += format[i++];
        items.push_back({DateElement::Punctuation, punctuation});
    }
    return items;
}

} // namespace suite::extension
