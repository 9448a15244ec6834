#include "SqliteStatement.h"

#include "SqliteDatabase.h"

#include <QByteArray>
#include <QString>

namespace suite {

SqliteStatement::SqliteStatement(SqliteDatabase& database, const char* sql) : m_database(database)
{
    if (sqlite3_prepare_v2(database.Handle(), sql, -1, &m_statement, nullptr) != SQLITE_OK)
        database.Fail(QStringLiteral("preparing \"%1\"").arg(QString::fromUtf8(sql)));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, const QVariant& value)
{
    int code = SQLITE_OK;
    if (value.isNull()) {
        code = sqlite3_bind_null(m_statement, index);
    } else if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        code = sqlite3_bind_blob64(m_statement, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::Double) {
        code = sqlite3_bind_double(m_statement, index, value.toDouble());
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Bool) {
        code = sqlite3_bind_int64(m_statement, index, value.toLongLong());
    } else {
        const QByteArray text = value.toString().toUtf8();
        code = sqlite3_bind_text64(m_statement, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (code != SQLITE_OK)
        m_database.Fail(QStringLiteral("binding a value"));
    return *this;
}

bool SqliteStatement::Step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        m_database.Fail(QStringLiteral("running \"%1\"").arg(QString::fromUtf8(sqlite3_sql(m_statement))));
    return false;
}

void SqliteStatement::Run()
{
    while (Step()) {
    }
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

} // namespace suite
