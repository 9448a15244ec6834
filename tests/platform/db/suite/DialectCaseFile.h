#pragma once

#include "db/DataSet.h"
#include "db/Database.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>

// The table of dialect cases (DialectCases.txt, whose head describes its
// layout): reading it, running a case through any engine, and comparing
// the outcome with Oracle's answer.
namespace suite_engine {

struct DialectStatement {
    QString sql;
    QVariantMap params;
};

struct DialectCase {
    QString kind;
    QString name;
    int line = 0;
    QVector<DialectStatement> statements; // the last one is checked
    // "error", "error: <text>", "changed: <n>", or the expected fields and
    // rows, one per line.
    QString expected;
    // Where an engine cannot answer as Oracle does: its own answer, in the
    // same form, by the engine's name in lower case ("postgresql").
    QHash<QString, QString> expectedOn;

    const QString& ExpectedOn(const QString& engine) const;
};

// `substitutions` gives the text of each &NAME line.
QVector<DialectCase> ReadDialectCases(const QString& path, const QHash<QString, QString>& substitutions);

using QueryMaker = std::function<std::unique_ptr<db::TQuery>(const QString& sql, const QVariantMap& params)>;

// What the case's last statement gives: every field (as NAME:kind) and row,
// "error: <message>" or "changed: <n>".
QString OutcomeOf(const DialectCase& dialectCase, const QueryMaker& query);

// Whether an outcome holds the expected fields, kinds and rows.
bool MatchesExpected(const QString& outcome, const QString& expected);

// Runs every case on `database`, each in a transaction that is rolled back
// after it, and checks each outcome against the answer for `engine`.
void ExpectEveryCase(const QVector<DialectCase>& cases, const QString& engine, db::TDatabase& database,
                     const QueryMaker& query);

} // namespace suite_engine
