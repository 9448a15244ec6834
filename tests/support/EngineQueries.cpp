/*
 * Offers two routes to a database: engine queries, where Opened and Exec build on Query and Value
 * builds on Opened, and a direct SQLite connection that bypasses the engine. Engine queries are
 * handed back owned by the caller, while the direct route opens and closes its connection within
 * one call.
 */
#include "EngineQueries.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace engine_queries {

std::unique_ptr<db::TQuery> Query(const QString& databaseName, const QStringList& sql, const QVariantMap& params)
{
    auto q = std::make_unique<db::TQuery>();
    q->SetDatabaseName(databaseName);
    q->SetSQL(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q->ParamByName(it.key()).SetValue(it.value());
    return q;
}

std::unique_ptr<db::TQuery> Opened(const QString& databaseName, const QStringList& sql, const QVariantMap& params)
{
    auto q = Query(databaseName, sql, params);
    q->Open();
    return q;
}

void Exec(const QString& databaseName, const QStringList& sql, const QVariantMap& params)
{
    Query(databaseName, sql, params)->ExecSQL();
}

QVariant Value(const QString& databaseName, const QStringList& sql, const QVariantMap& params)
{
    auto q = Opened(databaseName, sql, params);
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

void RunOnFile(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* error = nullptr;
    // A failed open passes its own code on, so the one check at the end covers both steps.
    const int rc = opened == SQLITE_OK ? sqlite3_exec(db, sql, nullptr, nullptr, &error) : opened;
    // Copied now because both texts belong to SQLite and are gone after the free and the close.
    const std::string message = error ? error : (opened == SQLITE_OK ? "" : sqlite3_errmsg(db));
    sqlite3_free(error);
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close_v2(db);
    EXPECT_EQ(rc, SQLITE_OK) << message;
}

} // namespace engine_queries
