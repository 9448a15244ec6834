#pragma once

#include <QString>

#include <stdexcept>

namespace suite {

// Every failure of creating or opening a suite database, with a message
// that says what went wrong and where, ready to show an operator.
class SuiteDatabaseError : public std::runtime_error {
public:
    explicit SuiteDatabaseError(const QString& message) : std::runtime_error(message.toStdString()), message_(message)
    {
    }

    const QString& Message() const { return message_; }

private:
    QString message_;
};

} // namespace suite
