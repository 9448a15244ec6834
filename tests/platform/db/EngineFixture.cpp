#include "EngineFixture.h"

#include "db/Exceptions.h"

#include <sqlite3.h>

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
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

QString EngineTest::OtherConnectionScalar(const QString& sql)
{
    if (OnPostgres())
        return pg->Scalar(sql);
    sqlite3* other = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(other, sql.toUtf8().constData(), -1, &stmt, nullptr);
    QString value;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close_v2(other);
    return value;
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
