#include "EngineFixture.h"

#include "db/Exceptions.h"
#include "db/Transaction.h"

#include <stdexcept>

using namespace db;

TEST_P(EachEngineTest, DatabaseNamesIgnoreCaseAndMustBeUnique)
{
    auto q = Query(QStringLiteral("SELECT ID FROM T"));
    q->SetDatabaseName(QStringLiteral("data_BASE"));
    q->Open();
    EXPECT_TRUE(database->Connected());
    TDatabase twin;
    EXPECT_THROW(twin.SetDatabaseName(QStringLiteral("DATA_BASE")), EDatabaseError);
    auto lost = Query(QStringLiteral("SELECT ID FROM T"));
    lost->SetDatabaseName(QStringLiteral("Nowhere"));
    EXPECT_THROW(lost->Open(), EDatabaseError);
}

TEST_P(EachEngineTest, AfterConnectRunsOnItsOwnLoginAndAFailureFailsTheQuery)
{
    QStringList steps;
    database->AfterConnect = [&](TDatabase* db) {
        steps << QStringLiteral("first");
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(db->DatabaseName());
        q->SetSQL(QStringLiteral("SELECT * FROM NOT_THERE"));
        q->Open();
        steps << QStringLiteral("never");
    };
    auto q = Query(QStringLiteral("SELECT ID FROM T"));
    EXPECT_THROW(q->Open(), EDatabaseError);
    EXPECT_EQ(steps, QStringList{QStringLiteral("first")});
    EXPECT_FALSE(database->Connected());

    database->AfterConnect = [&](TDatabase*) { steps << QStringLiteral("ok"); };
    q->Open();
    EXPECT_EQ(steps.last(), QStringLiteral("ok"));
}

TEST_P(EachEngineTest, BindingToAHandleNeverClosesIt)
{
    HDBIDB host = Session().OpenConnection(Params());
    database->SetHandle(host);
    auto q = Query(QStringLiteral("SELECT ID FROM T"));
    q->Open();
    database->CloseDataSets();
    EXPECT_FALSE(q->Active());
    database->SetHandle(nullptr); // detach
    database->Close();
    EXPECT_TRUE(Session().Issued(host));
    database->SetHandle(host);
    q->Open();
    EXPECT_TRUE(q->Active());
    database.reset(); // destroying the database leaves the host's handle open
    EXPECT_TRUE(Session().Issued(host));
    Session().CloseConnection(host);
    EXPECT_FALSE(Session().Issued(host));
}

TEST_P(EachEngineTest, AForeignHandleIsRefused)
{
    int notAHandle = 0;
    try {
        database->SetHandle(reinterpret_cast<HDBIDB>(&notAHandle));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Default session"))) << e.what();
    }
    EXPECT_EQ(database->Handle(), nullptr);
}

TEST_P(EachEngineTest, TransactionsBelongToTheConnection)
{
    HDBIDB host = Session().OpenConnection(Params());
    database->SetHandle(host);
    EXPECT_FALSE(database->InTransaction());
    database->StartTransaction();
    EXPECT_TRUE(database->InTransaction());
    auto ins = Query(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (8, 'eight')"));
    ins->ExecSQL();
    database->Rollback();
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(CountRows(QStringLiteral("WHERE ID = 8")), 0);
    database->SetHandle(nullptr);
    Session().CloseConnection(host);
}

TEST_P(EachEngineTest, AMissingDatabaseIsNotCreatedByALogin)
{
    if (OnPostgres()) {
        database->SetParams(
            {QStringLiteral("SERVER NAME=") + pg->AdminConnectionString() + QStringLiteral("_missing")});
        auto q = Query(QStringLiteral("SELECT 1 X FROM T"));
        EXPECT_THROW(q->Open(), EDatabaseError);
        EXPECT_EQ(OtherConnectionScalar(
                      QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1_missing'").arg(pg->Name())),
                  QStringLiteral("0"));
        return;
    }
    database->SetParams({QStringLiteral("SERVER NAME=") + dir.filePath(QStringLiteral("missing.db"))});
    auto q = Query(QStringLiteral("SELECT 1 X FROM T"));
    EXPECT_THROW(q->Open(), EDatabaseError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

TEST_P(EachEngineTest, AStatementHoldingANulIsRefusedRatherThanCutShort)
{
    // SQLite would stop reading at the NUL and run what came before it.
    const QString text = QStringLiteral("DELETE FROM T WHERE ID = 1") + QChar(0) + QStringLiteral(" AND NAME = 'x'");
    auto q = Query(text);
    try {
        q->ExecSQL();
        ADD_FAILURE() << "a statement with a NUL ran";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("NUL"))) << error.Message().toStdString();
    }
    EXPECT_EQ(CountRows(QStringLiteral("WHERE ID = 1")), 1);
}

TEST_P(EachEngineTest, ATransactionScopeRollsBackUnlessCommittedAndJoinsOneAlreadyOpen)
{
    auto insert = [this](int id) {
        auto q = Query(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (%1, 'scope')").arg(id));
        q->ExecSQL();
    };
    {
        TTransaction transaction(*database);
        EXPECT_FALSE(transaction.Joined());
        insert(20);
    } // left without Commit: rolled back
    EXPECT_FALSE(database->InTransaction());
    {
        TTransaction transaction(*database);
        insert(21);
        transaction.Commit();
    }
    database->StartTransaction();
    {
        TTransaction transaction(*database);
        EXPECT_TRUE(transaction.Joined());
        insert(22);
        transaction.Commit(); // the open transaction is the one committed
    }
    EXPECT_FALSE(database->InTransaction());
    try {
        TTransaction transaction(*database);
        insert(23);
        throw std::runtime_error("the save failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(database->InTransaction());
    // What another connection sees.
    EXPECT_EQ(
        OtherConnectionScalar(
            OnPostgres()
                ? QStringLiteral("SELECT string_agg(CAST(ID AS text), ',' ORDER BY ID) FROM T WHERE ID >= 20")
                : QStringLiteral("SELECT group_concat(ID, ',') FROM (SELECT ID FROM T WHERE ID >= 20 ORDER BY ID)")),
        QStringLiteral("21,22"));
}

// Schemas are the prefixes of table names; they are read again only when the
// file changed, so a new one must still be found at once.
TEST_F(EngineTest, ANewSchemaIsFoundAtOnceWhoeverCreatedIt)
{
    auto before = Query(QStringLiteral("SELECT COUNT(*) N FROM T"));
    before->Open();
    // By this connection.
    auto create = Query(QStringLiteral("CREATE TABLE MINE__ONE (A NUMBER(4))"));
    create->ExecSQL();
    auto mine = Query(QStringLiteral("SELECT A FROM MINE.ONE"));
    EXPECT_NO_THROW(mine->Open());
    // By another connection, while this one has read nothing since.
    Raw("CREATE TABLE THEIRS__TWO (B NUMBER(4)); INSERT INTO THEIRS__TWO VALUES (7);");
    auto theirs = Query(QStringLiteral("SELECT B FROM THEIRS.TWO"));
    ASSERT_NO_THROW(theirs->Open());
    EXPECT_EQ(theirs->Fields(0)->AsInteger(), 7);
    auto insert = Query(QStringLiteral("INSERT INTO THEIRS.TWO (B) VALUES (8)"));
    Raw("CREATE TABLE LATER__THREE (C NUMBER(4));");
    auto later = Query(QStringLiteral("INSERT INTO LATER.THREE (C) VALUES (9)"));
    EXPECT_NO_THROW(later->ExecSQL());
    EXPECT_NO_THROW(insert->ExecSQL());
    // A table that exists nowhere is still the engine's own error.
    auto missing = Query(QStringLiteral("SELECT X FROM NOWHERE.FOUR"));
    EXPECT_THROW(missing->Open(), EDatabaseError);
}
