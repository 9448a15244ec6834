// The four lookup dialogs over a table of 1,000,000 rows against the same
// dialog over 1,000 rows (time to the first painted screen), and an
// "Iniciado" search on the indexed name column against the engine alone
// opening the statement the search made and reading a screenful. The two
// sides of each ratio run in alternating rounds; each figure is the median
// of the per-round ratios, with their spread.

#include "DemoSuite.h"
#include "ItemTables.h"
#include "GoalTable.h"
#include "ModuleSession.h"
#include "RoundRatios.h"

#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "ui/RadioButton.h"
#include "ui/Edit.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBGrid.h"
#include "ui/data/GridTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The row counts double as table selectors: table(rows) passes them to QualifiedName, so each must
// match a table that MakeDemoDatabase was asked to build in main.
constexpr int SmallTable = 1000;
constexpr int BigTable = 1000000;
// Serves twice: engineAlone reads at most this many rows, and a prefix search that fetched fewer
// fails the run, because the two sides would no longer do comparable work.
constexpr int ScreenRows = 30;
// 100 names of the big table start with it, spread over the whole key range.
const QString Prefix = QStringLiteral("ITEM 00123");

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Ends the whole process with status 1, so callers may treat a failed check as final and need no
// error path of their own.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "search_dialogs_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Set by main only while its ModuleSession is alive; checkNoErrors dereferences it without a test,
// so it must run inside that span.
ModuleSession* g_session = nullptr;

// Turns errors the session collected into a failed run, since a dialog that reported an error
// would otherwise leave a meaningless time. `during` only labels the message.
void checkNoErrors(const char* during)
{
    const QStringList errors = g_session->TakeErrors();
    if (!errors.isEmpty())
        fail(QStringLiteral("%1: %2").arg(QLatin1String(during), errors.join(QStringLiteral("; "))));
}

// The ratios as counters of the benchmark's run, which main's collector reads.
void ReportCounters(const RoundRatios& ratios, benchmark::State& state)
{
    state.counters["ratio_median"] = ratios.Median();
    state.counters["ratio_p10"] = ratios.At(0.1);
    state.counters["ratio_p90"] = ratios.At(0.9);
    state.counters["rounds"] = static_cast<double>(ratios.Rounds());
}

// The moment a grid's viewport first paints rows.
class RowsPainted : public QObject {
public:
    // Watches the viewport rather than the table itself, because a scrolling view receives its
    // paint events there. The table must outlive this object, as the destructor takes the filter
    // off again.
    explicit RowsPainted(ui::GridTableView* table) : table_(table) { table_->viewport()->installEventFilter(this); }
    ~RowsPainted() override { table_->viewport()->removeEventFilter(this); }
    void Reset() { painted_ = false; }
    // Spins the event loop until the filter has seen a paint with rows, and returns the moment of
    // that paint, not the moment the loop noticed it. If the paint came before the call, it
    // returns at once with the stored time. After 60 seconds the run fails instead of hanging.
    Clock::time_point Wait()
    {
        QElapsedTimer waited;
        waited.start();
        while (!painted_) {
            QApplication::processEvents();
            if (waited.elapsed() > 60000)
                fail(QStringLiteral("the grid never painted its rows"));
        }
        return at_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // An empty model does not count, so a frame painted before the data arrives is passed
        // over. Only the first matching paint after construction or Reset sets the time; later
        // repaints leave it alone.
        if (!painted_ && event->type() == QEvent::Paint && table_->model() && table_->model()->rowCount() > 0) {
            painted_ = true;
            // Filters run before the widget handles the event, so the stamp marks the start of the
            // painting, not its end.
            at_ = Clock::now();
        }
        // False lets the event go on to the viewport, which still has to draw.
        return false;
    }

private:
    ui::GridTableView* table_;
    bool painted_ = false;
    Clock::time_point at_;
};

// Runs `act` from the event loop once a modal window is up.
void onNextModal(std::function<void()> act)
{
    // A modal Open blocks its caller, so the work has to be queued beforehand. The callback is
    // copied into the timer's slot because this function returns long before it runs; what the
    // callback captures by reference must live until then, which holds while the caller sits in
    // the blocking Open.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (!QApplication::activeModalWidget())
            return;
        // Stopped before act(), which processes events itself: a timer still running would fire
        // again and start the action a second time. Deletion is deferred because the timer is
        // still inside its own signal.
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(0);
}

QString table(int rows) { return item_tables::QualifiedName(rows); }

// One dialog as the benchmark drives it.
struct Dialog {
    const char* name;
    std::function<ui::TForm*()> form;
    std::function<ui::GridTableView*()> grid;
    std::function<db::TQuery*()> query;
    std::function<void(int rows)> open;             // shows it modally over the table
    std::function<void(const QString&)> startsWith; // its "Iniciado" search, letter case as typed
};

// Only db::EAbort is swallowed; any other exception still leaves the search.
void searchIgnoringTheSilentAbort(const std::function<void()>& search)
{
    try {
        search();
    } catch (const db::EAbort&) {
        // Two rows or more: the fuller dialogs stop the action on the first.
    }
}

// The order is part of the contract: the benchmark argument 0 to 3 picks an entry here, both when
// running and when printing the figures. The lambdas read the F_ globals when called, not when the
// list is built, so printFigures can build it just for the names.
std::vector<Dialog> dialogs()
{
    return {
        {"column search", [] { return F_PesquisaGlobal; }, [] { return F_PesquisaGlobal->DBGrid1->Table(); },
         [] { return F_PesquisaGlobal->Query; },
         [](int rows) {
             // This statement carries its own :WordSearch parameter, while the other dialogs are
             // given a plain SELECT.
             F_PesquisaGlobal->Query->SetSQL(QStringList{
                 QStringLiteral("SELECT ID, NOME, VALOR FROM %1 WHERE NOME LIKE :WordSearch").arg(table(rows))});
             F_PesquisaGlobal->WordSearch = true;
             F_PesquisaGlobal->ResultField = 1;
             F_PesquisaGlobal->Open();
         },
         [](const QString& text) {
             // The search mode and the text are set before the click, so the handler finds both in
             // place. The other entries keep the same order.
             F_PesquisaGlobal->RadioButton2->SetChecked(true);
             F_PesquisaGlobal->Word_Search->SetText(text);
             F_PesquisaGlobal->B_PesquisaClick(nullptr);
         }},
        {"word search", [] { return F_PesquisaGlobal2; }, [] { return F_PesquisaGlobal2->DBGrid1->Table(); },
         [] { return F_PesquisaGlobal2->Query; },
         [](int rows) {
             F_PesquisaGlobal2->Open(QStringLiteral("SELECT ID, NOME, VALOR FROM %1").arg(table(rows)), 1, 2, 2,
                                     pgWordSearch);
         },
         [](const QString& text) {
             F_PesquisaGlobal2->RadioIdentico->SetChecked(true);
             F_PesquisaGlobal2->Word_Search->SetText(text);
             F_PesquisaGlobal2->Pesquisar(nullptr);
         }},
        {"fuller word search", [] { return F_PesquisaGlobal5; }, [] { return F_PesquisaGlobal5->DBGrid1->Table(); },
         [] { return F_PesquisaGlobal5->Query; },
         [](int rows) {
             F_PesquisaGlobal5->Open(QStringLiteral("SELECT ID, NOME, VALOR FROM %1").arg(table(rows)), 1, 2, 1,
                                     pgWordSearch, QString());
         },
         [](const QString& text) {
             F_PesquisaGlobal5->RadioIdentico->SetChecked(true);
             F_PesquisaGlobal5->Word_Search->SetText(text);
             searchIgnoringTheSilentAbort([] { F_PesquisaGlobal5->Pesquisar(nullptr); });
         }},
        {"multi-select search", [] { return F_PesquisaGlobal5Report; },
         [] { return F_PesquisaGlobal5Report->cxGrid1DBTableView1->Table(); },
         [] { return F_PesquisaGlobal5Report->Query; },
         [](int rows) {
             TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
             p.Sql = QStringLiteral("SELECT 0 AS SEL, ID, NOME, VALOR FROM %1").arg(table(rows));
             p.DefaultField = 2;
             p.DefaultOperator = 1;
             p.utilizaMultiplasSelecao = true;
             F_PesquisaGlobal5Report->Open();
         },
         [](const QString& text) {
             F_PesquisaGlobal5Report->RadioIdentico->SetChecked(true);
             F_PesquisaGlobal5Report->Word_Search->SetText(text);
             searchIgnoringTheSilentAbort([] { F_PesquisaGlobal5Report->B_LocalizaClick(nullptr); });
         }},
    };
}

Dialog& dialogOf(const benchmark::State& state)
{
    // Built on first use and kept, so the returned reference stays valid across benchmark runs.
    static std::vector<Dialog> all = dialogs();
    return all.at(static_cast<size_t>(state.range(0)));
}

// From asking for the dialog to its first painted rows.
double firstScreen(Dialog& d, int rows)
{
    d.form(); // the instance exists from load
    // Installed before the dialog opens, so that its very first paint with rows is not missed.
    RowsPainted painted(d.grid());
    Clock::time_point shown;
    onNextModal([&] {
        shown = painted.Wait();
        // Closing the dialog from inside the callback is what lets d.open return below; without it
        // the benchmark would wait forever.
        d.form()->SetModalResult(ui::mrCancel);
    });
    const auto start = Clock::now();
    d.open(rows);
    checkNoErrors("showing the dialog");
    // `shown` was stamped during the paint, so neither closing the dialog nor the error check
    // counts in the result.
    return secondsBetween(start, shown);
}

// Measures both tables in every round and swaps the order each time: small then big, big then
// small, and so on. Caches or drift that favour whichever side runs second therefore do not always
// favour the same table.
void BM_SearchDialog_FirstScreen(benchmark::State& state)
{
    Dialog& d = dialogOf(state);
    RoundRatios ratios;
    bool bigFirst = false;
    for (auto _ : state) {
        double small = 0, big = 0;
        if (bigFirst)
            big = firstScreen(d, BigTable);
        small = firstScreen(d, SmallTable);
        if (!bigFirst)
            big = firstScreen(d, BigTable);
        // Manual time is the big table's alone, so the reported time and the one-second minimum
        // ignore the small table's share. The ratio is big over small: 12 ms against 10 ms adds
        // 1.2.
        state.SetIterationTime(big);
        ratios.Add(big, small);
        bigFirst = !bigFirst;
    }
    ReportCounters(ratios, state);
}

// The engine alone: the same statement and parameter values, opened, a
// screenful read through the fields.
double engineAlone(const QStringList& sql, const db::TParams& params)
{
    // The clock starts before the query is created, so creation, binding, opening and reading all
    // count for the engine.
    const auto start = Clock::now();
    auto q = CreateQuery(sql);
    for (int i = 0; i < params.Count(); ++i)
        q->ParamByName(params.Items(i).Name()).SetValue(params.Items(i).Value());
    q->Open();
    double sum = 0;
    for (int i = 0; i < ScreenRows && !q->Eof(); ++i, q->Next())
        for (int f = 0; f < q->FieldCount(); ++f)
            sum += q->Fields(f)->AsString().size();
    // The summed text lengths are not needed; handing them over keeps the compiler from dropping
    // the reads as unused.
    benchmark::DoNotOptimize(sum);
    return secondsBetween(start, Clock::now());
}

// In one showing over the big table: the "Iniciado" search until its rows
// are painted, and the engine alone on the statement it made, in turn.
void BM_SearchDialog_StartsWithSearch(benchmark::State& state)
{
    Dialog& d = dialogOf(state);
    RoundRatios ratios;
    onNextModal([&] {
        RowsPainted painted(d.grid());
        // Waits for the unfiltered list first, so that opening the dialog does not fall into the
        // first search's time.
        painted.Wait();
        // The first round has to start with the dialog: `sql` is empty until a search has left its
        // statement in it. From the second round on the sides alternate.
        bool engineFirst = false;
        QStringList sql;
        for (auto _ : state) {
            double engine = 0;
            if (engineFirst)
                engine = engineAlone(sql, d.query()->Params());
            // Clears the flag left by the previous round; otherwise Wait would return the old time
            // at once.
            painted.Reset();
            const auto start = Clock::now();
            d.startsWith(Prefix);
            const double search = secondsBetween(start, painted.Wait());
            if (d.query()->FetchedCount() < ScreenRows)
                fail(QStringLiteral("the search found %1 rows").arg(d.query()->FetchedCount()));
            // Copied now because the empty search at the end of the round may replace the dialog's
            // statement.
            sql = d.query()->SQL();
            if (!engineFirst)
                engine = engineAlone(sql, d.query()->Params());
            state.SetIterationTime(search);
            ratios.Add(search, engine);
            engineFirst = !engineFirst;
            // The next round searches from the unfiltered list again.
            d.startsWith(QString());
        }
        d.form()->SetModalResult(ui::mrCancel);
    });
    d.open(BigTable);
    checkNoErrors("searching");
    ReportCounters(ratios, state);
}

// Prints the usual console table through the base class and also keeps each run's ratio counters,
// so that printFigures can list them after all the benchmarks have finished.
class Collector : public benchmark::ConsoleReporter {
public:
    struct Figure {
        std::string name;
        double median, p10, p90, rounds;
    };
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto get = [&r](const char* c) {
                auto found = r.counters.find(c);
                // A counter the run did not set reads as 0.
                return found == r.counters.end() ? 0.0 : found->second.value;
            };
            figures.push_back(
                {r.run_name.str(), get("ratio_median"), get("ratio_p10"), get("ratio_p90"), get("rounds")});
        }
    }
    std::vector<Figure> figures;
};

void printFigures(const Collector& c)
{
    std::printf("\nFigures: median of the per-round ratios (10th to 90th percentile), sides in alternating rounds\n");
    for (const auto& f : c.figures) {
        const bool firstScreen = f.name.find("FirstScreen") != std::string::npos;
        const double goal = firstScreen ? 1.2 : 2.0;
        const size_t slash = f.name.find('/');
        // Takes the single digit after the first slash as the dialog's index:
        // "BM_SearchDialog_FirstScreen/2/..." gives '2' - '0' = 2, the third entry of dialogs().
        // An index of 10 or more would be cut to its first digit.
        const int index = slash == std::string::npos ? 0 : f.name.at(slash + 1) - '0';
        std::printf("%-22s %-58s %5.2f (%5.2f to %5.2f, %3.0f rounds) goal <= %.1f %s\n",
                    dialogs().at(static_cast<size_t>(index)).name,
                    firstScreen ? "first screen, 1,000,000 rows vs 1,000 rows"
                                : "\"Iniciado\" search, 1,000,000 rows vs the engine alone",
                    f.median, f.p10, f.p90, f.rounds, goal, f.median <= goal ? "ok" : "OVER");
        ReportRatioGoal("search",
                        std::string(dialogs().at(static_cast<size_t>(index)).name) +
                            (firstScreen ? ": first screen, 1,000,000 rows vs 1,000 rows"
                                         : ": \"Iniciado\" search, 1,000,000 rows vs the engine alone"),
                        f.median, f.p10, f.p90, static_cast<int>(f.rounds), goal);
    }
}

} // namespace

// One run per dialog index. Manual time makes the library use the values given to SetIterationTime
// instead of the loop's wall time, which would include the other side of each ratio.
BENCHMARK(BM_SearchDialog_FirstScreen)->DenseRange(0, 3)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchDialog_StartsWithSearch)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Has to be set before QApplication is built, which picks its platform plugin then. A value
    // already in the environment wins; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::unique_ptr<QTemporaryDir> folder = item_tables::BenchFolder(QStringLiteral("search_dialogs"));
    if (!folder->isValid())
        fail(QStringLiteral("no temporary folder: %1").arg(folder->errorString()));
    const QString path = item_tables::MakeDemoDatabase(*folder, SmallTable, BigTable);
    {
        // The inner block ends the session, and with it its use of the database, before the
        // temporary folder goes away.
        ModuleSession session(path, demo_suite::FullUser);
        g_session = &session;
        benchmark::Initialize(&argc, argv);
        Collector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        printFigures(collector);
        benchmark::Shutdown();
        g_session = nullptr;
    }
    return 0;
}
