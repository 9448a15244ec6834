#include "PasswordCheck.h"

#include <sodium.h>

#include <mutex>

namespace suite::extension {
namespace {

const std::string& UnmatchableHash()
{
    static std::string hash;
    static std::once_flag made;
    std::call_once(made, [] {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        char buffer[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(buffer, reinterpret_cast<const char*>(secret), sizeof secret,
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0)
            hash = buffer;
        sodium_memzero(secret, sizeof secret);
    });
    return hash;
}

} // namespace

bool PasswordMatches(const std::string& storedHash, std::string_view password)
{
    if (storedHash.empty() || storedHash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(storedHash.c_str(), password.empty() ? "" : password.data(), password.size()) == 0;
}

void SpendVerificationTime(std::string_view password)
{
    PasswordMatches(UnmatchableHash(), password);
}

void PrepareVerificationTime()
{
    UnmatchableHash();
}

} // namespace suite::extension
