#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite::extension {

// Text work on UTF-8 the way Oracle counts it: in characters, not bytes.
// Bytes that are no valid UTF-8 pass through unchanged and count as one
// character each, so a bad byte never makes a routine fail.

// Upper and lower case for ASCII, Latin-1 Supplement and Latin Extended-A,
// the letters of the Portuguese and Spanish names the suite stores.
std::string UpperText(std::string_view utf8);
std::string LowerText(std::string_view utf8);

// The first character upper case and the rest lower case ("Março").
std::string CapitalizedText(std::string_view utf8);

// Each word's first letter upper case and the rest lower case (Oracle's
// INITCAP): "são joão" is "São João".
std::string InitialCapitalsText(std::string_view utf8);

// One character in UTF-8.
std::string EncodedCharacter(char32_t code);

std::size_t CharacterCount(std::string_view utf8);

// Where each character starts, and the text's size last.
std::vector<std::size_t> CharacterOffsets(std::string_view utf8);

// Oracle's SUBSTR: position 1 is the first character, 0 counts as 1, a
// negative position counts back from the end; a length below 1 gives nothing.
// Empty results are nullopt, since Oracle has no empty text.
std::optional<std::string> OracleSubstring(std::string_view utf8, long long position, std::optional<long long> length);

} // namespace suite::extension
