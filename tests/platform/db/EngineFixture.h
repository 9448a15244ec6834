#pragma once

#include "db/Database.h"
#include "db/DataSet.h"
#include "db/Session.h"

#include "PgTestDatabase.h"
#include "TestEngine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using test_engine::Engine;
using test_engine::EngineName;

// A fresh plain SQLite file, or a fresh database on the test run's
// PostgreSQL server, with a small table, and a database named "Data_Base"
// that logs in by itself on it. On its own it is the embedded engine's.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual Engine EngineUnderTest() const { return Engine::SQLite; }
    bool OnPostgres() const { return EngineUnderTest() == Engine::PostgreSQL; }
    // Runs statements straight on the database, outside the engine.
    void Raw(const char* sql);
    // The first value of a select run through a connection of its own
    // (what another workstation sees), as text; "" for NULL.
    QString OtherConnectionScalar(const QString& sql);
    QStringList Params() const;
    std::unique_ptr<db::TQuery> Query(const QString& sql);
    // The list query over T with cached updates and its update statements.
    std::unique_ptr<db::TQuery> EditableList();
    // The rows of T another connection sees (committed ones only).
    qint64 CountRows(const QString& where = QString());

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<PgTestDatabase> pg;
    std::unique_ptr<db::TDatabase> database;
    std::unique_ptr<db::TUpdateSQL> update;
};

// The engine tests, run on each engine.
class EachEngineTest : public EngineTest, public ::testing::WithParamInterface<Engine> {
protected:
    Engine EngineUnderTest() const override { return GetParam(); }
};
