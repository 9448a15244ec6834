#pragma once

#include "support/UiTestFixture.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Database.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

namespace ui {
class TForm;
}

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A window test over a fresh SQLite file holding the table
//   T (ID, NAME VARCHAR2(30), QTY NUMBER, FLAG NUMBER, KIND VARCHAR2(1))
// with three rows, a database named "Data_Base" on it, a list query over T
// with cached updates (changes never leave the cache), its data source,
// and a form to place controls on. Exceptions that reach the guard are
// collected instead of shown.
class DataUiTest : public uitest::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Raw(const char* sql);
    std::unique_ptr<db::TQuery> Query(const QString& sql);
    // Shows the form and waits until it is the active window.
    void ShowForm();
    QString FieldText(const QString& field) const;

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::TDatabase> database;
    std::unique_ptr<db::TQuery> list;
    std::unique_ptr<db::TDataSource> source;
    ui::TForm* form = nullptr;
    QStringList errors;
};
