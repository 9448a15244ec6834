#pragma once

#include "db/DataSet.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

// Statements a test runs through the engine on a database it names, and
// straight on a SQLite file, outside the engine.
namespace engine_queries {

// A query on the named database; parameters are set by name, each with the
// type of its value (a double binds as a float).
std::unique_ptr<db::TQuery> Query(const QString& databaseName, const QStringList& sql, const QVariantMap& params = {});
std::unique_ptr<db::TQuery> Opened(const QString& databaseName, const QStringList& sql, const QVariantMap& params = {});
void Exec(const QString& databaseName, const QStringList& sql, const QVariantMap& params = {});
// The first field of the first row (null when there is no row).
QVariant Value(const QString& databaseName, const QStringList& sql, const QVariantMap& params = {});

// Runs statements on a SQLite file through a connection of its own, outside
// the engine; a failure fails the test.
void RunOnFile(const QString& path, const char* sql);

} // namespace engine_queries
