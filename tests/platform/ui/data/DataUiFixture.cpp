/*
 * Writes a small table through a raw SQLite connection, then opens the same file through the db
 * classes and gathers errors that reach the application's handler as text in errors. SetUp builds
 * a chain in which list feeds source, and the derived tests put controls on form. TearDown takes
 * it down from the form backwards, so no link outlives the one it refers to.
 */
#include "DataUiFixture.h"

#include "ui/Application.h"
#include "ui/Form.h"

#include "db/Fields.h"

#include <QApplication>
#include <sqlite3.h>

void DataUiTest::SetUp()
{
    path = dir.filePath(QStringLiteral("controls.db"));
    // One sqlite3_exec call runs all four statements. The third row leaves QTY, FLAG and KIND
    // null, so tests also have empty values to work with.
    Raw("CREATE TABLE T (ID NUMBER(10) PRIMARY KEY, NAME VARCHAR2(30), QTY NUMBER, FLAG NUMBER(1), "
        "KIND VARCHAR2(1));"
        "INSERT INTO T VALUES (1, 'one', 2.5, 1, 'G');"
        "INSERT INTO T VALUES (2, 'two', 10, 0, 'F');"
        "INSERT INTO T VALUES (3, 'three', NULL, NULL, NULL);");
    database = std::make_unique<db::TDatabase>();
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->SetParams({QStringLiteral("SERVER NAME=") + path, QStringLiteral("SQLITE EXTENSION=")});
    list = Query(QStringLiteral("SELECT ID, NAME, QTY, FLAG, KIND FROM T ORDER BY ID"));
    list->SetCachedUpdates(true);
    list->Open();
    source = std::make_unique<db::TDataSource>();
    source->SetDataSet(list.get());
    form = new ui::TForm(nullptr);
    form->SetBounds(0, 0, 600, 400);
    ui::Application()->OnException = [this](db::TComponent*, const std::exception& e) {
        errors << ui::ExceptionText(e);
    };
}

void DataUiTest::TearDown()
{
    delete form;
    form = nullptr;
    source.reset();
    list.reset();
    database.reset();
    uitest::UiTest::TearDown();
}

void DataUiTest::Raw(const char* sql)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the handle is closed before the
    // assertion, which leaves the function on failure.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(handle);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::unique_ptr<db::TQuery> DataUiTest::Query(const QString& sql)
{
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName(QStringLiteral("Data_Base"));
    query->SetSQL(sql);
    return query;
}

void DataUiTest::ShowForm()
{
    ASSERT_TRUE(uitest::ShowAndActivate(*form));
    QApplication::processEvents();
}

QString DataUiTest::FieldText(const QString& field) const { return list->FieldByName(field)->AsString(); }
