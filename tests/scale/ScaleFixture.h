#pragma once

#include "DemoDatabase.h"
#include "TestEngine.h"
#include "UiTestFixture.h"

#include "db/Session.h"

#include <QString>
#include <functional>
#include <memory>

class TF_Balanca;

// The module loaded in-process over a fresh demo database and bound to the
// host's connection, as the full-rights demo user unless a test logs in
// another. The host's connection waits only briefly for a database or row
// another program holds, so that a save against a lock fails quickly.
// What was stored is read through a second connection of its own.
class ScaleTest : public uitest::UiTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Binds the module to a new host connection of this demo user instead.
    void LogInAs(const QString& demoLogin);

    // The list as the host's non-modal call opens it, shown and active.
    TF_Balanca& OpenList();
    // Runs steps on the list a modal call shows, once it has read its rows.
    static void OnModalList(std::function<void(TF_Balanca&)> steps);

    // The first row of a query on a connection of its own (committed rows
    // only), its columns as their text joined by "|"; empty when there is
    // no row.
    QString Stored(const QString& sql) const;
    // One scale model's columns, joined the same way.
    QString StoredModel(const QString& key, const QString& columns) const;
    int StoredCount() const;
    // The value the scale models' sequence gives next.
    QString NextKey() const;
    bool InTransaction() const;

    test_engine::Engine engine = test_engine::Engine::SQLite;
    std::unique_ptr<demo_suite::DemoDatabase> suiteDatabase;
    QString path; // the database's SERVER NAME
    db::HDBIDB host = nullptr;

private:
    db::HDBIDB ReaderConnection() const;
    void CloseConnections();

    mutable db::HDBIDB reader_ = nullptr;
};

// The same, parameterised over the engine: the tests that run on both.
class ScaleTestOn : public ScaleTest, public ::testing::WithParamInterface<test_engine::Engine> {
protected:
    ScaleTestOn() { engine = GetParam(); }
};
