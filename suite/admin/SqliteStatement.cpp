/*
 * Prepares, binds and steps one SQLite statement, reporting errors through the SqliteDatabase it
 * refers to, which must outlive it. Bind returns the statement itself, so calls chain up to Run.
 * Callers that read rows use Step and IntegerColumn instead.
 */
#include "SqliteStatement.h"

#include "SqliteDatabase.h"

#include <QByteArray>
#include <QString>

namespace suite {

SqliteStatement::SqliteStatement(SqliteDatabase& database, const char* sql) : database_(database)
{
    // The -1 reads the text up to its terminating zero; only its first statement is compiled.
    if (sqlite3_prepare_v2(database.Handle(), sql, -1, &statement_, nullptr) != SQLITE_OK)
        database.Fail(QStringLiteral("preparing \"%1\"").arg(QString::fromUtf8(sql)));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// Parameters count from 1, and an index the statement lacks raises an error.
SqliteStatement& SqliteStatement::Bind(int index, const QVariant& value)
{
    int code = SQLITE_OK;
    if (value.isNull()) {
        code = sqlite3_bind_null(statement_, index);
    } else if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone when this branch ends.
        code = sqlite3_bind_blob64(statement_, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::Double) {
        code = sqlite3_bind_double(statement_, index, value.toDouble());
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
               value.typeId() == QMetaType::Bool) {
        code = sqlite3_bind_int64(statement_, index, value.toLongLong());
    } else {
        const QByteArray text = value.toString().toUtf8();
        code = sqlite3_bind_text64(statement_, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (code != SQLITE_OK)
        database_.Fail(QStringLiteral("binding a value"));
    return *this;
}

bool SqliteStatement::Step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        database_.Fail(QStringLiteral("running \"%1\"").arg(QString::fromUtf8(sqlite3_sql(statement_))));
    return false;
}

void SqliteStatement::Run()
{
    while (Step()) {
    }
    // SQLite refuses new bindings on a statement that is still stepping, hence the reset. Clearing
    // turns old values into NULL, so none carries over into the next run.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

qint64 SqliteStatement::IntegerColumn(int column) const { return sqlite3_column_int64(statement_, column); }

} // namespace suite
