#include "Sequences.h"

#include "FunctionRegistry.h"
#include "SequenceConnection.h"
#include "SqlStatement.h"
#include "SqlValues.h"
#include "Utf8Text.h"

namespace suite::extension {
namespace {

constexpr const char* NoSuchSequence = "ORA-02289: sequence does not exist";

std::string SequenceName(sqlite3_value* value)
{
    const std::optional<std::string> text = TextArgument(value);
    if (!text)
        throw FunctionError(NoSuchSequence);
    const auto first = text->find_first_not_of(' ');
    const auto last = text->find_last_not_of(' ');
    return first == std::string::npos ? std::string() : UpperText(text->substr(first, last - first + 1));
}

// One UPDATE both draws the value and moves the sequence on, so two sessions
// drawing at once never get the same value. It runs on the caller's own
// connection only where a connection apart cannot: a database in memory, or
// a caller that holds the write lock itself (the value then goes back with
// the caller's transaction, as nothing else can write meanwhile).
std::optional<std::int64_t> DrawOnCaller(sqlite3* db, const std::string& name)
{
    SqlStatement statement(db, "UPDATE ORVEK__SEQUENCIA SET PROXIMO_VALOR = PROXIMO_VALOR + INCREMENTO "
                               "WHERE NOME = ?1 RETURNING PROXIMO_VALOR - INCREMENTO");
    statement.BindText(1, name);
    if (!statement.Step())
        return std::nullopt;
    const std::int64_t value = statement.ColumnInteger(0);
    statement.Step();
    return value;
}

std::optional<std::int64_t> DrawNextValue(sqlite3* db, ConnectionState& state, const std::string& name)
{
    try {
        if (!CanDrawApart(db))
            return DrawOnCaller(db, name);
        if (!state.sequences)
            state.sequences = std::make_shared<SequenceConnection>(db, state);
        return state.sequences->Draw(name);
    } catch (const FunctionError& error) {
        // A database without the sequence table has no sequences at all.
        if (std::string(error.what()).find("no such table") != std::string::npos)
            return std::nullopt;
        throw;
    }
}

bool SequenceExists(sqlite3* db, const std::string& name)
{
    try {
        SqlStatement statement(db, "SELECT 1 FROM ORVEK__SEQUENCIA WHERE NOME = ?1");
        statement.BindText(1, name);
        return statement.Step();
    } catch (const FunctionError&) {
        return false;
    }
}

void NextVal(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::string name = SequenceName(arguments[0]);
        const std::optional<std::int64_t> value =
            DrawNextValue(sqlite3_context_db_handle(context), StateOf(context), name);
        if (!value)
            throw FunctionError(NoSuchSequence);
        StateOf(context).lastSequenceValues[name] = *value;
        sqlite3_result_int64(context, *value);
    });
}

void CurrVal(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::string name = SequenceName(arguments[0]);
        const ConnectionState& state = StateOf(context);
        const auto drawn = state.lastSequenceValues.find(name);
        if (drawn != state.lastSequenceValues.end()) {
            sqlite3_result_int64(context, drawn->second);
            return;
        }
        if (!SequenceExists(sqlite3_context_db_handle(context), name))
            throw FunctionError(NoSuchSequence);
        throw FunctionError("ORA-08002: sequence " + name + ".CURRVAL is not yet defined in this session");
    });
}

// The application's connection tells how it waits for locks, so that values
// are drawn with the same patience and the same sign of life.
void SetBusyWait(sqlite3_context* context, int, sqlite3_value** arguments)
{
    StateOf(context).busyWait =
        static_cast<const BusyWaitHook*>(sqlite3_value_pointer(arguments[0], "orvek-busy-wait"));
    sqlite3_result_null(context);
}

} // namespace

int RegisterSequences(sqlite3* db, ConnectionState* state)
{
    return RegisterFunctions(db,
                             {
                                 {"ORVEK_NEXTVAL", 1, FunctionKind::Acting, NextVal},
                                 {"ORVEK_CURRVAL", 1, FunctionKind::Reading, CurrVal},
                                 {"ORVEK__SET_BUSY_WAIT", 1, FunctionKind::Acting, SetBusyWait},
                             },
                             state);
}

} // namespace suite::extension
