#include "OracleTextFunctions.h"

#include "FunctionRegistry.h"
#include "SqlValues.h"
#include "Utf8Text.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace suite::extension {
namespace {

// VARCHAR2's limit in SQL: a padded text never grows beyond it, which also
// keeps LPAD(x, 1e9) from taking the memory of the machine.
constexpr long long LongestText = 4000;

long long WholeOf(const Number& number)
{
    if (number.isInteger)
        return number.integer;
    return static_cast<long long>(std::trunc(std::fmax(-9e18, std::fmin(9e18, number.real))));
}

// The characters of a text, each as its bytes.
std::vector<std::string_view> CharactersOf(std::string_view text)
{
    const std::vector<std::size_t> offsets = CharacterOffsets(text);
    std::vector<std::string_view> characters;
    characters.reserve(offsets.size());
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        characters.push_back(text.substr(offsets[i], offsets[i + 1] - offsets[i]));
    return characters;
}

bool MatchesAt(const std::vector<std::string_view>& text, const std::vector<std::string_view>& pattern, long long at)
{
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (text[static_cast<std::size_t>(at) + k] != pattern[k])
            return false;
    }
    return true;
}

// A negative position counts from the end and searches backward from there.
long long FindOccurrence(std::string_view haystack, std::string_view needle, long long position, long long occurrence)
{
    const std::vector<std::string_view> text = CharactersOf(haystack);
    const std::vector<std::string_view> pattern = CharactersOf(needle);
    const long long count = static_cast<long long>(text.size());
    const long long width = static_cast<long long>(pattern.size());
    const long long step = position > 0 ? 1 : -1;
    long long at = position > 0 ? position - 1 : count + position;
    if (step < 0 && at + width > count)
        at = count - width;
    long long found = 0;
    for (; at >= 0 && at + width <= count; at += step) {
        if (MatchesAt(text, pattern, at) && ++found == occurrence)
            return at + 1;
    }
    return 0;
}

void Instr(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> haystack = TextArgument(arguments[0]);
        const std::optional<std::string> needle = TextArgument(arguments[1]);
        const std::optional<Number> position = count > 2 ? NumberArgument(arguments[2]) : Number::Of(std::int64_t{1});
        const std::optional<Number> occurrence = count > 3 ? NumberArgument(arguments[3]) : Number::Of(std::int64_t{1});
        if (!haystack || !needle || !position || !occurrence) {
            sqlite3_result_null(context);
            return;
        }
        const long long nth = WholeOf(*occurrence);
        if (nth <= 0)
            throw FunctionError("ORA-01428: argument '" + std::to_string(nth) + "' is out of range");
        const long long start = WholeOf(*position);
        sqlite3_result_int64(context, start == 0 ? 0 : FindOccurrence(*haystack, *needle, start, nth));
    });
}

// LPAD and RPAD: the text cut or filled with repeats of `fill` to `width`
// characters.
std::string Padded(std::string_view text, long long width, std::string_view fill, bool left)
{
    const std::vector<std::string_view> characters = CharactersOf(text);
    std::string kept;
    const long long keptCount = std::min<long long>(width, static_cast<long long>(characters.size()));
    for (long long i = 0; i < keptCount; ++i)
        kept += characters[static_cast<std::size_t>(i)];
    const std::vector<std::string_view> filler = CharactersOf(fill);
    std::string padding;
    for (long long i = keptCount; i < width; ++i)
        padding += filler[static_cast<std::size_t>(i - keptCount) % filler.size()];
    return left ? padding + kept : kept + padding;
}

void Pad(sqlite3_context* context, int count, sqlite3_value** arguments, bool left)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        const std::optional<Number> width = NumberArgument(arguments[1]);
        const std::optional<std::string> fill = count > 2 ? TextArgument(arguments[2]) : std::string(" ");
        if (!text || !width || !fill || WholeOf(*width) < 1) {
            sqlite3_result_null(context);
            return;
        }
        ResultOracleText(context, Padded(*text, std::min(WholeOf(*width), LongestText), *fill, left));
    });
}

void Lpad(sqlite3_context* context, int count, sqlite3_value** arguments) { Pad(context, count, arguments, true); }

void Rpad(sqlite3_context* context, int count, sqlite3_value** arguments) { Pad(context, count, arguments, false); }

} // namespace

int RegisterOracleTextFunctions(sqlite3* db)
{
    return RegisterFunctions(db,
                             {
                                 {"INSTR", 2, FunctionKind::Pure, Instr},
                                 {"INSTR", 3, FunctionKind::Pure, Instr},
                                 {"INSTR", 4, FunctionKind::Pure, Instr},
                                 {"LPAD", 2, FunctionKind::Pure, Lpad},
                                 {"LPAD", 3, FunctionKind::Pure, Lpad},
                                 {"RPAD", 2, FunctionKind::Pure, Rpad},
                                 {"RPAD", 3, FunctionKind::Pure, Rpad},
                             },
                             nullptr);
}

} // namespace suite::extension
