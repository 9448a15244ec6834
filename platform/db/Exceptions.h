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
// message carries the engine's own text. The codes are the engine's own:
// SQLite's primary and extended result codes, or zero where the engine has
// no numeric code (PostgreSQL) or the dataset layer itself refused
// something. SqlState() is the five-character SQLSTATE where the engine
// gives one (PostgreSQL: "23505", "55P03", ...), empty otherwise. A caller
// asks IsLockConflict() or IsConnectionLost() rather than read the text.
class ORVEK_DB_EXPORT EDatabaseError : public Exception {
public:
    explicit EDatabaseError(QString message, int errorCode = 0, int extendedErrorCode = 0, bool lockConflict = false);
    // A failure the engine named by its SQLSTATE.
    EDatabaseError(QString message, QString sqlState, bool lockConflict, bool connectionLost);
    ~EDatabaseError() override;

    int getErrorCode() const { return errorCode_; }
    int getExtendedErrorCode() const { return extendedErrorCode_; }
    const QString& SqlState() const { return sqlState_; }
    bool IsLockConflict() const { return lockConflict_; }
    // The connection to the database server is gone; nothing more can run
    // on it.
    bool IsConnectionLost() const { return connectionLost_; }
    // The same failure with what was being done in front of its message.
    EDatabaseError Naming(const QString& operation) const;
    // The same failure told in other words.
    EDatabaseError Reworded(const QString& message) const;

private:
    int errorCode_;
    int extendedErrorCode_;
    QString sqlState_;
    bool lockConflict_;
    bool connectionLost_ = false;
};

// A save or delete refused because another user changed or deleted the
// record since it was read: nothing was written. Its SQLSTATE ("OV001"
// changed, "OV002" deleted; no engine uses the class "OV") goes with a copy
// that names the operation, which is a plain EDatabaseError.
class ORVEK_DB_EXPORT ERecordChanged : public EDatabaseError {
public:
    ERecordChanged(QString message, bool deleted);
    ~ERecordChanged() override;
    bool Deleted() const { return SqlState() == DeletedState(); }

    static QString ChangedState() { return QStringLiteral("OV001"); }
    static QString DeletedState() { return QStringLiteral("OV002"); }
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
