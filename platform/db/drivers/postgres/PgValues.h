#pragma once

#include "db/Driver.h"

#include <QVariant>
#include <libpq-fe.h>

namespace db::postgres {

// Reads a result as the dataset layer expects it: values in the forms ICursor
// documents (numbers as qint64 or double, dates as local QDateTime, bytes as
// QByteArray), column names in upper case as Oracle gives them, and each
// table column's type in Oracle's terms ("NUMBER(10,2)", "VARCHAR2(60)",
// "DATE") so that fields take the same classes as on the embedded engine.
class PgValues {
public:
    static ColumnInfo Column(const PGresult* result, int column);
    static QVariant Value(const PGresult* result, int row, int column);
    // The same value appended to a packed row; texts, numbers and whole-second
    // timestamps go in as the server wrote them, without a QVariant between.
    static void Pack(const PGresult* result, int row, int column, PackedRowWriter& packed);
};

} // namespace db::postgres
