#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace suite {

// One change of the suite's schema after the version a database is created
// from: its number, what it brings, and its script for each engine.
//
// A later change follows the same road: its scripts beside the others in
// sqlite/ and postgres/ (embedded like them), and one more step at the end
// of SchemaSteps. A new database runs every step as it is created; an
// existing one gets the steps it lacks from `orvek-suitedb upgrade`. Either
// way each step is recorded in the schema-version table, so both kinds of
// database end up the same and no step runs twice.
struct SchemaStep {
    int Version;
    QString Description;
    const char* SqliteScript;
    const char* PostgresScript;
};

// The version of the base scripts (schema, session and privileges).
inline constexpr int BaseSchemaVersion = 1;
inline const QString BaseSchemaDescription = QStringLiteral("Objetos do conjunto");

// Every step after the base, in order.
const QList<SchemaStep>& SchemaSteps();
int LatestSchemaVersion();

// What an upgrade found and did.
struct UpgradeReport {
    QString Path;
    int FromVersion = BaseSchemaVersion;
    int ToVersion = BaseSchemaVersion;
    // False for a database made before its versions were recorded.
    bool VersionsRecorded = true;
    QList<int> Applied;
};

// How the steps reach one database: running a step's script and recording a
// version that ran.
struct VersionedDatabase {
    std::function<void(const SchemaStep&)> RunStep;
    std::function<void(int version, const QString& description)> Record;
};

// Runs and records, in order, every step after `current`; the versions run.
// Raises SuiteDatabaseError for a database newer than this program knows.
QList<int> ApplyMissingSteps(int current, const QString& where, const VersionedDatabase& database);

} // namespace suite
