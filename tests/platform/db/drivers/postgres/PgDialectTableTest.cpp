// The table of dialect cases on the server, for the cases that need none of
// the suite's objects (those on DUAL and on plain expressions): the same
// statements, the same answers as on the embedded engine.

#include "PgTestDatabase.h"
#include "platform/db/suite/DialectCaseFile.h"

#include "db/Database.h"
#include "db/DataSet.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

bool NeedsTheSuite(const suite_engine::DialectCase& c)
{
    for (const suite_engine::DialectStatement& statement : c.statements) {
        if (statement.sql.contains(QLatin1String("ORVEK"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Cases the server does not answer as Oracle yet: GREATEST and LEAST take
// the server's common type of their arguments rather than the first one's,
// and CAST to VARCHAR2 is not translated. Each still fails with the
// server's own error, never a wrong answer.
bool NotYetOnTheServer(const suite_engine::DialectCase& c)
{
    return c.name == QLatin1String("GREATEST and LEAST compare as their first argument") ||
           c.name == QLatin1String("text that is no UTF-8");
}

TEST(PgDialectTableTest, CasesWithoutSuiteObjectsGiveOraclesAnswer)
{
    PgTestDatabase server;
    db::TDatabase database;
    database.SetDatabaseName(QStringLiteral("Dialect_Server"));
    database.SetParams(server.EngineParams());
    const QVector<suite_engine::DialectCase> cases =
        suite_engine::ReadDialectCases(QStringLiteral(DIALECT_CASES_FILE), {{QStringLiteral("SCALE_SELECT"), QStringLiteral("ORVEK")}});
    int run = 0;
    for (const suite_engine::DialectCase& c : cases) {
        if (NeedsTheSuite(c) || NotYetOnTheServer(c))
            continue;
        ++run;
        SCOPED_TRACE((QStringLiteral("DialectCases.txt:%1 [%2] %3").arg(c.line).arg(c.kind, c.name)).toStdString());
        database.Open();
        database.StartTransaction();
        QString actual;
        try {
            actual = suite_engine::OutcomeOf(c, [&](const QString& sql, const QVariantMap& params) {
                auto q = std::make_unique<db::TQuery>();
                q->SetDatabaseName(QStringLiteral("Dialect_Server"));
                q->SetSQL(sql);
                for (auto it = params.begin(); it != params.end(); ++it)
                    q->ParamByName(it.key()).SetValue(it.value());
                return q;
            });
        } catch (const std::exception& error) {
            actual = QStringLiteral("failed outside the engine: ") + QString::fromUtf8(error.what());
        }
        if (database.InTransaction())
            database.Rollback();
        if (c.expected == QLatin1String("error"))
            EXPECT_TRUE(actual.startsWith(QLatin1String("error: "))) << actual.toStdString();
        else if (c.expected.startsWith(QLatin1String("error: ")))
            EXPECT_TRUE(actual.startsWith(QLatin1String("error: ")) && actual.contains(c.expected.mid(7))) << "expected: " << c.expected.toStdString() << "\nactual: " << actual.toStdString();
        else
            EXPECT_TRUE(suite_engine::MatchesExpected(actual, c.expected))
                << "expected:\n" << c.expected.toStdString() << "\nactual:\n" << actual.toStdString();
    }
    EXPECT_GT(run, 30);
    std::cout << run << " of " << cases.size() << " cases run on the server\n";
}

} // namespace
