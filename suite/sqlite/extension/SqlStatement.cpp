#include "SqlStatement.h"

#include "FunctionError.h"

namespace suite::extension {

SqlStatement::SqlStatement(sqlite3* db, const char* sql) : m_db(db)
{
    const int code = sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr);
    if (code != SQLITE_OK)
        Fail(code);
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(m_statement);
}

void SqlStatement::Fail(int code) const
{
    throw FunctionError(sqlite3_errmsg(m_db), code & 0xFF);
}

void SqlStatement::BindText(int index, const std::string& text)
{
    const int code = sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (code != SQLITE_OK)
        Fail(code);
}

void SqlStatement::BindInteger(int index, std::int64_t value)
{
    const int code = sqlite3_bind_int64(m_statement, index, value);
    if (code != SQLITE_OK)
        Fail(code);
}

void SqlStatement::BindNull(int index)
{
    const int code = sqlite3_bind_null(m_statement, index);
    if (code != SQLITE_OK)
        Fail(code);
}

bool SqlStatement::Step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    Fail(code);
}

void SqlStatement::Reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

bool SqlStatement::ColumnIsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t SqlStatement::ColumnInteger(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string SqlStatement::ColumnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : std::string();
}

sqlite3_value* SqlStatement::ColumnValue(int column) const
{
    return sqlite3_column_value(m_statement, column);
}

} // namespace suite::extension
