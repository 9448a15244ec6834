#pragma once

#include "db/Database.h"
#include "db/DataSet.h"
#include "db/Session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A fresh plain SQLite file per test with a small table, and a database
// named "Data_Base" that logs in by itself on it.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements straight on the file, outside the engine.
    void Raw(const char* sql);
    QStringList Params() const;
    std::unique_ptr<db::TQuery> Query(const QString& sql);
    // The list query over T with cached updates and its update statements.
    std::unique_ptr<db::TQuery> EditableList();
    qint64 CountRows(const QString& where = QString());

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::TDatabase> database;
    std::unique_ptr<db::TUpdateSQL> update;
};
