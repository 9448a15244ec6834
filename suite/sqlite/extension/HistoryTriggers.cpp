#include "HistoryTriggers.h"

#include "FunctionError.h"
#include "SqlStatement.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace suite::extension {
namespace {

constexpr const char* HistorySuffix = "_HISTORICO";
constexpr const char* BeforePrefix = "ANTERIOR_";
constexpr const char* AfterPrefix = "NOVO_";

// A history table and what its shape says: the table it follows, that
// table's key (the history's second column) and the columns followed (one
// NOVO_ column each).
struct History {
    std::string table;
    std::string history;
    std::string key;
    std::vector<std::string> columns;
};

std::string Quoted(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::vector<History> Histories(sqlite3* db)
{
    std::vector<History> histories;
    SqlStatement tables(db, "SELECT h.name, t.name FROM main.sqlite_schema h JOIN main.sqlite_schema t "
                            "ON t.type = 'table' AND t.name || '_HISTORICO' = h.name "
                            "WHERE h.type = 'table' AND h.name GLOB '*_HISTORICO'");
    while (tables.Step())
        histories.push_back({tables.ColumnText(1), tables.ColumnText(0), {}, {}});
    for (History& history : histories) {
        SqlStatement columns(db, "SELECT name FROM pragma_table_info(?1, 'main') ORDER BY cid");
        columns.BindText(1, history.history);
        for (int index = 0; columns.Step(); ++index) {
            const std::string column = columns.ColumnText(0);
            if (index == 1)
                history.key = column;
            if (column.rfind(AfterPrefix, 0) == 0)
                history.columns.push_back(column.substr(std::strlen(AfterPrefix)));
        }
    }
    return histories;
}

// One change as a trigger sees it: the row before and after (OLD, NEW, or
// nothing for the side that does not exist) and the operation's letter.
struct Change {
    const char* event;
    const char* letter;
    const char* before;
    const char* after;
};

std::string Side(const char* row, const std::string& column)
{
    return row ? std::string(row) + "." + Quoted(column) : std::string("NULL");
}

std::string Differs(const Change& change, const std::string& column)
{
    return Side(change.before, column) + " IS NOT " + Side(change.after, column);
}

// A trigger may name its target table only unqualified; the connection's
// TEMP schema holds no table of that name, so it is the main one.
std::string TriggerSql(const History& h, const Change& change)
{
    std::string names = "\"ID_HISTORICO\", " + Quoted(h.key) +
                        ", \"OPERACAO\", \"MOMENTO\", \"USUARIO\", \"ESTACAO\", \"CAMPOS_ALTERADOS\"";
    std::string values = "coalesce(max(\"ID_HISTORICO\"), 0) + 1, " +
                         Side(change.after ? change.after : change.before, h.key) + ", '" + change.letter +
                         "', ORVEK_SYSDATE(), substr(ORVEK_USUARIO_SESSAO(), 1, 30), substr(ORVEK_ESTACAO(), 1, 64), ";
    std::string changed;
    std::string anyChange;
    for (const std::string& column : h.columns) {
        changed += (changed.empty() ? "" : " || ") + std::string("CASE WHEN ") + Differs(change, column) + " THEN '" +
                   column + ",' ELSE '' END";
        anyChange += (anyChange.empty() ? "" : " OR ") + Differs(change, column);
    }
    values += "nullif(rtrim(" + changed + ", ','), '')";
    const std::pair<const char*, const char*> sides[] = {{BeforePrefix, change.before}, {AfterPrefix, change.after}};
    for (const auto& [prefix, row] : sides) {
        for (const std::string& column : h.columns) {
            names += ", " + Quoted(prefix + column);
            values += ", " + Side(row, column);
        }
    }
    // An update that changed nothing leaves no line.
    const std::string when = change.before && change.after ? " WHEN " + anyChange : std::string();
    return "CREATE TEMP TRIGGER IF NOT EXISTS " + Quoted("ORVEK_HISTORICO " + h.table + " " + change.event) +
           " AFTER " + change.event + " ON main." + Quoted(h.table) + when + " BEGIN INSERT INTO " +
           Quoted(h.history) + " (" + names + ") SELECT " + values + " FROM main." + Quoted(h.history) + "; END";
}

} // namespace

bool IsHistoryTable(const char* name)
{
    const std::size_t length = std::strlen(name);
    const std::size_t suffix = std::strlen(HistorySuffix);
    return length > suffix && std::strcmp(name + length - suffix, HistorySuffix) == 0;
}

void CreateHistoryTriggers(sqlite3* db)
{
    constexpr Change changes[] = {
        {"INSERT", "I", nullptr, "NEW"},
        {"UPDATE", "A", "OLD", "NEW"},
        {"DELETE", "E", "OLD", nullptr},
    };
    for (const History& history : Histories(db)) {
        if (history.key.empty() || history.columns.empty())
            continue;
        for (const Change& change : changes) {
            const std::string sql = TriggerSql(history, change);
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw FunctionError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
        }
    }
}

} // namespace suite::extension
