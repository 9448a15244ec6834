#include "PasswordHash.h"

#include "SuiteDatabaseError.h"

#include <QByteArray>

#include <sodium.h>

namespace suite {
namespace {

void EnsureSodium()
{
    if (sodium_init() < 0)
        throw SuiteDatabaseError(QStringLiteral("The cryptography library (libsodium) could not be initialised."));
}

// Wipes the UTF-8 copy of a password when it goes out of scope.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    const char* Data() const { return bytes_.constData(); }
    unsigned long long Size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

} // namespace

QString HashPassword(const QString& password)
{
    EnsureSodium();
    const SecretBytes secret(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.Data(), secret.Size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw SuiteDatabaseError(QStringLiteral("Hashing a password failed: not enough memory."));
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& storedHash, const QString& password)
{
    EnsureSodium();
    const QByteArray hash = storedHash.toLatin1();
    if (hash.isEmpty() || hash.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(hash.constData(), secret.Data(), secret.Size()) == 0;
}

QString GeneratePassword(int length, QStringView alphabet)
{
    EnsureSodium();
    QString password;
    password.reserve(length);
    for (int i = 0; i < length; ++i)
        password += alphabet[static_cast<qsizetype>(randombytes_uniform(static_cast<uint32_t>(alphabet.size())))];
    return password;
}

} // namespace suite
