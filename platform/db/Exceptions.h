#pragma once

#include "DbExport.h"

#include <QByteArray>
#include <QString>
#include <exception>

namespace db {

// Base of every exception the platform raises. The message is the text the
// user (or the error window) sees.
class ORVEK_DB_EXPORT Exception : public std::exception {
public:
    explicit Exception(QString message);
    ~Exception() override;
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The silent abort: ends the current user action without any message. It
// always follows a message the code has already shown.
class ORVEK_DB_EXPORT EAbort : public Exception {
public:
    EAbort();
    ~EAbort() override;
};

// Any failure reported by a database engine or by the dataset layer. The
// message carries the engine's own text; the codes are the engine's own
// (SQLite's primary and extended result codes), zero where the dataset layer
// itself refused something. A caller asks IsLockConflict() rather than read
// the text to tell that another user held what was needed.
class ORVEK_DB_EXPORT EDatabaseError : public Exception {
public:
    explicit EDatabaseError(QString message, int errorCode = 0, int extendedErrorCode = 0, bool lockConflict = false);
    ~EDatabaseError() override;

    int getErrorCode() const { return errorCode_; }
    int getExtendedErrorCode() const { return extendedErrorCode_; }
    bool IsLockConflict() const { return lockConflict_; }
    // The same failure with what was being done in front of its message.
    EDatabaseError Naming(const QString& operation) const;

private:
    int errorCode_;
    int extendedErrorCode_;
    bool lockConflict_;
};

// A value that cannot be converted to the asked type (text to number, a
// variant to a Boolean, ...).
class ORVEK_DB_EXPORT EConvertError : public Exception {
public:
    using Exception::Exception;
    ~EConvertError() override;
};

// Raises the silent abort.
[[noreturn]] ORVEK_DB_EXPORT void Abort();

} // namespace db
