#include "SequenceConnection.h"

#include "FunctionError.h"
#include "SqlStatement.h"

namespace suite::extension {

namespace {

constexpr const char* DrawNext = "UPDATE ORVEK__SEQUENCIA SET PROXIMO_VALOR = PROXIMO_VALOR + INCREMENTO "
                                 "WHERE NOME = ?1 RETURNING PROXIMO_VALOR - INCREMENTO";

// Outside the application (the sqlite3 shell, say) a lock is waited for as
// long as the application waits by default.
constexpr int DefaultWaitMs = 5000;

} // namespace

bool CanDrawApart(sqlite3* db)
{
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file || sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE)
        return false;
    // Without the write-ahead log the caller's own read would keep the other
    // connection from committing.
    SqlStatement mode(db, "PRAGMA main.journal_mode");
    return mode.Step() && mode.ColumnText(0) == "wal";
}

SequenceConnection::SequenceConnection(sqlite3* db, const ConnectionState& state) : state_(state)
{
    const int code = sqlite3_open_v2(sqlite3_db_filename(db, "main"), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw FunctionError(message, code & 0xFF);
    }
    sqlite3_extended_result_codes(db_, 1);
    if (state_.busyWait)
        sqlite3_busy_handler(db_, Wait, this);
    else
        sqlite3_busy_timeout(db_, DefaultWaitMs);
    // A value handed out must not come back after a power cut.
    Run("PRAGMA synchronous=FULL");
}

SequenceConnection::~SequenceConnection() { sqlite3_close(db_); }

int SequenceConnection::Wait(void* self, int attempt)
{
    const BusyWaitHook* hook = static_cast<SequenceConnection*>(self)->state_.busyWait;
    return hook ? hook->wait(hook->policy, attempt) : 0;
}

void SequenceConnection::Run(const char* sql)
{
    char* error = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw FunctionError(message, code & 0xFF);
    }
}

std::optional<std::int64_t> SequenceConnection::Draw(const std::string& name)
{
    Run("BEGIN IMMEDIATE");
    try {
        std::optional<std::int64_t> value;
        {
            SqlStatement statement(db_, DrawNext);
            statement.BindText(1, name);
            if (statement.Step()) {
                value = statement.ColumnInteger(0);
                statement.Step();
            }
        }
        Run("COMMIT");
        return value;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace suite::extension
