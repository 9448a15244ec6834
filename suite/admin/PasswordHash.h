#pragma once

#include <QString>
#include <QStringView>

namespace suite {

// Salted, deliberately slow password hashes (libsodium's crypto_pwhash_str
// with its interactive limits), the form in which the suite stores every
// password. The suite's SQLite extension verifies the same form.
QString HashPassword(const QString& password);
bool VerifyPassword(const QString& storedHash, const QString& password);

// Letters and digits drawn from the system's secure random source.
QString GeneratePassword(int length, QStringView alphabet);

inline constexpr QStringView UpperCaseAndDigits = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr QStringView LettersAndDigits = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

} // namespace suite
