#pragma once

#include "SuiteEngineFixture.h"

namespace suite_engine {

// The scale-model list as the registration uses it: the marked list select
// with cached updates through the update object, records created with the
// registration's defaults and saved the way the detail screen saves them.
class ScaleListTest : public SuiteEngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<db::TQuery> OpenList();
    // Appends a record with the next key from the sequence and the defaults;
    // `here`: inserts it at the current record instead, as the detail
    // screen does.
    void NewScale(db::TQuery& list, const QString& name, bool here = false);
    // One transaction: post, apply, commit; on failure a rollback, and the
    // failure goes on. The cache forgets the changes only after the commit.
    static void Save(db::TQuery& list);
    static void MoveToKey(db::TQuery& list, double key);
    // What another connection sees: the committed rows only.
    QString CommittedRows(const QString& sql);
    QString CommittedKeys();

    std::unique_ptr<db::TUpdateSQL> update;
};

} // namespace suite_engine
