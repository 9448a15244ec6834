/*
 * Runs the PostgreSQL driver against a live server, mostly through its connections and cursors and
 * in one reconnect test through TDatabase and TQuery as well. Each test gets 5,000 rows whose ids
 * are the multiples of ten from 10 to 50000, so there is room to insert between them and expected
 * counts follow by subtraction. The fixture's `database` is a second way to the same server: tests
 * use it to see what was really committed and to end the driver's sessions from outside. The
 * reconnect tests log in as the clerk, so that those sessions can be picked out by user and ended
 * while the others stay.
 */
#include "PgTestDatabase.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Driver.h"
#include "db/Session.h"
#include "db/Exceptions.h"
#include "db/drivers/postgres/PgDriver.h"
#include "db/PackedRow.h"

#include <QSysInfo>
#include <QDateTime>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace db;

namespace {

// A fresh database with a table of 5,000 numbered rows and a clerk role that
// logs in with its own password.
class PgDriverTest : public ::testing::Test {
protected:
    // A role belongs to the whole server and not to one database, so the clerk may already be
    // there from an earlier test. Hence the check before creating it, while the table and its
    // grant are made for each test. The quote is doubled only for SQL: the password itself is
    // S3cret's.
    void SetUp() override
    {
        database.Run(QStringLiteral(
            "CREATE TABLE items (id NUMERIC(10) PRIMARY KEY, name VARCHAR(40) NOT NULL, price NUMERIC(10,2), "
            "made TIMESTAMP(0), picture BYTEA);"
            "INSERT INTO items (id, name) SELECT i * 10, 'item ' || i FROM generate_series(1, 5000) i;"
            "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'clerk') THEN "
            "CREATE ROLE clerk LOGIN PASSWORD 'S3cret''s'; END IF; END $$;"
            "GRANT ALL ON items TO clerk;"));
    }

    // `extra` holds one parameter per line, added after the engine's own: "USER
    // NAME=CLERK\nPASSWORD=S3cret's" becomes two entries. An empty `extra` is left out because
    // splitting an empty string still gives one empty entry.
    QStringList Params(const QString& extra = QString()) const
    {
        QStringList params = database.EngineParams();
        if (!extra.isEmpty())
            params += extra.split(QLatin1Char('\n'));
        return params;
    }

    // Looks the driver up from the parameters rather than naming PgDriver, so each connection a
    // test opens this way also checks that its parameters lead to this driver. A refused login
    // leaves as an exception, which the tests catch with FailureOf.
    std::unique_ptr<IConnection> Connect(const QStringList& params)
    {
        std::shared_ptr<IDriver> driver = FindDriver(params);
        EXPECT_TRUE(driver);
        EXPECT_EQ(driver->Name(), QStringLiteral("POSTGRESQL"));
        return driver->Connect(params);
    }

    std::unique_ptr<IConnection> Connect() { return Connect(Params()); }

    // Reads `count` ids from the cursor.
    static QList<qint64> Read(ICursor& cursor, int count)
    {
        QList<qint64> ids;
        QVector<QVariant> row;
        // The size is tested before Next, so the row after the last one wanted is not taken from
        // the cursor and lost to the next Read. A count above what is left, such as 100000, reads
        // to the end.
        while (ids.size() < count && cursor.Next(row))
            ids.append(row.at(0).toLongLong());
        return ids;
    }

    // Hands the error back as a value, so that a test can check several things about it after the
    // work has ended. If nothing is thrown, the test is marked as failed but goes on with an empty
    // error; an exception of another type is not caught here.
    static EDatabaseError FailureOf(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const EDatabaseError& error) {
            return error;
        }
        ADD_FAILURE() << "no failure";
        return EDatabaseError(QString());
    }

    // Being a member of the fixture, it outlives the connections and cursors that a test body
    // holds as locals.
    PgTestDatabase database;
};

TEST_F(PgDriverTest, ServerNamesPickTheDriverAndMessagesNeverShowAPassword)
{
    using postgres::PgDriver;
    PgDriver driver;
    EXPECT_TRUE(driver.Accepts({QStringLiteral("SERVER NAME=postgresql://db.plant.local:5433/orvek")}));
    EXPECT_TRUE(driver.Accepts({QStringLiteral("SERVER NAME=host=/tmp dbname=orvek")}));
    // A plain path and an empty name must be refused, so that a database file is not taken for a
    // server.
    EXPECT_FALSE(driver.Accepts({QStringLiteral("SERVER NAME=/data/orvek.db")}));
    EXPECT_FALSE(driver.Accepts({QStringLiteral("SERVER NAME=")}));
    EXPECT_EQ(PgDriver::DisplayName(QStringLiteral("postgresql://u:pw@db/orvek")),
              QStringLiteral("postgresql://u@db/orvek"));
    // What the tools and the host take as --database.
    EXPECT_TRUE(IsServerConnectionText(QStringLiteral("postgresql://db/orvek")));
    EXPECT_TRUE(IsServerConnectionText(QStringLiteral("host=/tmp dbname=orvek")));
    EXPECT_FALSE(IsServerConnectionText(QStringLiteral("dados/orvek.db")));
    // An equals sign alone does not make a server text: here "host=1" is only a folder within a
    // path.
    EXPECT_FALSE(IsServerConnectionText(QStringLiteral("/data/host=1/orvek.db")));
    EXPECT_EQ(ServerNameFor(QStringLiteral("postgresql://db/orvek")), QStringLiteral("postgresql://db/orvek"));
    // A file name is made absolute, while the server text above comes back unchanged.
    EXPECT_TRUE(QFileInfo(ServerNameFor(QStringLiteral("orvek.db"))).isAbsolute());
    // The password is quoted and has a space in it, so the mask must cover the whole quoted value.
    // Stopping at the space would leave "b'" readable.
    EXPECT_EQ(PgDriver::DisplayName(QStringLiteral("host=db password='a b' dbname=x")),
              QStringLiteral("host=db password=*** dbname=x"));
}

TEST_F(PgDriverTest, UsersLogInAsTheirOwnRoleAndAWrongLoginIsRefused)
{
    // The administrator's connection text names its user; the values given
    // apart override it.
    auto clerk = Connect(Params(QStringLiteral("USER NAME=CLERK\nPASSWORD=S3cret's")));
    // The connection reports the name as it was given, in capitals, while the server knows the
    // role as "clerk", which the query below shows.
    EXPECT_EQ(clerk->UserName(), QStringLiteral("CLERK"));
    auto cursor = clerk->OpenCursor(QStringLiteral("SELECT current_user WHO FROM items WHERE id = 10"), {});
    QVector<QVariant> row;
    ASSERT_TRUE(cursor->Next(row));
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("clerk"));

    // A wrong password and an unknown user must look the same to the caller. This needs a server
    // that asks for passwords: one that trusts its local users would let the first login in.
    for (const QString& login : {QStringLiteral("USER NAME=CLERK\nPASSWORD=wrong"),
                                 QStringLiteral("USER NAME=NOBODY_HERE\nPASSWORD=S3cret's")}) {
        const EDatabaseError error = FailureOf([&] { Connect(Params(login)); });
        EXPECT_TRUE(error.Message().contains(QStringLiteral("password authentication failed"))) << error.what();
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("ORA-01017"))) << error.what();
        // 28P01 is PostgreSQL's state for an invalid password. The message carries Oracle's
        // ORA-01017 in front of the server's own words, and neither password tried may appear in
        // it.
        EXPECT_EQ(error.SqlState(), QStringLiteral("28P01"));
        EXPECT_FALSE(error.Message().contains(QStringLiteral("S3cret"))) << error.what();
        EXPECT_FALSE(error.Message().contains(QStringLiteral("wrong"))) << error.what();
    }
}

TEST_F(PgDriverTest, TheFirstRowsOfAMillionComeWithoutReadingTheRest)
{
    // The sequence counts the rows the server has produced; its value is
    // seen at once from another connection.
    database.Run(QStringLiteral("CREATE SEQUENCE produced"));
    auto connection = Connect();
    auto cursor = connection->OpenCursor(
        QStringLiteral("SELECT I, nextval('produced') N FROM generate_series(1, 1000000) I ORDER BY I"), {});
    EXPECT_EQ(Read(*cursor, 50), (QList<qint64>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                                                35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}));
    // The limit is well above the 50 rows read, since the driver may fetch rows in batches, yet
    // far below the million that a full read would produce.
    EXPECT_LE(database.Scalar(QStringLiteral("SELECT last_value FROM produced")).toLongLong(), 1000);
}

TEST_F(PgDriverTest, AListGoesOnAfterASaveWithNoRowLostOrRepeated)
{
    auto connection = Connect();
    auto cursor = connection->OpenCursor(QStringLiteral("SELECT ID FROM ITEMS ORDER BY ID"), {});
    // Reads ids 10 to 1500, so the ids 2005, 3000 and 4000 touched below all lie in the part not
    // yet read.
    QList<qint64> ids = Read(*cursor, 150);

    // A save in a transaction: rows added between those not yet read, one
    // not yet read taken away.
    connection->StartTransaction();
    // The value is given under "id" while the statement says :ID, so parameter names must match
    // whatever their case.
    connection->Execute(QStringLiteral("INSERT INTO ITEMS (ID, NAME) VALUES (:ID, 'new')"),
                        {{QStringLiteral("id"), 2005}});
    // DELETE without FROM is Oracle's form, which PostgreSQL does not take as it stands, so the
    // driver has to translate it.
    connection->Execute(QStringLiteral("DELETE ITEMS WHERE ID = 3000"), {});
    connection->Commit();
    // Asked over the other connection, which sees the new row only once it is committed.
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT count(*) FROM items WHERE id = 2005")), QStringLiteral("1"));
    // A statement outside any transaction is committed at once, too.
    EXPECT_EQ(connection->Execute(QStringLiteral("UPDATE ITEMS SET NAME = 'renamed' WHERE ID = 4000"), {}), 1);
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT name FROM items WHERE id = 4000")), QStringLiteral("renamed"));
    // A rolled-back save leaves the list where it was as well.
    connection->StartTransaction();
    connection->Execute(QStringLiteral("DELETE ITEMS"), {});
    connection->Rollback();

    // The list must go on as it stood when it was opened: 2005 does not appear, 3000 still does,
    // and the deletion that was rolled back leaves no gap. That gives 5000 ids, the one at index i
    // being (i + 1) * 10.
    ids += Read(*cursor, 100000);
    ASSERT_EQ(ids.size(), 5000);
    for (int i = 0; i < ids.size(); ++i)
        ASSERT_EQ(ids.at(i), (i + 1) * 10) << i;
    // One row was added and one deleted, so the table holds 5000 again, though not the same ones
    // as the list.
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT count(*) FROM items")), QStringLiteral("5000"));
}

TEST_F(PgDriverTest, AFailedStatementUndoesOnlyItselfAndKeepsItsSqlState)
{
    auto connection = Connect();
    auto cursor = connection->OpenCursor(QStringLiteral("SELECT ID FROM ITEMS ORDER BY ID"), {});
    Read(*cursor, 10);
    connection->StartTransaction();
    // Id 1 is free, as the numbered rows start at 10. The next insert takes id 10 and breaks the
    // primary key (23505), and the one after it leaves out the NOT NULL name (23502).
    connection->Execute(QStringLiteral("INSERT INTO ITEMS (ID, NAME) VALUES (1, 'kept')"), {});
    const EDatabaseError duplicate =
        FailureOf([&] { connection->Execute(QStringLiteral("INSERT INTO ITEMS (ID, NAME) VALUES (10, 'dup')"), {}); });
    EXPECT_EQ(duplicate.SqlState(), QStringLiteral("23505"));
    EXPECT_FALSE(duplicate.IsLockConflict());
    const EDatabaseError missing =
        FailureOf([&] { connection->Execute(QStringLiteral("INSERT INTO ITEMS (ID) VALUES (2)"), {}); });
    EXPECT_EQ(missing.SqlState(), QStringLiteral("23502"));
    // PostgreSQL by itself refuses further statements in a transaction once one has failed. This
    // insert can only work if the driver confines each failure to its own statement.
    connection->Execute(QStringLiteral("INSERT INTO ITEMS (ID, NAME) VALUES (3, 'kept too')"), {});
    connection->Commit();
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT string_agg(name, ',' ORDER BY id) FROM items WHERE id < 10")),
              QStringLiteral("kept,kept too"));
    // The cursor was opened before the transaction and must survive both failures: 5000 rows less
    // the 10 already read.
    EXPECT_EQ(Read(*cursor, 100000).size(), 4990);
}

TEST_F(PgDriverTest, ALockHeldElsewhereIsALockConflictAfterTheBusyTimeout)
{
    auto holder = Connect();
    holder->StartTransaction();
    // The update stays uncommitted, so the holder keeps the lock on row 10 until its rollback
    // below.
    holder->Execute(QStringLiteral("UPDATE ITEMS SET NAME = 'mine' WHERE ID = 10"), {});
    auto waiter = Connect(Params(QStringLiteral("BUSY TIMEOUT=200")));
    const EDatabaseError error =
        FailureOf([&] { waiter->Execute(QStringLiteral("UPDATE ITEMS SET NAME = 'yours' WHERE ID = 10"), {}); });
    // 55P03 is PostgreSQL's state for a lock that was not available, and it is what IsLockConflict
    // has to recognise.
    EXPECT_EQ(error.SqlState(), QStringLiteral("55P03"));
    EXPECT_TRUE(error.IsLockConflict());
    holder->Rollback();
    // Once the lock is free the same connection carries out the same statement, so the conflict
    // did not spoil it.
    EXPECT_EQ(waiter->Execute(QStringLiteral("UPDATE ITEMS SET NAME = 'yours' WHERE ID = 10"), {}), 1);

    auto slow = Connect(Params(QStringLiteral("STATEMENT TIMEOUT=100")));
    const EDatabaseError timeout =
        FailureOf([&] { slow->Execute(QStringLiteral("SELECT pg_sleep(5) FROM ITEMS WHERE ID = 10"), {}); });
    // 57014 is the state for a cancelled query. Only the statement ended and not the session, so
    // it must not count as a lost connection.
    EXPECT_EQ(timeout.SqlState(), QStringLiteral("57014"));
    EXPECT_FALSE(timeout.IsConnectionLost());
}

TEST_F(PgDriverTest, AConnectionEndedByTheServerDuringAReadIsClearlySaid)
{
    auto connection = Connect();
    auto cursor = connection->OpenCursor(QStringLiteral("SELECT ID FROM ITEMS ORDER BY ID"), {});
    Read(*cursor, 150);
    // Picks the sessions by the "orvek@" name that the driver gives them. The session running this
    // statement must not match, or it would end itself.
    database.Run(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                "WHERE datname = current_database() AND application_name LIKE 'orvek@%'"));
    // Some rows may already have been fetched, so the read asks for far more than that; it then
    // has to go back to the server, where the loss shows.
    const EDatabaseError error = FailureOf([&] { Read(*cursor, 100000); });
    EXPECT_TRUE(error.IsConnectionLost());
    EXPECT_TRUE(error.Message().contains(QStringLiteral("connection to the database server was lost"))) << error.what();
    cursor.reset(); // closing a list on a lost connection does not fail
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT count(*) FROM items")), QStringLiteral("5000"));
}

TEST_F(PgDriverTest, ValuesKeepTheirKindsBothWays)
{
    auto connection = Connect();
    const QDateTime made(QDate(2026, 12, 15), QTime(8, 30, 5));
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end. The quote and the backslash are there as characters that would need escaping in SQL
    // text.
    const QByteArray picture("\x00\x01\xff'\\", 5);
    // The name holds a quote and a whole SQL statement; it must be stored as plain text and read
    // back unchanged below.
    connection->Execute(QStringLiteral("UPDATE ITEMS SET PRICE = :P, MADE = :M, PICTURE = :B, NAME = :N WHERE ID = 10"),
                        {{QStringLiteral("P"), 12.34},
                         {QStringLiteral("M"), made},
                         {QStringLiteral("B"), picture},
                         {QStringLiteral("N"), QStringLiteral("it's; DROP TABLE items; --")}});
    auto cursor = connection->OpenCursor(
        QStringLiteral("SELECT ID, NAME, PRICE, MADE, PICTURE, PRICE * 2 DOUBLED, 7 SEVEN, \"Mixed\" FROM "
                       "(SELECT ITEMS.*, 1 \"Mixed\" FROM ITEMS) X WHERE ID = :ID"),
        {{QStringLiteral("ID"), 10}});
    QStringList names;
    for (int i = 0; i < cursor->ColumnCount(); ++i)
        names << cursor->Column(i).Name;
    // Unquoted names come back in capitals, as in Oracle, although PostgreSQL folds them to small
    // letters. The quoted "Mixed" keeps its own spelling.
    EXPECT_EQ(names, QStringList({"ID", "NAME", "PRICE", "MADE", "PICTURE", "DOUBLED", "SEVEN", "Mixed"}));
    // Column types are reported in Oracle's terms: NUMERIC becomes NUMBER, VARCHAR becomes
    // VARCHAR2, TIMESTAMP(0) becomes DATE and BYTEA becomes BLOB.
    EXPECT_EQ(cursor->Column(0).DeclaredType, QStringLiteral("NUMBER(10)"));
    EXPECT_EQ(cursor->Column(1).DeclaredType, QStringLiteral("VARCHAR2(40)"));
    EXPECT_EQ(cursor->Column(2).DeclaredType, QStringLiteral("NUMBER(10,2)"));
    EXPECT_EQ(cursor->Column(3).DeclaredType, QStringLiteral("DATE"));
    EXPECT_EQ(cursor->Column(4).DeclaredType, QStringLiteral("BLOB"));
    QVector<QVariant> row;
    ASSERT_TRUE(cursor->Next(row));
    // Id and price are both NUMERIC on the server; the one without decimals is read as a 64-bit
    // integer and the one with two decimals as a double.
    EXPECT_EQ(row.at(0).typeId(), QMetaType::LongLong);
    EXPECT_EQ(row.at(1).toString(), QStringLiteral("it's; DROP TABLE items; --"));
    EXPECT_EQ(row.at(2).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(row.at(2).toDouble(), 12.34);
    EXPECT_EQ(row.at(3).toDateTime(), made);
    // Checked apart from the value, since two QDateTime values are equal when they mean the same
    // instant, even if one is in UTC.
    EXPECT_EQ(row.at(3).toDateTime().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(row.at(4).toByteArray(), picture);
    EXPECT_DOUBLE_EQ(row.at(5).toDouble(), 24.68);
    EXPECT_EQ(row.at(6), QVariant(qint64(7)));
    EXPECT_FALSE(cursor->Next(row));

    // An empty text is NULL, as in Oracle.
    connection->Execute(QStringLiteral("UPDATE ITEMS SET PICTURE = NULL, PRICE = :P WHERE ID = 10"),
                        {{QStringLiteral("P"), QString()}});
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT count(*) FROM items WHERE id = 10 AND price IS NULL")),
              QStringLiteral("1"));
}

// The clerk's sessions as the server ends them, and how the next statement
// finds the server again.
class PgReconnectTest : public PgDriverTest {
protected:
    // The tests of this class work as the clerk, so that EndClerkSessions can find their sessions
    // by user name without touching those of `database`.
    std::unique_ptr<IConnection> Clerk()
    {
        return Connect(Params(QStringLiteral("USER NAME=CLERK\nPASSWORD=S3cret's")));
    }

    // Ends them and waits until they are gone, as a server restarted while
    // the user was away.
    void EndClerkSessions()
    {
        // Limited to the current database, because the role is shared by the whole server and may
        // have sessions in other databases.
        database.Run(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                    "WHERE datname = current_database() AND usename = 'clerk'"));
        // pg_terminate_backend only sends a signal and returns before the session has gone, so the
        // list of sessions is asked again every 10 ms, up to 500 times, which is about five
        // seconds.
        for (int wait = 0; wait < 500; ++wait) {
            if (database.Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = 'clerk' "
                                               "AND datname = current_database()")) == QLatin1String("0"))
                return;
            QThread::msleep(10);
        }
        ADD_FAILURE() << "the clerk's sessions did not end";
    }

    // Whether new sessions may open on the test database; its own
    // connections stay.
    void AllowConnections(bool allow)
    {
        // Opens a connection of its own each time, as the database has to be opened up again while
        // it takes no new sessions.
        PGconn* server = PQconnectdb(PgTestDatabase::ServerAdminConnectionString().toUtf8().constData());
        const QString sql = QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                .arg(database.Name(), allow ? QStringLiteral("true") : QStringLiteral("false"));
        PGresult* result = PQexec(server, sql.toUtf8().constData());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(server);
        // The caller owns libpq's results and connections. The error text above is read first,
        // because it belongs to the connection that PQfinish frees.
        PQclear(result);
        PQfinish(server);
    }

    // Gives the first column of the first row as text, or an empty string if there is no row. The
    // cursor is closed on return, so none is left open on the session.
    static QString One(IConnection& connection, const QString& sql)
    {
        auto cursor = connection.OpenCursor(sql, {});
        QVector<QVariant> row;
        return cursor->Next(row) ? row.at(0).toString() : QString();
    }
};

TEST_F(PgReconnectTest, TheNextStatementOpensALostSessionAgainAsTheSameUserAndPreparesIt)
{
    auto clerk = Clerk();
    int prepared = 0;
    // The callback runs a statement on the very connection being reopened, so the new session must
    // already be usable by then and that statement must not start another reconnect.
    clerk->SetAfterReconnect([&] {
        ++prepared;
        // The set-up runs on the new session before the statement that
        // found the old one gone.
        clerk->Execute(QStringLiteral("SELECT set_config('application_name', 'orvek prepared', false) FROM DUAL"), {});
    });
    auto cursor = clerk->OpenCursor(QStringLiteral("SELECT ID FROM ITEMS ORDER BY ID"), {});
    Read(*cursor, 150);
    EndClerkSessions();
    // Reading on in an open list reports the loss and does not reconnect, so the callback has not
    // run yet.
    EXPECT_TRUE(FailureOf([&] { Read(*cursor, 100000); }).IsConnectionLost());
    EXPECT_EQ(prepared, 0);

    // The first new statement opens the session again. Its one answer shows both that the login is
    // still the clerk and that the callback ran before it.
    EXPECT_EQ(One(*clerk, QStringLiteral("SELECT current_user || ' ' || current_setting('application_name') "
                                         "FROM DUAL")),
              QStringLiteral("clerk orvek prepared"));
    EXPECT_EQ(prepared, 1);
    // The list of the lost session cannot go on and says so, rather than
    // ending as if it had no more rows.
    const EDatabaseError rest = FailureOf([&] { Read(*cursor, 100000); });
    EXPECT_TRUE(rest.IsConnectionLost());
    EXPECT_TRUE(rest.Message().contains(QStringLiteral("no connection to the server"))) << rest.what();
    cursor.reset();
    // A list opened anew starts from the first row, so it gives all 5000 and not just the 4850 the
    // lost one still had to read.
    auto again = clerk->OpenCursor(QStringLiteral("SELECT ID FROM ITEMS ORDER BY ID"), {});
    EXPECT_EQ(Read(*again, 100000).size(), 5000);
}

TEST_F(PgReconnectTest, AListAskedForAsTheSessionEndsOpensOnANewOne)
{
    auto clerk = Clerk();
    // Does not wait for the session to end, unlike EndClerkSessions. The statement below may find
    // the session already gone or lose it while running, and must give its answer either way.
    database.Run(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                "WHERE datname = current_database() AND usename = 'clerk'"));
    EXPECT_EQ(One(*clerk, QStringLiteral("SELECT count(*) FROM ITEMS")), QStringLiteral("5000"));
}

TEST_F(PgReconnectTest, ADatabasePreparesTheNewSessionAsItsLogin)
{
    TDatabase own;
    own.SetDatabaseName(QStringLiteral("PgReconnectOwn"));
    own.SetParams(Params(QStringLiteral("USER NAME=CLERK\nPASSWORD=S3cret's")));
    int logins = 0;
    // Counts the sessions prepared. The query goes by the sender's name, so the same handler also
    // works for the second TDatabase, which gets a copy that adds to the same counter.
    own.AfterConnect = [&](TDatabase* sender) {
        ++logins;
        TQuery q;
        q.SetDatabaseName(sender->DatabaseName());
        q.SetSQL(QStringLiteral("SELECT set_config('application_name', 'orvek prepared', false) FROM DUAL"));
        q.Open();
    };
    auto read = [&] {
        TQuery q;
        q.SetDatabaseName(own.DatabaseName());
        q.SetSQL(QStringLiteral("SELECT current_setting('application_name') || ' ' || count(*) FROM ITEMS"));
        q.Open();
        return q.Fields(0)->AsString();
    };
    EXPECT_EQ(read(), QStringLiteral("orvek prepared 5000"));
    EndClerkSessions();
    EXPECT_EQ(read(), QStringLiteral("orvek prepared 5000"));
    // One login for the first read and one for the read after the sessions were ended.
    EXPECT_EQ(logins, 2);

    // Bound to a connection it did not open, it prepares that one's new
    // sessions; unbound, no longer.
    auto handle = Session().OpenConnection(Params(QStringLiteral("USER NAME=CLERK\nPASSWORD=S3cret's")));
    TDatabase bound;
    bound.SetDatabaseName(QStringLiteral("PgReconnectBound"));
    bound.AfterConnect = own.AfterConnect;
    bound.SetHandle(handle);
    EndClerkSessions();
    // The statement goes straight to the session's connection and not through `bound`, yet the new
    // session is prepared by the handler of `bound`. Its one call takes the count from 2 to 3, so
    // SetHandle itself did not run it.
    EXPECT_EQ(One(Session().Connection(handle), QStringLiteral("SELECT current_setting('application_name') FROM DUAL")),
              QStringLiteral("orvek prepared"));
    EXPECT_EQ(logins, 3);
    bound.SetHandle(nullptr);
    EndClerkSessions();
    // A fresh session names the program and its workstation.
    EXPECT_EQ(One(Session().Connection(handle), QStringLiteral("SELECT current_setting('application_name') FROM DUAL")),
              QStringLiteral("orvek@") + QSysInfo::machineHostName());
    EXPECT_EQ(logins, 3);
    // The test opened this connection itself and `bound` has let go of it, so the test closes it.
    Session().CloseConnection(handle);
}

TEST_F(PgReconnectTest, ASaveInFlightWhenTheSessionGoesIsUndoneAndTheTransactionIsNeverContinued)
{
    auto clerk = Clerk();
    auto cursor = clerk->OpenCursor(QStringLiteral("SELECT ID FROM ITEMS ORDER BY ID"), {});
    Read(*cursor, 150);
    clerk->StartTransaction();
    clerk->Execute(QStringLiteral("INSERT INTO ITEMS (ID, NAME) VALUES (1, 'first half')"), {});
    EndClerkSessions();
    // The second half of the save would otherwise commit alone in a new
    // session.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Tried twice: the first attempt finds the session gone, and the second must fail as well
        // rather than open a new session while the transaction has not been rolled back.
        const EDatabaseError lost = FailureOf(
            [&] { clerk->Execute(QStringLiteral("INSERT INTO ITEMS (ID, NAME) VALUES (2, 'second half')"), {}); });
        EXPECT_TRUE(lost.IsConnectionLost()) << lost.what();
    }
    // With the session gone there is nothing left to undo on the server, but the rollback must
    // still end the transaction here, so that statements can run again.
    EXPECT_NO_THROW(clerk->Rollback());
    // The server undid the first half when the session ended, and neither attempt at the second
    // half reached the table.
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT count(*) FROM items WHERE id < 10")), QStringLiteral("0"));

    // Saved again once rolled back, in a session of its own.
    clerk->StartTransaction();
    clerk->Execute(QStringLiteral("INSERT INTO ITEMS (ID, NAME) VALUES (1, 'first half')"), {});
    clerk->Execute(QStringLiteral("INSERT INTO ITEMS (ID, NAME) VALUES (2, 'second half')"), {});
    clerk->Commit();
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT count(*) FROM items WHERE id < 10")), QStringLiteral("2"));
}

TEST_F(PgReconnectTest, AServerThatIsStillAwayIsSaidAndTriedAgainByTheNextStatement)
{
    auto clerk = Clerk();
    int prepared = 0;
    clerk->SetAfterReconnect([&] { ++prepared; });
    EndClerkSessions();
    AllowConnections(false);
    const EDatabaseError away = FailureOf([&] { One(*clerk, QStringLiteral("SELECT count(*) FROM ITEMS")); });
    // Connections are allowed again before anything is checked, so the reconnect further down
    // finds the database open.
    AllowConnections(true);
    EXPECT_TRUE(away.Message().contains(QStringLiteral("Cannot connect to the database server"))) << away.what();
    EXPECT_FALSE(away.Message().contains(QStringLiteral("S3cret"))) << away.what();
    // No session was opened, so there was nothing to prepare. The callback runs only with the
    // statement below, which does get through.
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(One(*clerk, QStringLiteral("SELECT count(*) FROM ITEMS")), QStringLiteral("5000"));
    EXPECT_EQ(prepared, 1);
}

TEST_F(PgReconnectTest, AFailedSetUpLeavesNoHalfPreparedSession)
{
    auto clerk = Clerk();
    bool refuse = true;
    clerk->SetAfterReconnect([&] {
        if (refuse)
            throw EDatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role"));
    });
    EndClerkSessions();
    // The callback's own error comes out of the statement that caused the reconnect. A session
    // kept after that would serve the next statement without its set-up.
    const EDatabaseError refused = FailureOf([&] { One(*clerk, QStringLiteral("SELECT count(*) FROM ITEMS")); });
    EXPECT_TRUE(refused.Message().contains(QStringLiteral("ORA-01979"))) << refused.what();
    // Nothing ran in the session the set-up failed on; the next statement
    // starts over.
    refuse = false;
    EXPECT_EQ(One(*clerk, QStringLiteral("SELECT count(*) FROM ITEMS")), QStringLiteral("5000"));
}

TEST_F(PgReconnectTest, AStatementTimeOutKeepsTheSessionAndTheServersWords)
{
    auto slow = Connect(Params(QStringLiteral("STATEMENT TIMEOUT=100")));
    auto cursor = slow->OpenCursor(QStringLiteral("SELECT ID FROM ITEMS ORDER BY ID"), {});
    Read(*cursor, 150);
    const EDatabaseError timeout =
        FailureOf([&] { slow->Execute(QStringLiteral("SELECT pg_sleep(5) FROM ITEMS WHERE ID = 10"), {}); });
    // The suite's wording finds these words.
    EXPECT_TRUE(timeout.Message().contains(QStringLiteral("canceling statement due to statement timeout")))
        << timeout.what();
    EXPECT_FALSE(timeout.IsConnectionLost());
    // The 150 rows read before the time-out and the 4850 after it make up the 5000, so the cursor
    // outlived the cancelled statement.
    EXPECT_EQ(Read(*cursor, 100000).size(), 4850);
}

// Saves run the same statement again and again, kept prepared on the
// server: other kinds of values, a table changed meanwhile and a failing
// first statement of a transaction give the answers of a first run.
TEST_F(PgDriverTest, ARepeatedSaveAnswersAsItsFirstRun)
{
    auto connection = Connect();
    const QString insert = QStringLiteral("INSERT INTO ITEMS (ID, NAME, PRICE) VALUES (:ID, :NAME, :PRICE)");
    connection->Execute(
        insert,
        {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("a")}, {QStringLiteral("PRICE"), 1.5}});
    // The same statement text with other kinds of values: the id is now a double and the price an
    // empty text, which is stored as NULL.
    connection->Execute(insert, {{QStringLiteral("ID"), 2.0},
                                 {QStringLiteral("NAME"), QStringLiteral("b")},
                                 {QStringLiteral("PRICE"), QString()}});
    // Changes the table between two runs of the statement, over another connection, so the
    // driver's own connection is not told of it.
    database.Run(QStringLiteral("ALTER TABLE items ADD COLUMN note varchar(10) DEFAULT 'new'"));
    connection->Execute(
        insert,
        {{QStringLiteral("ID"), 3}, {QStringLiteral("NAME"), QStringLiteral("c")}, {QStringLiteral("PRICE"), 2}});

    // The failing first statement of a transaction undoes only itself.
    connection->StartTransaction();
    const EDatabaseError duplicate = FailureOf([&] {
        connection->Execute(
            insert,
            {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("dup")}, {QStringLiteral("PRICE"), 1}});
    });
    EXPECT_EQ(duplicate.SqlState(), QStringLiteral("23505"));
    // The duplicate must not end the transaction, or the next insert would be committed on its
    // own.
    EXPECT_TRUE(connection->InTransaction());
    connection->Execute(
        insert,
        {{QStringLiteral("ID"), 4}, {QStringLiteral("NAME"), QStringLiteral("d")}, {QStringLiteral("PRICE"), 3}});
    connection->Commit();
    // Each entry is id, name, price and note run together, with "-" for NULL. The price has two
    // decimals, so 1.5 reads 1.50, and row 2 without a price gives "2b-new". Rows 1 and 2 are
    // older than the note column but got its default when it was added.
    EXPECT_EQ(database.Scalar(QStringLiteral("SELECT string_agg(id || name || coalesce(price::text, '-') || "
                                             "coalesce(note, '-'), ',' ORDER BY id) FROM items WHERE id < 10")),
              QStringLiteral("1a1.50new,2b-new,3c2.00new,4d3.00new"));
}

// What datasets read (packed rows) is what the plain reading gives, kind by
// kind, including the values the packed form cannot keep as text.
TEST_F(PgDriverTest, PackedRowsHoldTheSameValuesAsPlainRows)
{
    auto connection = Connect();
    // 02:30 on 29 March 2026 falls in the hour that much of Europe skips when its clocks go
    // forward, so on a machine set to such a zone that local time does not exist. Both ways of
    // reading must still agree on it.
    const QString select = QStringLiteral(
        "SELECT 12 V_WHOLE, 12.5 V_HALF, 'texto ç' V_WORDS, NULL V_NULL, TIMESTAMP '2026-03-29 02:30:00' V_SECONDS, "
        "TIMESTAMP '2026-03-29 02:30:00.25' V_FRACTION, TIMESTAMP '0999-01-01 00:00:00' V_OLD, DATE '2026-12-15' V_DAY, "
        "TIMESTAMPTZ '2026-12-15 08:00:00+03' V_ZONED, CAST('\\x00ff' AS BYTEA) V_BYTES, CAST(3 AS INTEGER) V_INT, true V_FLAG FROM DUAL");
    auto plain = connection->OpenCursor(select, {});
    QVector<QVariant> row;
    ASSERT_TRUE(plain->Next(row));
    // A second cursor on the same query, since each cursor hands out its single row once.
    auto packedCursor = connection->OpenCursor(select, {});
    PackedRowWriter packed;
    ASSERT_TRUE(packedCursor->NextPacked(packed));
    const QVector<QVariant> values = PackedRow::Values(packed.Data(), packedCursor->ColumnCount());
    ASSERT_EQ(values.size(), row.size());
    for (int i = 0; i < row.size(); ++i) {
        EXPECT_EQ(values.at(i), row.at(i)) << plain->Column(i).Name.toStdString();
        // The type is compared too, because QVariant can treat numbers of different types as
        // equal, such as an int 3 and a 64-bit 3.
        EXPECT_EQ(values.at(i).typeId(), row.at(i).typeId()) << plain->Column(i).Name.toStdString();
    }
    EXPECT_FALSE(packedCursor->NextPacked(packed));
}

} // namespace
