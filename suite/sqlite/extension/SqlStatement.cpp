#include "SqlStatement.h"

#include "FunctionError.h"

namespace suite::extension {

SqlStatement::SqlStatement(sqlite3* db, const char* sql) : db_(db)
{
    const int code = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    if (code != SQLITE_OK)
        Fail(code);
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

void SqlStatement::Fail(int code) const { throw FunctionError(sqlite3_errmsg(db_), code & 0xFF); }

void SqlStatement::BindText(int index, const std::string& text)
{
    const int code = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (code != SQLITE_OK)
        Fail(code);
}

void SqlStatement::BindInteger(int index, std::int64_t value)
{
    const int code = sqlite3_bind_int64(statement_, index, value);
    if (code != SQLITE_OK)
        Fail(code);
}

void SqlStatement::BindNull(int index)
{
    const int code = sqlite3_bind_null(statement_, index);
    if (code != SQLITE_OK)
        Fail(code);
}

bool SqlStatement::Step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    Fail(code);
}

void SqlStatement::Reset()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool SqlStatement::ColumnIsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::int64_t SqlStatement::ColumnInteger(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqlStatement::ColumnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

sqlite3_value* SqlStatement::ColumnValue(int column) const { return sqlite3_column_value(statement_, column); }

} // namespace suite::extension
