#include "Utf8Text.h"

#include <vector>

namespace suite::extension {
namespace {

struct DecodedCharacter {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the character at `offset`, refusing overlong forms and surrogates,
// so that re-encoding a valid character gives back the same bytes.
DecodedCharacter DecodeAt(std::string_view text, std::size_t offset)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const std::size_t left = text.size() - offset;
    const unsigned char lead = byteAt(0);
    if (lead < 0x80)
        return {lead, 1, true};

    std::size_t length = 0;
    char32_t code = 0;
    unsigned char minSecond = 0x80, maxSecond = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            minSecond = 0xA0;
        if (lead == 0xED)
            maxSecond = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            minSecond = 0x90;
        if (lead == 0xF4)
            maxSecond = 0x8F;
    } else {
        return {};
    }
    if (left < length || byteAt(1) < minSecond || byteAt(1) > maxSecond)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byteAt(i)))
            return {};
        code = (code << 6) | (byteAt(i) & 0x3F);
    }
    return {code, length, true};
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Latin Extended-A pairs its letters in two runs: upper case on the even
// code in most of the block, on the odd code in the runs from U+0139 and U+0179.
bool InEvenUpperRun(char32_t c)
{
    return (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}

bool InOddUpperRun(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

char32_t UpperOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c == 0x131)
        return U'I';
    if (c == 0x17F)
        return U'S';
    if (InEvenUpperRun(c) && c % 2 == 1)
        return c - 1;
    if (InOddUpperRun(c) && c % 2 == 0)
        return c - 1;
    return c;
}

char32_t LowerOf(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if (c == 0x130)
        return U'i';
    if (InEvenUpperRun(c) && c % 2 == 0)
        return c + 1;
    if (InOddUpperRun(c) && c % 2 == 1)
        return c + 1;
    return c;
}

template <typename Mapping> std::string MapCharacters(std::string_view text, Mapping mapping)
{
    std::string out;
    out.reserve(text.size());
    std::size_t index = 0;
    for (std::size_t offset = 0; offset < text.size(); ++index) {
        const DecodedCharacter ch = DecodeAt(text, offset);
        if (ch.valid)
            AppendUtf8(out, mapping(ch.code, index));
        else
            out += text[offset];
        offset += ch.length;
    }
    return out;
}

} // namespace

std::vector<std::size_t> CharacterOffsets(std::string_view text)
{
    std::vector<std::size_t> offsets;
    for (std::size_t offset = 0; offset < text.size(); offset += DecodeAt(text, offset).length)
        offsets.push_back(offset);
    offsets.push_back(text.size());
    return offsets;
}

std::string UpperText(std::string_view utf8)
{
    return MapCharacters(utf8, [](char32_t c, std::size_t) { return UpperOf(c); });
}

std::string LowerText(std::string_view utf8)
{
    return MapCharacters(utf8, [](char32_t c, std::size_t) { return LowerOf(c); });
}

std::string CapitalizedText(std::string_view utf8)
{
    return MapCharacters(utf8, [](char32_t c, std::size_t index) { return index == 0 ? UpperOf(c) : LowerOf(c); });
}

std::string InitialCapitalsText(std::string_view utf8)
{
    // A word is a run of letters and digits; any other character ends it.
    // From U+00C0 on, every character but the two signs × and ÷ counts as a letter.
    bool inWord = false;
    return MapCharacters(utf8, [&inWord](char32_t c, std::size_t) {
        const bool wordCharacter = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
                                   (c >= 0xC0 && c != 0xD7 && c != 0xF7);
        const char32_t mapped = !wordCharacter ? c : (inWord ? LowerOf(c) : UpperOf(c));
        inWord = wordCharacter;
        return mapped;
    });
}

std::string EncodedCharacter(char32_t code)
{
    std::string out;
    AppendUtf8(out, code);
    return out;
}

std::size_t CharacterCount(std::string_view utf8) { return CharacterOffsets(utf8).size() - 1; }

std::optional<std::string> OracleSubstring(std::string_view utf8, long long position, std::optional<long long> length)
{
    const std::vector<std::size_t> offsets = CharacterOffsets(utf8);
    const long long count = static_cast<long long>(offsets.size()) - 1;
    long long start = 0;
    if (position > 0)
        start = position - 1;
    else if (position < 0)
        start = count + position;
    if (start < 0 || start >= count)
        return std::nullopt;
    long long end = count;
    if (length) {
        if (*length < 1)
            return std::nullopt;
        if (*length < count - start)
            end = start + *length;
    }
    const std::size_t from = offsets[static_cast<std::size_t>(start)];
    const std::size_t to = offsets[static_cast<std::size_t>(end)];
    return std::string(utf8.substr(from, to - from));
}

} // namespace suite::extension
