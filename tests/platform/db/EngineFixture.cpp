#include "EngineFixture.h"

#include "EngineQueries.h"
#include "SecondConnection.h"
#include "db/Exceptions.h"

void EngineTest::SetUp()
{
    path = dir.filePath(QStringLiteral("engine.db"));
    if (OnPostgres()) {
        pg = std::make_unique<PgTestDatabase>();
        Raw("CREATE TABLE T (ID NUMERIC(10) PRIMARY KEY, NAME VARCHAR(30) NOT NULL, QTY INTEGER, "
            "WHEN_ TIMESTAMP(0), PIC BYTEA);"
            "INSERT INTO T VALUES (1, 'one', 10, '2026-01-02 03:04:05', NULL);"
            "INSERT INTO T VALUES (2, 'two', 20, NULL, '\\x0102');"
            "INSERT INTO T VALUES (3, 'three', NULL, NULL, NULL);");
    } else {
        Raw("CREATE TABLE T (ID NUMBER(10) PRIMARY KEY, NAME VARCHAR2(30) NOT NULL, QTY INTEGER, "
            "WHEN_ DATE, PIC BLOB);"
            "INSERT INTO T VALUES (1, 'one', 10, '2026-01-02 03:04:05', NULL);"
            "INSERT INTO T VALUES (2, 'two', 20, NULL, x'0102');"
            "INSERT INTO T VALUES (3, 'three', NULL, NULL, NULL);");
    }
    database = std::make_unique<db::TDatabase>();
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->SetParams(Params());
    update = std::make_unique<db::TUpdateSQL>();
    update->InsertSQL = {QStringLiteral("INSERT INTO T (ID, NAME, QTY) VALUES (:ID, :NAME, :QTY)")};
    update->ModifySQL = {QStringLiteral("UPDATE T SET ID = :ID, NAME = :NAME, QTY = :QTY WHERE ID = :OLD_ID")};
    update->DeleteSQL = {QStringLiteral("DELETE T WHERE ID = :OLD_ID")};
}

void EngineTest::TearDown()
{
    update.reset();
    database.reset();
    pg.reset();
}

QStringList EngineTest::Params() const
{
    if (OnPostgres())
        return pg->EngineParams();
    return {QStringLiteral("SERVER NAME=") + path, QStringLiteral("SQLITE EXTENSION=")};
}

void EngineTest::Raw(const char* sql)
{
    if (OnPostgres()) {
        pg->Run(QString::fromUtf8(sql));
        return;
    }
    engine_queries::RunOnFile(path, sql);
}

QString EngineTest::OtherConnectionScalar(const QString& sql) { return second_connection::FirstRow(Params(), sql); }

std::unique_ptr<db::TQuery> EngineTest::Query(const QString& sql)
{
    return engine_queries::Query(QStringLiteral("Data_Base"), {sql});
}

std::unique_ptr<db::TQuery> EngineTest::EditableList()
{
    auto q = Query(QStringLiteral("SELECT ID, NAME, QTY FROM T ORDER BY ID"));
    q->SetCachedUpdates(true);
    q->SetUpdateObject(update.get());
    q->Open();
    return q;
}

qint64 EngineTest::CountRows(const QString& where)
{
    return second_connection::FirstRow(Params(), QStringLiteral("SELECT COUNT(*) N FROM T ") + where).toLongLong();
}
