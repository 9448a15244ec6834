#include "PasswordCheck.h"

#include <sodium.h>

namespace suite::extension {
namespace {

// A hash of 32 random bytes that were thrown away once it was made: no
// password matches it. It has the cost settings the suite's own hashes are
// made with (crypto_pwhash_OPSLIMIT_INTERACTIVE, MEMLIMIT_INTERACTIVE), so
// checking against it takes as long as checking a real one. Written here
// rather than made when the extension loads, which took every connection a
// fifth of a second and 64 MiB it did not need unless a login came.
const std::string& UnmatchableHash()
{
    static const std::string hash =
        "$argon2id$v=19$m=65536,t=2,p=1$v5uuYbJ4IP5tlfXjiOT33w$3LzdypmeT+croIUDE7UDpQ237rvSgGElL/AogRM2Vkg";
    return hash;
}

} // namespace

bool PasswordMatches(const std::string& storedHash, std::string_view password)
{
    if (storedHash.empty() || storedHash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(storedHash.c_str(), password.empty() ? "" : password.data(), password.size()) == 0;
}

void SpendVerificationTime(std::string_view password) { PasswordMatches(UnmatchableHash(), password); }

} // namespace suite::extension
