// The engine on PostgreSQL against libpq doing the same work on the same
// server: the same rows, converted the same way (numbers as double, texts as
// QString, dates as QDateTime). The two sides of a figure run in alternating
// rounds; a figure is the median of the per-round ratios, with its spread.
//
// Work on a server is split between this process and the server's process
// for the session, so a side's cost is the CPU time of this thread plus that
// of its session's server process. Neither counts time spent waiting for a
// core that someone else's build holds. The wall-clock ratios are shown
// beside them.
//
// The server is a throwaway one that scripts/run-bench starts
// (scripts/pg-test-server); ORVEK_PG_BENCH_ADMIN names it. The tables are
// built once per run, by the server itself (generate_series).

#include "GoalTable.h"
#include "PgBenchServer.h"
#include "RecordSaver.h"
#include "RecordUpdater.h"
#include "RoundRatios.h"
#include "SessionCost.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kProgram = "pg";

PgBenchServer* g_server = nullptr;

const char* const kOrderedBig = "SELECT ID, NAME, QTY, PRICE, CREATED FROM ITEM_1000000 ORDER BY ID";
const char* const kOrderedSmall = "SELECT ID, NAME, QTY, PRICE, CREATED FROM ITEM_1000 ORDER BY ID";

// ---------------------------------------------------------------- the sides

struct Engine {
    Engine()
    {
        static int count = 0;
        database.SetDatabaseName(QStringLiteral("PgBench_%1").arg(++count));
        database.SetParams({QStringLiteral("SERVER NAME=") + g_server->ConnectionString()});
        database.Open();
        db::TQuery q;
        q.SetDatabaseName(database.DatabaseName());
        q.SetSQL(QStringLiteral("SELECT pg_backend_pid() FROM DUAL"));
        q.Open();
        backend = static_cast<pid_t>(q.Fields(0)->AsInteger());
    }
    db::TDatabase database;
    pid_t backend = 0;
};

struct Libpq {
    Libpq() : connection(g_server->Connect()) { backend = PQbackendPID(connection); }
    ~Libpq() { PQfinish(connection); }
    Libpq(const Libpq&) = delete;
    Libpq& operator=(const Libpq&) = delete;
    PGconn* connection;
    pid_t backend = 0;
};

// The server's timestamps as QDateTime, as every side reads them.
QDateTime isoDateTime(const char* s)
{
    auto num = [s](int from, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i)
            v = v * 10 + (s[from + i] - '0');
        return v;
    };
    return QDateTime(QDate(num(0, 4), num(5, 2), num(8, 2)), QTime(num(11, 2), num(14, 2), num(17, 2)));
}

double useRow(const PGresult* r, int row)
{
    return std::strtod(PQgetvalue(r, row, 0), nullptr) +
           QString::fromUtf8(PQgetvalue(r, row, 1), PQgetlength(r, row, 1)).size() +
           std::strtod(PQgetvalue(r, row, 2), nullptr) + std::strtod(PQgetvalue(r, row, 3), nullptr) +
           isoDateTime(PQgetvalue(r, row, 4)).date().day();
}

double useFields(db::TDataSet& q)
{
    return q.Fields(0)->AsFloat() + q.Fields(1)->AsString().size() + q.Fields(2)->AsFloat() + q.Fields(3)->AsFloat() +
           q.Fields(4)->AsDateTime().date().day();
}

double engineRead(Engine& engine, const char* sql, int rows)
{
    db::TQuery q;
    q.SetDatabaseName(engine.database.DatabaseName());
    q.SetSQL(QString::fromLatin1(sql));
    q.Open();
    double sum = 0;
    for (int i = 0; i < rows && !q.Eof(); ++i, q.Next())
        sum += useFields(q);
    return sum;
}

// A cursor read as libpq's own documentation reads one: begin, declare,
// fetch, close, end.
double libpqRead(Libpq& side, const char* sql, int rows)
{
    PGconn* c = side.connection;
    g_server->Exec(c, "BEGIN");
    g_server->Exec(c, std::string("DECLARE bench_cursor NO SCROLL CURSOR FOR ") + sql);
    PGresult* block = g_server->Exec(c, "FETCH " + std::to_string(rows) + " FROM bench_cursor", true);
    double sum = 0;
    for (int row = 0; row < PQntuples(block); ++row)
        sum += useRow(block, row);
    PQclear(block);
    g_server->Exec(c, "CLOSE bench_cursor");
    g_server->Exec(c, "END");
    return sum;
}

// libpq's prepared insert in a transaction of its own.
class LibpqSaver {
public:
    explicit LibpqSaver(Libpq& side) : c_(side.connection)
    {
        PQclear(g_server->Prepare(c_, "bench_insert",
                                  "INSERT INTO item_save (id, name, qty, price, created) VALUES ($1, $2, $3, $4, $5)",
                                  5));
    }
    void Save(int key)
    {
        const std::string id = std::to_string(key);
        const char* values[] = {id.c_str(), "new item", "3", "1.5", "2026-12-15 08:00:00"};
        g_server->Exec(c_, "BEGIN");
        PQclear(g_server->ExecPrepared(c_, "bench_insert", 5, values));
        g_server->Exec(c_, "COMMIT");
    }

private:
    PGconn* c_;
};

// libpq's prepared update of one record in a transaction of its own, setting
// the columns the engine's modify statement sets with the values the record
// was read with (read once, as a screen holds them) and the new quantity.
// Checking, it first does what the engine's save does against a lost
// update: inside the transaction it reads the record again by its key,
// locked (FOR UPDATE), and compares the columns the update sets with the
// values as read, refusing the save when one differs. Its records are keys
// `first` to `first + count - 1`, apart from every other side's, so that no
// side changes a record under another.
class LibpqUpdater {
public:
    enum class Check { None, AsRead };

    LibpqUpdater(Libpq& side, int first, int count, Check check)
        : c_(side.connection), first_(first), count_(count), check_(check)
    {
        const std::string read = "SELECT name, qty, price, to_char(created, 'YYYY-MM-DD HH24:MI:SS') FROM item_save "
                                 "WHERE id >= " +
                                 std::to_string(first) + " ORDER BY id LIMIT " + std::to_string(count);
        PGresult* rows = g_server->Exec(c_, read, true);
        for (int row = 0; row < PQntuples(rows); ++row)
            rows_.push_back({PQgetvalue(rows, row, 0), PQgetvalue(rows, row, 1), PQgetvalue(rows, row, 2),
                             PQgetvalue(rows, row, 3)});
        PQclear(rows);
        // Each updater holds a connection of its own: the names cannot clash.
        PQclear(g_server->Prepare(c_, "bench_update",
                                  "UPDATE item_save SET name = $1, qty = $2, price = $3, created = $4 WHERE id = $5",
                                  5));
        PQclear(g_server->Prepare(c_, "bench_read_again",
                                  "SELECT name, qty, price, to_char(created, 'YYYY-MM-DD HH24:MI:SS') FROM item_save "
                                  "WHERE id = $1 FOR UPDATE",
                                  1));
    }
    void Save()
    {
        Row& row = rows_[next_];
        const std::string id = std::to_string(first_ + next_);
        g_server->Exec(c_, "BEGIN");
        if (check_ == Check::AsRead && !unchanged(row, id))
            g_server->Fail("the record changed under libpq's update");
        row.quantity = std::to_string(++quantity_);
        const char* values[] = {row.name.c_str(), row.quantity.c_str(), row.price.c_str(), row.created.c_str(),
                                id.c_str()};
        PQclear(g_server->ExecPrepared(c_, "bench_update", 5, values));
        g_server->Exec(c_, "COMMIT");
        next_ = (next_ + 1) % count_;
    }

private:
    struct Row {
        std::string name;
        std::string quantity;
        std::string price;
        std::string created;
    };
    bool unchanged(const Row& row, const std::string& id)
    {
        const char* key[] = {id.c_str()};
        PGresult* stored = g_server->ExecPrepared(c_, "bench_read_again", 1, key);
        const bool same = PQntuples(stored) == 1 && row.name == PQgetvalue(stored, 0, 0) &&
                          row.quantity == PQgetvalue(stored, 0, 1) && row.price == PQgetvalue(stored, 0, 2) &&
                          row.created == PQgetvalue(stored, 0, 3);
        PQclear(stored);
        return same;
    }
    PGconn* c_;
    int first_;
    int count_;
    Check check_;
    int next_ = 0;
    int quantity_ = 0;
    std::vector<Row> rows_;
};

// ---------------------------------------------------------------- rounds

struct Side {
    std::function<void()> work;
    pid_t backend;
};

struct SideTimes {
    std::vector<double> cpu; // this thread and the session's server process
    std::vector<double> wall;
};

// Runs `sides` in turn, `rounds` times, each side `repeats` times a round;
// the first side starts every other round.
std::vector<SideTimes> alternate(const std::vector<Side>& sides, int rounds, int repeats)
{
    std::vector<SideTimes> times(sides.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t side = round % 2 ? sides.size() - 1 - k : k;
            const Cost start = CostNow(sides[side].backend);
            for (int r = 0; r < repeats; ++r)
                sides[side].work();
            const Cost end = CostNow(sides[side].backend);
            times[side].cpu.push_back(end.cpu - start.cpu);
            times[side].wall.push_back(end.wall - start.wall);
        }
    }
    return times;
}

RoundRatios ratiosOf(const std::vector<double>& value, const std::vector<double>& peer)
{
    RoundRatios ratios;
    for (size_t i = 0; i < value.size() && i < peer.size(); ++i)
        ratios.Add(value[i], peer[i]);
    return ratios;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Each side's median cost and wall time per repeat, shown beside the ratios.
void reportSides(const std::vector<SideTimes>& times, const std::vector<std::string>& names, int repeats)
{
    for (size_t i = 0; i < times.size() && i < names.size(); ++i) {
        ReportFigure(kProgram, names[i] + " (CPU, both processes)", medianOf(times[i].cpu) / repeats * 1e6, "us");
        ReportFigure(kProgram, names[i] + " (wall clock)", medianOf(times[i].wall) / repeats * 1e6, "us");
    }
}

// A goal on the CPU figure, and the same ratio on the wall clock shown.
void reportRatio(const std::string& what, const SideTimes& value, const SideTimes& peer, double goal)
{
    ReportRatioGoal(kProgram, what, ratiosOf(value.cpu, peer.cpu), goal);
    const RoundRatios wall = ratiosOf(value.wall, peer.wall);
    ReportFigure(kProgram, what + ", on the wall clock (median ratio)", wall.Median(), "x");
}

// The same ratios shown without a goal.
void reportFigure(const std::string& what, const SideTimes& value, const SideTimes& peer)
{
    ReportRatioFigure(kProgram, what, ratiosOf(value.cpu, peer.cpu));
    const RoundRatios wall = ratiosOf(value.wall, peer.wall);
    ReportFigure(kProgram, what + ", on the wall clock (median ratio)", wall.Median(), "x");
}

// ---------------------------------------------------------------- figures

void BM_FirstScreen(benchmark::State& state)
{
    Engine engine;
    Libpq libpq;
    const std::vector<Side> sides = {
        {[&] { benchmark::DoNotOptimize(engineRead(engine, kOrderedBig, 50)); }, engine.backend},
        {[&] { benchmark::DoNotOptimize(libpqRead(libpq, kOrderedBig, 50)); }, libpq.backend},
        {[&] { benchmark::DoNotOptimize(engineRead(engine, kOrderedSmall, 50)); }, engine.backend},
    };
    std::vector<SideTimes> t;
    for (auto _ : state) {
        t = alternate(sides, 15, 50);
        state.SetIterationTime(t[0].cpu.back() / 50);
    }
    reportSides(
        t,
        {"first 50 of 1,000,000 rows: engine", "first 50 of 1,000,000 rows: libpq", "first 50 of 1,000 rows: engine"},
        50);
    reportRatio("open an ordered select, first 50 of 1,000,000 rows, vs libpq", t[0], t[1], 2.0);
    reportRatio("the same on 1,000,000 rows vs on 1,000 rows", t[0], t[2], 1.2);
}

int g_nextKey = 0;

void BM_Save(benchmark::State& state)
{
    Engine engine;
    Libpq libpq;
    RecordSaver engineSaver(engine.database, QStringLiteral("ITEM_SAVE"));
    LibpqSaver libpqSaver(libpq);
    const std::vector<Side> sides = {
        {[&] { engineSaver.Save(++g_nextKey); }, engine.backend},
        {[&] { libpqSaver.Save(++g_nextKey); }, libpq.backend},
        {[&] { engineSaver.SaveThroughConnection(++g_nextKey); }, engine.backend},
    };
    std::vector<SideTimes> t;
    for (auto _ : state) {
        t = alternate(sides, 15, 100);
        state.SetIterationTime(t[0].cpu.back() / 100);
    }
    reportSides(t, {"save one record: engine", "save one record: libpq", "save one record: engine's connection alone"},
                100);
    reportRatio("save one record (insert, post, apply, commit) vs libpq's prepared insert and commit", t[0], t[1], 1.5);
    reportRatio("the same insert through the engine's connection alone vs libpq", t[2], t[1], 1.5);
}

// Altering a record that was read: the engine's save reads the record again,
// locked, to check that no one changed it meanwhile. Two peers: libpq's bare
// update, and libpq doing the same check.
void BM_Update(benchmark::State& state)
{
    Engine engine;
    Libpq libpq;
    RecordUpdater engineUpdater(engine.database, QStringLiteral("ITEM_SAVE"), 100);
    Libpq checking;
    LibpqUpdater libpqUpdater(libpq, 101, 100, LibpqUpdater::Check::None);
    LibpqUpdater checkingUpdater(checking, 201, 100, LibpqUpdater::Check::AsRead);
    const std::vector<Side> sides = {
        {[&] { engineUpdater.Save(); }, engine.backend},
        {[&] { libpqUpdater.Save(); }, libpq.backend},
        {[&] { checkingUpdater.Save(); }, checking.backend},
    };
    std::vector<SideTimes> t;
    for (auto _ : state) {
        t = alternate(sides, 15, 100);
        state.SetIterationTime(t[0].cpu.back() / 100);
    }
    reportSides(t, {"alter one record: engine", "alter one record: libpq", "alter one record: libpq reading it again"},
                100);
    reportFigure("alter one record (edit, post, check it is unchanged, apply, commit) vs libpq's prepared update and "
                 "commit",
                 t[0], t[1]);
    reportRatio("the same vs libpq reading the record again by key, locked, and comparing before its update", t[0],
                t[2], 1.5);
}

} // namespace

BENCHMARK(BM_FirstScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PgBenchServer server("pg_bench");
    g_server = &server;
    server.Exec(server.Admin(), PgBenchServer::ItemTable("item_1000", 1000));
    server.Exec(server.Admin(), PgBenchServer::ItemTable("item_1000000", 1000000));
    server.Exec(server.Admin(), PgBenchServer::ItemTable("item_save", 1000));
    // Hint bits and the visibility map set now, not by the first rounds.
    server.Exec(server.Admin(), "VACUUM (FREEZE, ANALYZE)");
    // Saves start above the table's keys.
    g_nextKey = 1000000;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
