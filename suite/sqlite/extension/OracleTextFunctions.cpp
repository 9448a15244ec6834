/*
 * Gives SQLite text functions that answer as Oracle's do, NULL handling and ORA errors included.
 * The scalar functions run inside RunGuarded, read their arguments as optional texts and numbers,
 * and settle the NULL cases before any work. Searching, padding, trimming and translating split a
 * text into views of whole characters, so positions and widths count characters, while REPLACE and
 * LENGTHB work on bytes. The ordered list aggregate instead gathers rows in a heap object whose
 * pointer sits in SQLite's aggregate context, then sorts and joins them in its final call.
 * Registration on a connection makes them all callable from its statements.
 */
#include "OracleTextFunctions.h"

#include "FunctionRegistry.h"
#include "SqlValues.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite::extension {
namespace {

// VARCHAR2's limit in SQL: a padded text never grows beyond it, which also
// keeps LPAD(x, 1e9) from taking the memory of the machine.
constexpr std::int64_t LongestText = 4000;

// The characters of a text, each as its bytes.
std::vector<std::string_view> CharactersOf(std::string_view text)
{
    // The views point into the caller's bytes and copy nothing, so the text must outlive the
    // result.
    const std::vector<std::size_t> offsets = CharacterOffsets(text);
    std::vector<std::string_view> characters;
    characters.reserve(offsets.size());
    // Offsets are read as boundaries, the last one closing the last character: 0, 1, 3 gives a
    // character of one byte and one of two. With fewer than two offsets there are no characters.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        characters.push_back(text.substr(offsets[i], offsets[i + 1] - offsets[i]));
    return characters;
}

// Does no bounds check: the caller must make sure that `at` is not negative and that the pattern
// fits in the text from there.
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
    // Both sides are split so that a match starts and ends on character boundaries and the answer
    // counts characters, not bytes.
    const std::vector<std::string_view> text = CharactersOf(haystack);
    const std::vector<std::string_view> pattern = CharactersOf(needle);
    const long long count = static_cast<long long>(text.size());
    const long long width = static_cast<long long>(pattern.size());
    // Position must not be 0 here, as it would count as backward; Instr answers that case itself.
    // Position 1 becomes index 0, and -1 becomes the index of the last character.
    const long long step = position > 0 ? 1 : -1;
    long long at = position > 0 ? position - 1 : count + position;
    // A backward search may start where the needle no longer fits, so it moves to the last place
    // where it does. For 'an' in 'banana' from -1, index 5 becomes 4, which holds 'na'; index 3
    // matches and the answer is 4. A needle longer than the text makes the index negative, and the
    // loop never runs.
    if (step < 0 && at + width > count)
        at = count - width;
    long long found = 0;
    // Moves one character at a time even after a match, so overlapping matches count: the second
    // 'aa' in 'aaa' is at position 2. A start outside the text fails the condition at once and
    // gives 0.
    for (; at >= 0 && at + width <= count; at += step) {
        if (MatchesAt(text, pattern, at) && ++found == occurrence)
            return at + 1;
    }
    return 0;
}

// INSTR with two to four arguments; a position or occurrence left out is 1.
void Instr(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> haystack = TextArgument(arguments[0]);
        const std::optional<std::string> needle = TextArgument(arguments[1]);
        const std::optional<Number> position = count > 2 ? NumberArgument(arguments[2]) : Number::Of(std::int64_t{1});
        const std::optional<Number> occurrence = count > 3 ? NumberArgument(arguments[3]) : Number::Of(std::int64_t{1});
        // This comes before the range check, so a NULL argument gives NULL even when the
        // occurrence is 0 or less.
        if (!haystack || !needle || !position || !occurrence) {
            sqlite3_result_null(context);
            return;
        }
        const long long nth = WholePart(*occurrence);
        if (nth <= 0)
            throw FunctionError("ORA-01428: argument '" + std::to_string(nth) + "' is out of range");
        const long long start = WholePart(*position);
        // Position 0 finds nothing and answers 0, but only after the occurrence has been checked,
        // so a bad occurrence still raises its error.
        sqlite3_result_int64(context, start == 0 ? 0 : FindOccurrence(*haystack, *needle, start, nth));
    });
}

// LPAD and RPAD: the text cut or filled with repeats of `fill` to `width`
// characters.
std::string Padded(std::string_view text, long long width, std::string_view fill, bool left)
{
    const std::vector<std::string_view> characters = CharactersOf(text);
    std::string kept;
    // A text longer than the width keeps its first characters, for LPAD as for RPAD.
    const long long keptCount = std::min<long long>(width, static_cast<long long>(characters.size()));
    for (long long i = 0; i < keptCount; ++i)
        kept += characters[static_cast<std::size_t>(i)];
    const std::vector<std::string_view> filler = CharactersOf(fill);
    std::string padding;
    // The fill starts from its own first character wherever the text ended: 'abc' to width 8 with
    // 'xy' needs five characters, 'xyxyx', which go before or after it. The fill must hold at
    // least one character when there is room to fill, since its size is the divisor.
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
        // A width is cut to its whole part first, so 0.9 counts as 0 and gives NULL, as a negative
        // one does.
        if (!text || !width || !fill || WholePart(*width) < 1) {
            sqlite3_result_null(context);
            return;
        }
        // The limit applies to the width in characters, so a text longer than 4000 characters is
        // itself cut to 4000 when a greater width is asked for.
        ResultOracleText(context, Padded(*text, std::min(WholePart(*width), LongestText), *fill, left));
    });
}

void Lpad(sqlite3_context* context, int count, sqlite3_value** arguments) { Pad(context, count, arguments, true); }

void Rpad(sqlite3_context* context, int count, sqlite3_value** arguments) { Pad(context, count, arguments, false); }

// REPLACE: a NULL search leaves the text as it is, a NULL (or left out)
// replacement removes what was searched for.
void Replace(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        const std::optional<std::string> search = TextArgument(arguments[1]);
        if (!text || !search) {
            ResultOracleText(context, text);
            return;
        }
        const std::string replacement = count > 2 ? TextArgument(arguments[2]).value_or(std::string()) : std::string();
        std::string result;
        std::size_t from = 0;
        // The search goes byte by byte, which suits UTF-8: a valid character's bytes never match
        // from the middle of another one.
        for (std::size_t at = text->find(*search); at != std::string::npos; at = text->find(*search, from)) {
            result.append(*text, from, at - from);
            result += replacement;
            // Going on past the match in the source keeps matches from overlapping and never
            // searches the replacement again: 'aaa' with 'aa' replaced by 'b' gives 'ba', and 'aa'
            // with 'a' replaced by 'aa' gives 'aaaa'.
            from = at + search->size();
        }
        result.append(*text, from, std::string::npos);
        ResultOracleText(context, result);
    });
}

enum class TrimSide { Leading, Trailing, Both };

// Compares whole characters, so a character of several bytes is never taken off in part because
// one of its bytes is in the set.
bool InSet(std::string_view character, const std::vector<std::string_view>& set)
{
    return std::find(set.begin(), set.end(), character) != set.end();
}

// LTRIM, RTRIM and TRIM: the characters of the set (a blank when none is
// given) taken off the side named; nothing left is NULL.
void Trim(sqlite3_context* context, int count, sqlite3_value** arguments, TrimSide side)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        const std::optional<std::string> set = count > 1 ? TextArgument(arguments[1]) : std::string(" ");
        if (!text || !set) {
            sqlite3_result_null(context);
            return;
        }
        const std::vector<std::string_view> characters = CharactersOf(*text);
        const std::vector<std::string_view> removed = CharactersOf(*set);
        std::size_t first = 0;
        std::size_t end = characters.size();
        if (side != TrimSide::Trailing) {
            while (first < end && InSet(characters[first], removed))
                ++first;
        }
        // For both sides this runs after the leading pass and stops at `first`, so the two ends
        // cannot cross when the whole text is in the set.
        if (side != TrimSide::Leading) {
            while (end > first && InSet(characters[end - 1], removed))
                --end;
        }
        // Also guards the lines below, which need at least one character left to index.
        if (first == end) {
            sqlite3_result_null(context);
            return;
        }
        // The views point into the text, so pointer differences give byte offsets. Two blanks, a
        // two-byte character and a blank leave first 2 and end 3, so begin is 2, stop is 4 and two
        // bytes are kept.
        const std::size_t begin = static_cast<std::size_t>(characters[first].data() - text->data());
        const std::size_t stop = static_cast<std::size_t>(characters[end - 1].data() - text->data()) +
                                 characters[end - 1].size();
        ResultText(context, text->substr(begin, stop - begin));
    });
}

void Ltrim(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    Trim(context, count, arguments, TrimSide::Leading);
}

void Rtrim(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    Trim(context, count, arguments, TrimSide::Trailing);
}

void BothTrim(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    Trim(context, count, arguments, TrimSide::Both);
}

void Initcap(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        // The explicit optional gives both branches one type, so that a NULL text goes on as
        // nullopt.
        ResultOracleText(context, text ? std::optional<std::string>(InitialCapitalsText(*text)) : std::nullopt);
    });
}

// TRANSLATE: each character of `from` becomes the one at its place in `to`,
// or goes when `to` is shorter; a NULL argument gives NULL.
void Translate(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        const std::optional<std::string> from = TextArgument(arguments[1]);
        const std::optional<std::string> to = TextArgument(arguments[2]);
        if (!text || !from || !to) {
            sqlite3_result_null(context);
            return;
        }
        const std::vector<std::string_view> fromCharacters = CharactersOf(*from);
        const std::vector<std::string_view> toCharacters = CharactersOf(*to);
        std::string result;
        for (const std::string_view character : CharactersOf(*text)) {
            // The first place in `from` wins when a character is repeated there. Each source
            // character is mapped once, so 'ab' to 'ba' swaps the two. With 'abc' to 'xy', 'abcd'
            // gives 'xyd': c has no partner and goes, d is not listed and stays.
            const auto at = std::find(fromCharacters.begin(), fromCharacters.end(), character);
            if (at == fromCharacters.end())
                result += character;
            else if (const auto index = static_cast<std::size_t>(at - fromCharacters.begin()); index < toCharacters.size())
                result += toCharacters[index];
        }
        ResultOracleText(context, result);
    });
}

// CHR: the character of that code.
void Chr(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<Number> code = NumberArgument(arguments[0]);
        if (!code) {
            sqlite3_result_null(context);
            return;
        }
        // A fraction is dropped before the range check, so 65.9 is code 65 and -0.5 is code 0. The
        // upper bound is the last Unicode code point.
        const long long whole = WholePart(*code);
        if (whole < 0 || whole > 0x10FFFF)
            throw FunctionError("ORA-01428: argument '" + std::to_string(whole) + "' is out of range");
        ResultOracleText(context, EncodedCharacter(static_cast<char32_t>(whole)));
    });
}

// LENGTHB: the bytes the text takes.
void Lengthb(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> text = TextArgument(arguments[0]);
        if (text)
            sqlite3_result_int64(context, static_cast<sqlite3_int64>(text->size()));
        else
            sqlite3_result_null(context);
    });
}

// ORVEK_LISTAGG(value, separator, key, descending): Oracle's LISTAGG ...
// WITHIN GROUP (ORDER BY key), which this engine's group_concat cannot
// order. The values are kept with their keys and sorted at the end.
class ListAggregate {
public:
    // Rows with a NULL value are skipped whole, so they add neither a text nor a separator.
    void Add(sqlite3_value* value, sqlite3_value* separator, sqlite3_value* key, bool descending)
    {
        std::optional<std::string> text = TextArgument(value);
        if (!text)
            return;
        // The separator comes from the first row kept and later ones are ignored, while the
        // direction is taken again from each row kept. Both are expected to be the same throughout
        // a group.
        if (entries_.empty())
            separator_ = TextArgument(separator).value_or(std::string());
        descending_ = descending;
        // SQLite's argument values last only for the step call, so the key is copied to be there
        // for the final sort. A null copy of a key that is not NULL means memory ran out.
        sqlite3_value* kept = sqlite3_value_dup(key);
        if (!kept && sqlite3_value_type(key) != SQLITE_NULL)
            throw std::bad_alloc();
        entries_.push_back({kept, std::move(*text)});
    }

    std::string Joined()
    {
        // The sort is stable, and descending order swaps the operands instead of reversing the
        // list, so rows with equal keys keep their order of arrival both ways. The swap also puts
        // NULL keys first when descending.
        std::stable_sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
            return descending_ ? Before(b.key, a.key) : Before(a.key, b.key);
        });
        std::string joined;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (i > 0)
                joined += separator_;
            joined += entries_[i].text;
        }
        return joined;
    }

    // The list owns its key copies and frees them here. It is handled only through a pointer,
    // since a copied list would free the same keys twice.
    ~ListAggregate()
    {
        for (const Entry& entry : entries_)
            sqlite3_value_free(entry.key);
    }

private:
    struct Entry {
        sqlite3_value* key;
        std::string text;
    };

    // Going up: numbers by value, then texts (dates in their stored form)
    // byte by byte, then NULLs, as Oracle places them.
    static bool Before(sqlite3_value* a, sqlite3_value* b)
    {
        const int rankA = Rank(a);
        const int rankB = Rank(b);
        if (rankA != rankB)
            return rankA < rankB;
        // Keys of different ranks were settled above, so from here both are of the same kind.
        if (rankA == 0)
            return sqlite3_value_double(a) < sqlite3_value_double(b);
        if (rankA == 1) {
            const std::string_view textA(reinterpret_cast<const char*>(sqlite3_value_text(a)),
                                         static_cast<std::size_t>(sqlite3_value_bytes(a)));
            const std::string_view textB(reinterpret_cast<const char*>(sqlite3_value_text(b)),
                                         static_cast<std::size_t>(sqlite3_value_bytes(b)));
            return textA < textB;
        }
        // Two NULL keys are equal, so neither comes before the other, as the sort's strict
        // ordering requires.
        return false;
    }

    // Gives 0 for numbers, 1 for texts and anything else that is not NULL, and 2 for NULL, which
    // includes a key held as a null pointer.
    static int Rank(sqlite3_value* key)
    {
        if (!key || IsOracleNull(key))
            return 2;
        const int type = sqlite3_value_type(key);
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT ? 0 : 1;
    }

    std::vector<Entry> entries_;
    std::string separator_;
    bool descending_ = false;
};

ListAggregate** ListAggregateOf(sqlite3_context* context, int bytes)
{
    return static_cast<ListAggregate**>(sqlite3_aggregate_context(context, bytes));
}

void ListAggregateStep(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        ListAggregate** state = ListAggregateOf(context, sizeof(ListAggregate*));
        if (!state)
            throw std::bad_alloc();
        // SQLite hands out this memory zeroed on a group's first step and returns the same block
        // on later ones, so a null pointer marks the first row. Only a pointer is kept there
        // because SQLite releases the block without running a destructor.
        if (!*state)
            *state = new ListAggregate();
        (*state)->Add(arguments[0], arguments[1], arguments[2], sqlite3_value_int(arguments[3]) != 0);
    });
}

void ListAggregateFinal(sqlite3_context* context)
{
    // Asking for 0 bytes allocates nothing, so a group without any step gives a null state, and
    // the result is NULL.
    ListAggregate** state = ListAggregateOf(context, 0);
    // Ownership is taken before the guarded work, so the list and its keys are freed even if
    // joining throws.
    std::unique_ptr<ListAggregate> owned(state ? *state : nullptr);
    RunGuarded(context, [&] { ResultOracleText(context, owned ? std::optional(owned->Joined()) : std::nullopt); });
}

} // namespace

// Returns SQLITE_OK or the first failing code; if the aggregate cannot be registered, the scalar
// functions are not tried.
int RegisterOracleTextFunctions(sqlite3* db)
{
    const int listAggregate =
        sqlite3_create_function_v2(db, "ORVEK_LISTAGG", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, nullptr, ListAggregateStep, ListAggregateFinal, nullptr);
    if (listAggregate != SQLITE_OK)
        return listAggregate;
    // Each accepted argument count has its own entry, and SQLite refuses a call with any other.
    // The functions rely on this when they read the arguments that are not optional without
    // looking at `count`. An entry with the name and count of a built-in, such as INSTR with two,
    // takes its place on this connection.
    return RegisterFunctions(db,
                             {
                                 {"INSTR", 2, FunctionKind::Pure, Instr},
                                 {"INSTR", 3, FunctionKind::Pure, Instr},
                                 {"INSTR", 4, FunctionKind::Pure, Instr},
                                 {"LPAD", 2, FunctionKind::Pure, Lpad},
                                 {"LPAD", 3, FunctionKind::Pure, Lpad},
                                 {"RPAD", 2, FunctionKind::Pure, Rpad},
                                 {"RPAD", 3, FunctionKind::Pure, Rpad},
                                 {"REPLACE", 2, FunctionKind::Pure, Replace},
                                 {"REPLACE", 3, FunctionKind::Pure, Replace},
                                 {"LTRIM", 1, FunctionKind::Pure, Ltrim},
                                 {"LTRIM", 2, FunctionKind::Pure, Ltrim},
                                 {"RTRIM", 1, FunctionKind::Pure, Rtrim},
                                 {"RTRIM", 2, FunctionKind::Pure, Rtrim},
                                 {"TRIM", 1, FunctionKind::Pure, BothTrim},
                                 {"TRIM", 2, FunctionKind::Pure, BothTrim},
                                 {"INITCAP", 1, FunctionKind::Pure, Initcap},
                                 {"TRANSLATE", 3, FunctionKind::Pure, Translate},
                                 {"CHR", 1, FunctionKind::Pure, Chr},
                                 {"LENGTHB", 1, FunctionKind::Pure, Lengthb},
                             },
                             nullptr);
}

} // namespace suite::extension
