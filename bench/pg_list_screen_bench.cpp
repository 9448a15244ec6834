// The list screen on PostgreSQL: its first screen over a table of 1,000,000
// rows against the same screen over 1,000 rows, in alternating rounds. The
// module runs in-process bound to a demo user's connection to a demo suite
// on the throwaway server that scripts/run-bench starts, as the host binds
// it. A side's cost is this thread's CPU time plus that of the connection's
// server process; the wall clock is shown beside it.

#include "GridListScreen.h"
#include "GoalTable.h"
#include "ItemTables.h"
#include "ModuleSession.h"
#include "PgBenchServer.h"
#include "RoundRatios.h"
#include "RowsPainted.h"
#include "SessionCost.h"

#include "admin/PostgresSuiteDatabase.h"
#include "admin/SuiteDatabaseError.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Session.h"
#include "ui/Form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using Kind = TF_GridLista::GridKind;

const std::string kProgram = "pg list";
constexpr int SmallTable = 1000;
constexpr int BigTable = 1000000;

PgBenchServer* g_server = nullptr;
ModuleSession* g_session = nullptr;
pid_t g_backend = 0;

// The item tables of the SQLite list benchmark, made by the server itself:
// ID, NOME (indexed, in an order unrelated to ID), VALOR and DATA.
std::string itemTable(int rows)
{
    const std::string table = "orvek_pcp.item_" + std::to_string(rows);
    const std::string count = std::to_string(rows);
    return "CREATE TABLE " + table +
           " (id numeric(10) NOT NULL, nome varchar(40) NOT NULL, valor numeric(10,2), data timestamp(0));"
           "INSERT INTO " +
           table + " SELECT i, 'ITEM ' || lpad(((i::bigint * 7919) % " + count +
           ")::text, 7, '0'), (i % 1000) * 0.25, date '2024-01-01' + (i % 365) FROM generate_series(1, " + count +
           ") i;"
           "ALTER TABLE " +
           table +
           " ADD PRIMARY KEY (id);"
           "CREATE INDEX item_" +
           count + "_nome ON " + table +
           " (nome);"
           "GRANT SELECT, INSERT, UPDATE, DELETE ON " +
           table + " TO orvek_user";
}

// Runs a statement of the host's session set-up on its connection.
void exec(db::HDBIDB host, const QString& sql, double company = 0)
{
    db::ParamValues params;
    if (sql.contains(QLatin1String(":empresa")))
        params.push_back({QStringLiteral("empresa"), company});
    db::Session().Connection(host).Execute(sql, params);
}

pid_t backendOf(db::HDBIDB host)
{
    db::TDatabase database;
    database.SetDatabaseName(QStringLiteral("pg_list_backend"));
    database.SetHandle(host);
    db::TQuery q;
    q.SetDatabaseName(database.DatabaseName());
    q.SetSQL(QStringLiteral("SELECT pg_backend_pid() FROM DUAL"));
    q.Open();
    const pid_t pid = static_cast<pid_t>(q.Fields(0)->AsInteger());
    q.Close();
    database.SetHandle(nullptr);
    return pid;
}

// A demo suite with the item tables, and the full demo user's connection to
// it prepared as the host prepares it (the module's role, the company).
db::HDBIDB makeSuiteAndLogIn()
{
    suite::CreateOptions options;
    options.Demo = true;
    suite::CreatedSuiteDatabase created;
    try {
        created = suite::CreatePostgresSuiteDatabase(g_server->Uri(), options);
    } catch (const suite::SuiteDatabaseError& e) {
        g_server->Fail("creating the demo suite: " + e.Message().toStdString());
    }
    for (int rows : {SmallTable, BigTable})
        g_server->Exec(g_server->Admin(), itemTable(rows));
    g_server->Exec(g_server->Admin(), "VACUUM (FREEZE, ANALYZE)");
    QString password;
    for (const suite::SuiteUser& user : created.DemoUsers)
        if (user.Login == QLatin1String("GERENTE"))
            password = user.Password;
    const db::HDBIDB host =
        db::Session().OpenConnection({QStringLiteral("SERVER NAME=") + g_server->ConnectionString(),
                                      QStringLiteral("USER NAME=GERENTE"), QStringLiteral("PASSWORD=") + password});
    exec(host, QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY \"%1\"").arg(created.RolePassword));
    exec(host, QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"), 1);
    return host;
}

// Shows the screen (its rights read, its query opened) until the grid
// painted its first rows; closes it after.
void showOnce(int rows, Kind kind)
{
    std::unique_ptr<TF_GridLista> screen(ui::CreateForm<TF_GridLista>(nullptr, item_tables::QualifiedName(rows), kind));
    {
        RowsPainted painted(screen->Table());
        screen->Show();
        painted.Wait();
    }
    const QStringList errors = g_session->TakeErrors();
    if (!errors.isEmpty())
        g_server->Fail("showing the list: " + errors.join(QStringLiteral("; ")).toStdString());
    screen->Close();
    QApplication::processEvents();
}

struct Figures {
    RoundRatios cpu, wall;
};

// The two table sizes in turn, which goes first swapped every round.
Figures firstScreens(Kind kind, int rounds)
{
    Figures figures;
    for (int round = 0; round < rounds; ++round) {
        Cost big, small;
        for (int k = 0; k < 2; ++k) {
            const bool bigNow = (k == 0) == (round % 2 == 0);
            const Cost start = CostNow(g_backend);
            showOnce(bigNow ? BigTable : SmallTable, kind);
            const Cost end = CostNow(g_backend);
            (bigNow ? big : small) = Cost{end.cpu - start.cpu, end.wall - start.wall};
        }
        figures.cpu.Add(big.cpu, small.cpu);
        figures.wall.Add(big.wall, small.wall);
    }
    return figures;
}

void BM_PgListScreen_FirstScreen(benchmark::State& state)
{
    const Kind kind = state.range(0) == 0 ? Kind::Plain : Kind::Rich;
    Figures figures;
    for (auto _ : state) {
        figures = firstScreens(kind, 15);
        state.SetIterationTime(1);
    }
    const std::string what = std::string("list screen, ") + (kind == Kind::Plain ? "plain grid" : "rich view") +
                             ": first screen, 1,000,000 rows vs 1,000 rows";
    ReportRatioGoal(kProgram, what, figures.cpu, 1.2);
    ReportFigure(kProgram, what + ", on the wall clock (median ratio)", figures.wall.Median(), "x");
}

} // namespace

BENCHMARK(BM_PgListScreen_FirstScreen)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    // No display is needed, as for the window tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the host's application, as the module finds it
    PgBenchServer server("pg_list_screen");
    g_server = &server;
    QElapsedTimer took;
    took.start();
    const db::HDBIDB host = makeSuiteAndLogIn();
    std::printf("demo suite with the item tables made in %.1f s\n", took.elapsed() / 1000.0);
    g_backend = backendOf(host);
    {
        ModuleSession session(host);
        g_session = &session;
        // The first show of a kind of grid loads fonts, styles and
        // statements once for the program; neither table size should pay
        // for that.
        for (Kind kind : {Kind::Plain, Kind::Rich})
            for (int rows : {SmallTable, BigTable})
                showOnce(rows, kind);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_session = nullptr;
    }
    return 0;
}
