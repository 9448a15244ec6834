#pragma once

#include "admin/SuiteDatabase.h"
#include "db/DataSet.h"
#include "db/Database.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace suite_engine {

// The demo suite database, made once per test program (hashing passwords is
// slow on purpose); tests work on copies of it.
const suite::CreatedSuiteDatabase& DemoDatabase();
QString DemoPassword(const QString& login);

inline const QString FullUser = QStringLiteral("GERENTE");
inline const QString LimitedUser = QStringLiteral("CONSULTA");

// What a database login looks like for the module: the file, the user and
// the company the session starts in.
QStringList LoginParams(const QString& file, const QString& user, const QString& password);

// The module's preparation after a login of its own: the role, the NLS
// parameters, then the default company as the session's current company.
void PrepareModuleSession(db::TDatabase* database);
// The same with the role password of another suite database.
std::function<void(db::TDatabase*)> ModuleSessionPreparation(const QString& rolePassword);

// The message of the database error `action` raises; empty when it raises
// none. Any other exception fails the test.
QString DatabaseErrorOf(const std::function<void()>& action);

// Every row of an open dataset, fields as text joined by "|", one line per
// row, after a header line of field names.
QString RowsOf(db::TDataSet& dataSet);

// A fresh copy of the demo database per test and the module's database,
// "Data_Base", that logs in by itself as the full-rights user and prepares
// its session as the module does.
class SuiteEngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A query on "Data_Base"; parameters are set by name, each with the
    // type of its value (a double binds as a float).
    std::unique_ptr<db::TQuery> Query(const QStringList& sql, const QVariantMap& params = {});
    std::unique_ptr<db::TQuery> Opened(const QStringList& sql, const QVariantMap& params = {});
    void Exec(const QStringList& sql, const QVariantMap& params = {});
    // The first field of the first row (null when there is no row).
    QVariant Value(const QStringList& sql, const QVariantMap& params = {});
    QString Rows(const QStringList& sql, const QVariantMap& params = {});
    // orvek.pkg_erro.mensagem_erro of a raw message, through the engine.
    QString Wording(const QVariant& raw);

    QTemporaryDir folder;
    QString path;
    std::unique_ptr<db::TDatabase> database;
};

} // namespace suite_engine
