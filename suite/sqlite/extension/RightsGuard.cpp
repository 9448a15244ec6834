#include "RightsGuard.h"

#include "FunctionError.h"
#include "HistoryTriggers.h"
#include "SqlStatement.h"

#include <vector>

namespace suite::extension {
namespace {

struct Right {
    const char* function;  // ORVEK.PKG_ORVEK's question: 1 when the user lacks the right
    const char* operation; // the trigger's event
    const char* verb;      // in the refusal
};

constexpr Right Rights[] = {
    {"ORVEK__PKG_ORVEK__GET_NO_INSERT", "INSERT", "insert"},
    {"ORVEK__PKG_ORVEK__GET_NO_UPDATE", "UPDATE", "update"},
    {"ORVEK__PKG_ORVEK__GET_NO_DELETE", "DELETE", "delete"},
};

std::vector<std::string> Column(sqlite3* db, const char* sql)
{
    std::vector<std::string> values;
    SqlStatement statement(db, sql);
    while (statement.Step())
        values.push_back(statement.ColumnText(0));
    return values;
}

void Run(sqlite3* db, char* sql)
{
    if (!sql)
        throw FunctionError("out of memory", SQLITE_NOMEM);
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_free(sql);
    if (code != SQLITE_OK)
        throw FunctionError(sqlite3_errmsg(db), code);
}

} // namespace

void LiftRightsGuard(sqlite3* db)
{
    const std::vector<std::string> triggers =
        Column(db, "SELECT name FROM temp.sqlite_schema WHERE type = 'trigger' AND name GLOB 'ORVEK_DIREITO *'");
    for (const std::string& trigger : triggers)
        Run(db, sqlite3_mprintf("DROP TRIGGER IF EXISTS temp.\"%w\"", trigger.c_str()));
}

void GuardRights(sqlite3* db, const std::string& user)
{
    LiftRightsGuard(db);
    // The suite's tables are named SCHEMA__TABLE; the session's own tables
    // live in TEMP and stay the user's to write.
    std::vector<std::string> tables;
    for (const std::string& table :
         Column(db, "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND instr(name, '__') > 1")) {
        if (!IsHistoryTable(table.c_str())) {
            tables.push_back(table);
            continue;
        }
        // A history is written by its triggers as the user changes what it
        // follows, whatever the user's right to insert; nobody who logged in
        // changes or deletes a line of it.
        for (const char* operation : {"UPDATE", "DELETE"})
            Run(db, sqlite3_mprintf("CREATE TEMP TRIGGER \"ORVEK_DIREITO %w %s\" BEFORE %s ON main.\"%w\" BEGIN "
                                    "SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges: the history of changes "
                                    "is read only'); END",
                                    table.c_str(), operation, operation, table.c_str()));
    }
    for (const Right& right : Rights) {
        const std::string refusal =
            "ORA-01031: insufficient privileges: user " + user + " has no right to " + right.verb;
        // Named "ORVEK_DIREITO <table> <event>", which the lifting looks for.
        // The right is asked as the change happens, as the screens ask it
        // each time they are used: a right given or taken meanwhile holds.
        for (const std::string& table : tables)
            Run(db, sqlite3_mprintf("CREATE TEMP TRIGGER \"ORVEK_DIREITO %w %w\" BEFORE %s ON main.\"%w\" "
                                    "WHEN %s() = 1 BEGIN SELECT RAISE(ABORT, '%q'); END",
                                    table.c_str(), right.operation, right.operation, table.c_str(), right.function,
                                    refusal.c_str()));
    }
}

} // namespace suite::extension
