#pragma once

#include <stdexcept>
#include <string>

namespace suite::extension {

// A failure that a routine reports to the statement that called it. The text
// is what the caller's error message says, in Oracle's words where Oracle
// has them, because the module and the error-message table match on those.
class FunctionError : public std::runtime_error {
public:
    // sqliteCode is SQLite's result code to report (SQLITE_ERROR unless the
    // cause was, say, a busy database met by a nested statement).
    explicit FunctionError(const std::string& message, int sqliteCode = 1)
        : std::runtime_error(message), code_(sqliteCode)
    {
    }

    int Code() const { return code_; }

private:
    int code_;
};

} // namespace suite::extension
