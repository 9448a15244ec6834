// The list screen on a table of 1,000,000 rows against the same screen on
// 1,000 rows, and its re-sort by a title click against the engine alone
// opening the same statement; then scrolling to the end of the big table.
// Runs in-process over a demo suite database, the module loaded as the host
// loads it. Prints each figure and its ratio at the end.

#include "GridListScreen.h"
#include "DemoSuite.h"
#include "ItemTables.h"
#include "GoalTable.h"
#include "ModuleSession.h"
#include "RoundRatios.h"
#include "RowsPainted.h"

#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBGrid.h"
#include "ui/data/GridTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Kind = TF_GridLista::GridKind;

constexpr int SmallTable = 1000;
constexpr int BigTable = 1000000;
// A screenful as the engine-only comparison reads it: more rows than the
// screen's grid shows at its size.
constexpr int ScreenRows = 30;
// The indexed column a title click sorts by, as the grids number columns.
constexpr int NameColumn = 1;

Kind kindOf(const benchmark::State& state) { return state.range(0) == 0 ? Kind::Plain : Kind::Rich; }

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Stops the program with what went wrong: a figure taken over a failed
// screen means nothing.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "list_screen_bench: %s\n", qPrintable(what));
    std::exit(1);
}

ModuleSession* g_session = nullptr;

void checkNoErrors(const char* during)
{
    const QStringList errors = g_session->TakeErrors();
    if (!errors.isEmpty())
        fail(QStringLiteral("%1: %2").arg(QLatin1String(during), errors.join(QStringLiteral("; "))));
}

// One side's samples, for the figures shown beside the ratios. The machine
// is shared: a ratio is the median of per-round ratios, the two sides of a
// round sampled in turn so that both see the same load.
class Samples {
public:
    void Add(double seconds) { seconds_.push_back(seconds); }
    double MedianUs() const
    {
        if (seconds_.empty())
            return 0.0;
        std::vector<double> sorted = seconds_;
        std::sort(sorted.begin(), sorted.end());
        const size_t middle = sorted.size() / 2;
        const double median = sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
        return median * 1e6;
    }

private:
    std::vector<double> seconds_;
};

// A list screen that is closed and destroyed on every way out.
struct OpenScreen {
    OpenScreen(int rows, Kind kind)
        : screen(ui::CreateForm<TF_GridLista>(nullptr, item_tables::QualifiedName(rows), kind)),
          painted(screen->Table())
    {
    }
    ~OpenScreen()
    {
        screen->Close();
        QApplication::processEvents();
    }

    // Shows the screen (its rights read, its query opened) until the grid
    // painted its first rows.
    double ShowSeconds()
    {
        const auto start = Clock::now();
        screen->Show();
        painted.Wait();
        const double took = secondsBetween(start, Clock::now());
        checkNoErrors("showing the list");
        return took;
    }

    std::unique_ptr<TF_GridLista> screen;
    RowsPainted painted;
};

double showOnce(int rows, Kind kind)
{
    OpenScreen open(rows, kind);
    return open.ShowSeconds();
}

// The two sides' times over a block of iterations: one round of a ratio.
// A single iteration lasts a fraction of a millisecond, which one
// interruption of the machine multiplies; over a block, the spread of the
// rounds says something.
class Rounds {
public:
    void Add(double value, double peer)
    {
        value_ += value;
        peer_ += peer;
        if (++count_ == Block) {
            ratios_.Add(value_, peer_);
            value_ = peer_ = 0;
            count_ = 0;
        }
    }
    const RoundRatios& Ratios() const { return ratios_; }

private:
    static constexpr int Block = 50;
    RoundRatios ratios_;
    double value_ = 0, peer_ = 0;
    int count_ = 0;
};

// A ratio's median and spread as counters, for the table at the end.
void countRatios(benchmark::State& state, const Rounds& rounds)
{
    const RoundRatios& ratios = rounds.Ratios();
    state.counters["ratio"] = ratios.Median();
    state.counters["ratio_lowest"] = ratios.Lowest();
    state.counters["ratio_highest"] = ratios.Highest();
    state.counters["rounds"] = static_cast<double>(ratios.Rounds());
}

// The screen over 1,000 rows and over 1,000,000 rows, shown in turn (which
// goes first swapped every time); the benchmark's own time is the big
// table's.
void BM_ListScreen_FirstScreen(benchmark::State& state)
{
    const Kind kind = kindOf(state);
    Samples small, big;
    Rounds ratios;
    bool bigFirst = false;
    for (auto _ : state) {
        double bigSeconds = 0;
        if (bigFirst)
            bigSeconds = showOnce(BigTable, kind);
        const double smallSeconds = showOnce(SmallTable, kind);
        if (!bigFirst)
            bigSeconds = showOnce(BigTable, kind);
        small.Add(smallSeconds);
        big.Add(bigSeconds);
        ratios.Add(bigSeconds, smallSeconds);
        state.SetIterationTime(bigSeconds);
        bigFirst = !bigFirst;
    }
    state.counters["small_us"] = small.MedianUs();
    state.counters["big_us"] = big.MedianUs();
    countRatios(state, ratios);
}

// What a title click on the name column does, through the handler each
// kind of grid calls.
void clickNameTitle(TF_GridLista& screen)
{
    if (screen.grdItens)
        screen.CliqueTitulo(screen.grdItens->Columns().Items(NameColumn));
    else
        screen.cxgItensTV->HeaderClick(screen.cxgItensTV->Columns(NameColumn));
}

// A screenful read through the fields, as a caller of the engine alone
// reads it.
double readScreenful(db::TDataSet& q)
{
    double sum = 0;
    for (int i = 0; i < ScreenRows && !q.Eof(); ++i, q.Next())
        for (int f = 0; f < q.FieldCount(); ++f)
            sum += q.Fields(f)->AsString().size();
    return sum;
}

double engineAloneSeconds(const QStringList& sql)
{
    const auto start = Clock::now();
    auto q = CreateQuery(sql);
    q->Open();
    benchmark::DoNotOptimize(readScreenful(*q));
    return secondsBetween(start, Clock::now());
}

// A title click on the big table's name column until its first screen is
// painted, and in turn the engine alone opening the statement the click
// made. The click's own handler (statement rewritten, query reopened, first
// rows read, grid reset) is told apart from what follows it (the grid's
// deferred layout and its paint).
void BM_ListScreen_SortByTitleClick(benchmark::State& state)
{
    OpenScreen open(BigTable, kindOf(state));
    open.ShowSeconds();
    Samples click, handler, engine;
    Rounds ratios;
    double paints = 0;
    bool engineFirst = false;
    for (auto _ : state) {
        // The statement the last click made: the one the next click reopens
        // with the other direction is of the same cost.
        const double engineBefore = engineFirst ? engineAloneSeconds(open.screen->MainTable->SQL()) : 0;
        open.painted.Reset();
        const auto start = Clock::now();
        clickNameTitle(*open.screen);
        const auto handled = Clock::now();
        open.painted.Wait();
        const auto shown = Clock::now();
        const double engineSeconds = engineFirst ? engineBefore : engineAloneSeconds(open.screen->MainTable->SQL());
        state.SetIterationTime(secondsBetween(start, shown));
        click.Add(secondsBetween(start, shown));
        handler.Add(secondsBetween(start, handled));
        paints += open.painted.Paints();
        engine.Add(engineSeconds);
        ratios.Add(secondsBetween(start, shown), engineSeconds);
        engineFirst = !engineFirst;
    }
    state.counters["click_us"] = click.MedianUs();
    state.counters["handler_us"] = handler.MedianUs();
    state.counters["engine_us"] = engine.MedianUs();
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    countRatios(state, ratios);
    checkNoErrors("sorting by a title click");
}

// How long each drag of the scroll bar to its end took, in seconds.
using StepTimes = std::vector<double>;

// Drags the scroll bar to its end again and again, as a user does, until
// the grid has nothing more to fetch; each drag is painted before the next.
StepTimes scrollToEnd(ui::GridTableView& table, db::TDataSet& dataSet)
{
    QScrollBar* bar = table.verticalScrollBar();
    StepTimes steps;
    int stalled = 0;
    while (dataSet.CanFetchMore()) {
        const int before = dataSet.FetchedCount();
        const auto start = Clock::now();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        steps.push_back(secondsBetween(start, Clock::now()));
        stalled = dataSet.FetchedCount() == before ? stalled + 1 : 0;
        if (stalled > 1000)
            fail(QStringLiteral("scrolling stopped fetching at row %1").arg(before));
    }
    return steps;
}

// Mean time of up to `count` steps from `first`, in milliseconds.
double meanMs(const StepTimes& steps, size_t first, size_t count)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = first; i < steps.size() && n < count; ++i, ++n)
        sum += steps[i];
    return n ? sum / static_cast<double>(n) * 1e3 : 0.0;
}

void BM_ListScreen_ScrollToEnd(benchmark::State& state)
{
    constexpr size_t Sample = 1000;
    for (auto _ : state) {
        OpenScreen open(BigTable, kindOf(state));
        open.ShowSeconds();
        db::TDataSet& dataSet = *open.screen->MainTable;
        state.counters["first_screen_rows"] = dataSet.FetchedCount();
        const auto start = Clock::now();
        const StepTimes steps = scrollToEnd(*open.screen->Table(), dataSet);
        open.painted.Reset();
        open.screen->Table()->viewport()->update();
        open.painted.Wait();
        state.SetIterationTime(secondsBetween(start, Clock::now()));
        state.counters["end_rows"] = dataSet.FetchedCount();
        state.counters["grid_rows"] = open.screen->Table()->model()->rowCount();
        state.counters["steps"] = static_cast<double>(steps.size());
        state.counters["first_steps_ms"] = meanMs(steps, 0, Sample);
        state.counters["last_steps_ms"] = meanMs(steps, steps.size() > Sample ? steps.size() - Sample : 0, Sample);
        checkNoErrors("scrolling to the end");
    }
}

// Keeps each benchmark's time and counters by its name (the median when
// repetitions were asked for on the command line).
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            const std::string name = r.run_name.str();
            times[name] = r.real_accumulated_time / static_cast<double>(r.iterations) * 1e9;
            for (const auto& [counter, value] : r.counters)
                counters[name][counter] = value.value;
        }
    }

    // The time, in ns, of the benchmark whose name starts with `prefix`.
    double Time(const std::string& prefix) const
    {
        auto found = times.lower_bound(prefix);
        return found != times.end() && found->first.rfind(prefix, 0) == 0 ? found->second : 0.0;
    }
    double Counter(const std::string& prefix, const std::string& name) const
    {
        auto found = counters.lower_bound(prefix);
        if (found == counters.end() || found->first.rfind(prefix, 0) != 0)
            return 0.0;
        auto value = found->second.find(name);
        return value == found->second.end() ? 0.0 : value->second;
    }

private:
    std::map<std::string, double> times;
    std::map<std::string, std::map<std::string, double>> counters;
};

// The median of a benchmark's per-round ratios with its spread, beside the
// medians of its two sides.
void ratio(const Collector& c, const std::string& benchmarkName, const std::string& what, double valueUs,
           double baseUs, const char* baseName, double limit)
{
    const double r = c.Counter(benchmarkName, "ratio");
    std::printf("%-62s %9.1f us  vs %-30s %9.1f us  ratio %5.2f (goal <= %.2f) %s\n", what.c_str(), valueUs, baseName,
                baseUs, r, limit, r > 0 && r <= limit ? "ok" : "OVER");
    ReportRatioGoal("list", what + " vs " + baseName, r, c.Counter(benchmarkName, "ratio_lowest"),
                    c.Counter(benchmarkName, "ratio_highest"), static_cast<int>(c.Counter(benchmarkName, "rounds")),
                    limit);
}

const char* kindName(int kind) { return kind == 0 ? "plain grid" : "rich view"; }
// The grid kind as it shows in a benchmark's name.
std::string kindArg(int kind) { return kind == 0 ? "/0" : "/1"; }

void printFigures(const Collector& c)
{
    std::printf("\nFigures (medians of the samples; the two sides of a ratio sampled in turn):\n");
    for (int kind : {0, 1}) {
        const std::string name = "BM_ListScreen_FirstScreen" + kindArg(kind) + "/";
        ratio(c, name, std::string("list screen, ") + kindName(kind) + ": first screen, 1,000,000 rows",
              c.Counter(name, "big_us"), c.Counter(name, "small_us"), "same screen on 1,000 rows", 1.2);
    }
    for (int kind : {0, 1}) {
        const std::string name = "BM_ListScreen_SortByTitleClick" + kindArg(kind) + "/";
        const double engine = c.Counter(name, "engine_us");
        const double click = c.Counter(name, "click_us");
        const double handler = c.Counter(name, "handler_us");
        ratio(c, name, std::string("list screen, ") + kindName(kind) + ": title click re-sort, 1,000,000 rows", click,
              engine, "engine: open it, read 30 rows", 2.0);
        std::printf("    of which the click's handler (query reopened, grid reset) %.1f us = %.2f x the engine; "
                    "the grid's layout and paint after it %.1f us (%.1f paints)\n",
                    handler, engine > 0 ? handler / engine : 0.0, click - handler, c.Counter(name, "paints"));
    }
    for (int kind : {0, 1}) {
        const std::string name = "BM_ListScreen_ScrollToEnd" + kindArg(kind) + "/";
        std::printf("list screen, %s: scroll to the end of 1,000,000 rows %.2f s in %.0f steps (%.2f ms a step "
                    "over the first 1,000, %.2f ms over the last 1,000); rows fetched after the first screen %.0f, "
                    "at the end %.0f (grid rows %.0f)\n",
                    kindName(kind), c.Time(name) / 1e9, c.Counter(name, "steps"), c.Counter(name, "first_steps_ms"),
                    c.Counter(name, "last_steps_ms"), c.Counter(name, "first_screen_rows"), c.Counter(name, "end_rows"),
                    c.Counter(name, "grid_rows"));
    }
}

// The first show of a kind of grid loads fonts, styles and statements once
// for the program; neither table size should pay for that.
void warmUp()
{
    for (Kind kind : {Kind::Plain, Kind::Rich})
        for (int rows : {SmallTable, BigTable})
            showOnce(rows, kind);
}

} // namespace

BENCHMARK(BM_ListScreen_FirstScreen)->Arg(0)->Arg(1)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListScreen_SortByTitleClick)->Arg(0)->Arg(1)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListScreen_ScrollToEnd)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // No display is needed, as for the window tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the host's application, as the module finds it
    // The database holds password hashes: it goes with the folder.
    const std::unique_ptr<QTemporaryDir> folder = item_tables::BenchFolder(QStringLiteral("list_screen"));
    if (!folder->isValid())
        fail(QStringLiteral("no temporary folder: %1").arg(folder->errorString()));
    const QString path = item_tables::MakeDemoDatabase(*folder, SmallTable, BigTable);
    {
        ModuleSession session(path, demo_suite::FullUser);
        g_session = &session;
        warmUp();
        benchmark::Initialize(&argc, argv);
        Collector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        printFigures(collector);
        benchmark::Shutdown();
        g_session = nullptr;
    }
    return 0;
}
