#pragma once

#include <string>
#include <string_view>

namespace suite::extension {

// Whether `password` matches a salted hash made by libsodium's
// crypto_pwhash_str. A malformed hash never matches.
bool PasswordMatches(const std::string& storedHash, std::string_view password);

// Spends the time of one verification against a hash that nothing matches,
// so that a login for an unknown user takes as long as a wrong password and
// does not tell which user names exist.
void SpendVerificationTime(std::string_view password);

} // namespace suite::extension
