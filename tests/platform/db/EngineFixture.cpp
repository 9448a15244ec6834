#include "EngineFixture.h"

#include "db/Exceptions.h"

#include <sqlite3.h>

void EngineTest::SetUp()
{
    path = dir.filePath(QStringLiteral("engine.db"));
    Raw("CREATE TABLE T (ID NUMBER(10) PRIMARY KEY, NAME VARCHAR2(30) NOT NULL, QTY INTEGER, "
        "WHEN_ DATE, PIC BLOB);"
        "INSERT INTO T VALUES (1, 'one', 10, '2026-01-02 03:04:05', NULL);"
        "INSERT INTO T VALUES (2, 'two', 20, NULL, x'0102');"
        "INSERT INTO T VALUES (3, 'three', NULL, NULL, NULL);");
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
}

QStringList EngineTest::Params() const
{
    return {QStringLiteral("SERVER NAME=") + path, QStringLiteral("SQLITE EXTENSION=")};
}

void EngineTest::Raw(const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::unique_ptr<db::TQuery> EngineTest::Query(const QString& sql)
{
    auto q = std::make_unique<db::TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SetSQL(sql);
    return q;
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
    auto q = Query(QStringLiteral("SELECT COUNT(*) N FROM T ") + where);
    q->Open();
    return q->FieldByName(QStringLiteral("N"))->AsInteger();
}
