#include "db/drivers/sqlite/StatementCache.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <utility>
#include <vector>

using db::sqlite::StatementCache;

namespace {

class StatementCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        cache = std::make_unique<StatementCache>(db);
    }
    void TearDown() override
    {
        cache.reset();
        // Every statement is finalized by now, or the close refuses.
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    }
    int liveStatements() const
    {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
            ++n;
        return n;
    }
    // The first column of the statement's first row, as text.
    static QByteArray firstValue(sqlite3_stmt* stmt)
    {
        if (sqlite3_step(stmt) != SQLITE_ROW)
            return "no row";
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const QByteArray value = text ? QByteArray(text) : QByteArray("NULL");
        sqlite3_reset(stmt);
        return value;
    }

    sqlite3* db = nullptr;
    std::unique_ptr<StatementCache> cache;
};

} // namespace

TEST_F(StatementCacheTest, KeepsOneStatementPerTextGivenBackResetAndUnbound)
{
    const QByteArray text = "SELECT ?1";
    sqlite3_stmt* first = cache->Acquire(text, nullptr);
    ASSERT_NE(first, nullptr);
    sqlite3_bind_int(first, 1, 5);
    ASSERT_EQ(sqlite3_step(first), SQLITE_ROW); // left standing on its row
    cache->Release(text, first);

    sqlite3_stmt* again = cache->Acquire(text, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(firstValue(again), "NULL");

    // While it is out, the same text gets a statement of its own, which goes
    // when it is given back, in either order.
    sqlite3_stmt* second = cache->Acquire(text, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, again);
    EXPECT_EQ(liveStatements(), 2);
    cache->Release(text, second);
    cache->Release(text, again);
    EXPECT_EQ(liveStatements(), 1);
    sqlite3_stmt* third = cache->Acquire(text, nullptr);
    sqlite3_stmt* fourth = cache->Acquire(text, nullptr);
    cache->Release(text, third);
    cache->Release(text, fourth);
    EXPECT_EQ(liveStatements(), 1);
    EXPECT_EQ(cache->Acquire(text, nullptr), first);
    cache->Release(text, first);
}

TEST_F(StatementCacheTest, AStatementItsCallerRefusedIsNeverKept)
{
    const QByteArray text = "SELECT 1; SELECT 2";
    QByteArray tail;
    sqlite3_stmt* refused = cache->Acquire(text, &tail);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(tail.trimmed(), "SELECT 2");
    sqlite3_finalize(refused); // as the connection does with text after the end

    sqlite3_stmt* fresh = cache->Acquire(text, &tail);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(tail.trimmed(), "SELECT 2");
    EXPECT_EQ(firstValue(fresh), "1");
    sqlite3_finalize(fresh);
    EXPECT_EQ(liveStatements(), 0);
    EXPECT_EQ(cache->Acquire("SELECT (", nullptr), nullptr); // refused by SQLite
}

TEST_F(StatementCacheTest, AFullCacheLetsTheLeastRecentlyUsedGoButNeverOneThatIsOut)
{
    auto textOf = [](int i) { return QByteArray("SELECT ") + QByteArray::number(i); };
    auto runOnce = [&](int i) {
        sqlite3_stmt* s = cache->Acquire(textOf(i), nullptr);
        EXPECT_EQ(firstValue(s), QByteArray::number(i));
        cache->Release(textOf(i), s);
    };
    for (int i = 0; i < 64; ++i)
        runOnce(i);
    EXPECT_EQ(liveStatements(), 64);

    // One kept statement is out while a hundred other texts run.
    sqlite3_stmt* out = cache->Acquire(textOf(0), nullptr);
    for (int i = 100; i < 200; ++i)
        runOnce(i);
    EXPECT_EQ(liveStatements(), 64);
    EXPECT_EQ(firstValue(out), "0");
    cache->Release(textOf(0), out);
    EXPECT_EQ(liveStatements(), 64);
    EXPECT_EQ(cache->Acquire(textOf(0), nullptr), out);
    cache->Release(textOf(0), out);

    // Every kept statement out at once: a further text still runs, and is
    // not kept.
    std::vector<std::pair<QByteArray, sqlite3_stmt*>> held;
    for (int i = 137; i < 200; ++i)
        held.emplace_back(textOf(i), cache->Acquire(textOf(i), nullptr));
    held.emplace_back(textOf(0), cache->Acquire(textOf(0), nullptr));
    runOnce(500);
    EXPECT_EQ(liveStatements(), 64);
    for (const auto& [text, stmt] : held)
        cache->Release(text, stmt);
    EXPECT_EQ(liveStatements(), 64);
}
