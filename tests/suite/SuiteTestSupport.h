#pragma once

#include "admin/SuiteDatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace suite::test {

// The role password of the shared demo database.
inline const QString TestRolePassword = QStringLiteral("ROLEPASSWORDFORTHETESTS123456");

// The demo database, created once per test program (hashing passwords is
// slow on purpose) in a folder that lives until the program ends.
const CreatedSuiteDatabase& SharedDemoDatabase();

// A copy of the demo database in `folder`, for a test to change freely.
QString CopyDemoDatabaseTo(const QTemporaryDir& folder);

// A program built beside the test program (the extension, orvek-suitedb).
QString BuiltFile(const QString& name);

// A connection set up the way the engine sets up its own: the suite's
// extension loaded, foreign keys on, LIKE case-sensitive.
class SuiteConnection {
public:
    explicit SuiteConnection(const QString& path);
    ~SuiteConnection();
    SuiteConnection(const SuiteConnection&) = delete;
    SuiteConnection& operator=(const SuiteConnection&) = delete;

    // The first column of the first row (null when there is none); fails
    // the test on an error.
    QVariant Value(const QString& sql, const QVariantList& parameters = {});
    void Execute(const QString& sql, const QVariantList& parameters = {});
    // The error message the statement ends with; empty when it succeeds.
    QString Error(const QString& sql, const QVariantList& parameters = {});

    sqlite3* Handle() const { return m_db; }

private:
    // Runs the statement to its end; returns SQLite's message or empty, and
    // the first row's first value in `first`.
    QString Run(const QString& sql, const QVariantList& parameters, QVariant* first);

    sqlite3* m_db = nullptr;
};

// A value with its SQLite type, so that a table of cases can tell 12 from
// 12.0 from '12': "int:12", "real:12.5", "text:abc", "null".
QString Typed(const QVariant& value);

// A test on its own copy of the demo database, with one connection open.
class DemoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;

    std::unique_ptr<SuiteConnection> Connect() const;

    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<SuiteConnection> m_db;
};

} // namespace suite::test
