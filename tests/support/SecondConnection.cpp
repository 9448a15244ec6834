/*
 * Runs a select over a database connection made for that one call and returns its rows as text.
 * Both public functions build a temporary Reader, which opens the connection, binds a named
 * database to it, runs the query and closes the connection again. They differ only in the row
 * limit they pass.
 */
#include "SecondConnection.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Session.h"

#include <climits>

namespace second_connection {

namespace {

// A connection of the Default session with a database bound to it; both go
// when the read is over, whether or not it succeeded.
class Reader {
public:
    explicit Reader(const QStringList& params) : handle_(db::Session().OpenConnection(params))
    {
        // The counter gives each Reader its own database name (second_connection_1, then
        // second_connection_2), and the query in Rows picks its connection by that name.
        static int n = 0;
        database_.SetDatabaseName(QStringLiteral("second_connection_%1").arg(++n));
        database_.SetHandle(handle_);
    }
    ~Reader()
    {
        // Detached before the close, because database_ outlives this body and would otherwise
        // still hold a closed handle.
        database_.SetHandle(nullptr);
        db::Session().CloseConnection(handle_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    QStringList Rows(const QString& sql, int most)
    {
        db::TQuery q;
        q.SetDatabaseName(database_.DatabaseName());
        q.SetSQL(sql);
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof() && rows.size() < most; q.Next()) {
            QStringList values;
            for (int i = 0; i < q.FieldCount(); ++i)
                values << q.Fields(i)->AsString();
            rows << values.join(QLatin1Char('|'));
        }
        q.Close();
        return rows;
    }

private:
    db::HDBIDB handle_;
    db::TDatabase database_;
};

} // namespace

QStringList Rows(const QStringList& params, const QString& sql) { return Reader(params).Rows(sql, INT_MAX); }

QString FirstRow(const QStringList& params, const QString& sql)
{
    const QStringList rows = Reader(params).Rows(sql, 1);
    return rows.isEmpty() ? QString() : rows.first();
}

} // namespace second_connection
