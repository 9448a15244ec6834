// The printed listing: a 50,000-row listing of five columns written to PDF
// (time and peak memory) against the same listing of 5,000 rows, so that
// memory is seen not to follow the rows; and the time to the preview's
// first page over the 1,000,000-row table against the 1,000-row table.
// Each pair is run in alternating rounds; a figure is the median of the
// per-round ratios, with its lowest and highest. Runs in-process over a
// demo suite database, the module loaded as the host loads it.

#include "DemoSuite.h"
#include "ItemTables.h"
#include "GoalTable.h"
#include "ModuleSession.h"
#include "PeakMemory.h"

#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "listing/U_Listagem5.h"
#include "report/PreviewWindow.h"
#include "report/TQRLabel.h"
#include "ui/data/DBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SmallTable = 1000;
constexpr int BigTable = 1000000;
constexpr int PdfRows = 50000;
constexpr int FewPdfRows = 5000;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "report_bench: %s\n", qPrintable(what));
    std::exit(1);
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

ModuleSession* g_session = nullptr;
QString g_folder;

void checkNoErrors(const char* during)
{
    const QStringList errors = g_session->TakeErrors();
    if (!errors.isEmpty())
        fail(QStringLiteral("%1: %2").arg(QLatin1String(during), errors.join(QStringLiteral("; "))));
}

// ---------------------------------------------------------------- ratios

struct Figure {
    const char* what;
    RoundRatios ratios;
    double value = 0, peer = 0; // medians of each side
    const char* unit;
    double goal;
};
std::vector<Figure> g_figures;

// ---------------------------------------------------------------- listing

// The screen's side of a listing: its query open on the table and a plain
// grid over it, as a list screen has them when Print is clicked.
struct Screen {
    explicit Screen(const QStringList& sql) : query(CreateQuery(sql))
    {
        query->Open();
        source.SetDataSet(query.get());
        grid.SetDataSource(&source);
    }
    std::unique_ptr<db::TQuery> query;
    db::TDataSource source;
    ui::TDBGrid grid{nullptr};
};

QStringList fiveColumns(int rows)
{
    return {QStringLiteral("SELECT T.ID, T.NOME, T.VALOR, T.DATA, T.VALOR * 2 DOBRO"),
            QStringLiteral("  FROM ") + item_tables::QualifiedName(BigTable) + QStringLiteral(" T"),
            QStringLiteral(" WHERE T.ID <= %1").arg(rows), QStringLiteral(" ORDER BY T.ID")};
}

QStringList listOf(int tableRows)
{
    return {QStringLiteral("SELECT T.ID, T.NOME, T.VALOR, T.DATA"),
            QStringLiteral("  FROM ") + item_tables::QualifiedName(tableRows) + QStringLiteral(" T"),
            QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
            QStringLiteral("ORDER BY T.NOME")};
}

std::unique_ptr<TF_Listagem5> layOut(Screen& screen)
{
    auto listing = std::make_unique<TF_Listagem5>(nullptr);
    listing->CriaRelatorio(&screen.grid);
    listing->QRLabel1->SetCaption(QStringLiteral("Listagem Itens"));
    return listing;
}

struct PdfRun {
    double seconds;
    double peakMb; // above what was resident before
    double fileMb;
};

PdfRun writePdf(int rows)
{
    Screen screen(fiveColumns(rows));
    const auto listing = layOut(screen);
    const QString path = g_folder + QStringLiteral("/listagem.pdf");
    const PeakMemory peak;
    const auto start = Clock::now();
    listing->ExportToPdf(path);
    PdfRun run{secondsSince(start), peak.GrowthMb(), QFileInfo(path).size() / 1048576.0};
    QFile::remove(path);
    return run;
}

void BM_Listing_Pdf50kRows(benchmark::State& state)
{
    Figure time{"listing to PDF, 50,000 rows x 5 columns: time a row", {}, 0, 0, "us", 1.5};
    Figure memory{"listing to PDF, 50,000 rows: peak memory growth", {}, 0, 0, "MB", 1.5};
    std::vector<double> bigTimes, smallTimes, bigPeaks, smallPeaks, sizes;
    bool bigFirst = true;
    for (auto _ : state) {
        PdfRun big{}, small{};
        if (bigFirst)
            big = writePdf(PdfRows);
        small = writePdf(FewPdfRows);
        if (!bigFirst)
            big = writePdf(PdfRows);
        bigFirst = !bigFirst;
        state.SetIterationTime(big.seconds);
        time.ratios.Add(big.seconds / PdfRows, small.seconds / FewPdfRows);
        memory.ratios.Add(big.peakMb, small.peakMb);
        bigTimes.push_back(big.seconds);
        smallTimes.push_back(small.seconds);
        bigPeaks.push_back(big.peakMb);
        smallPeaks.push_back(small.peakMb);
        sizes.push_back(big.fileMb);
    }
    time.value = MedianOf(bigTimes) / PdfRows * 1e6;
    time.peer = MedianOf(smallTimes) / FewPdfRows * 1e6;
    memory.value = MedianOf(bigPeaks);
    memory.peer = MedianOf(smallPeaks);
    state.counters["peak_mb"] = memory.value;
    state.counters["pdf_mb"] = MedianOf(sizes);
    state.counters["rows_per_s"] = PdfRows / MedianOf(bigTimes);
    g_figures.push_back(time);
    g_figures.push_back(memory);
    checkNoErrors("writing the PDF");
}

// From the print command to the preview's first page on the screen: the
// listing laid out from the grid, the preview composing its first page and
// painting it.
double firstPreviewPage(Screen& screen)
{
    const auto start = Clock::now();
    const auto listing = layOut(screen);
    report::PreviewWindow preview(*listing);
    bool painted = false;
    preview.OnPagePainted = [&painted] { painted = true; };
    preview.resize(1000, 800);
    preview.show();
    QElapsedTimer waited;
    waited.start();
    while (!painted) {
        QApplication::processEvents();
        if (waited.elapsed() > 60000)
            fail(QStringLiteral("the preview never painted its first page"));
    }
    const double seconds = secondsSince(start);
    preview.close();
    return seconds;
}

void BM_Preview_FirstPage(benchmark::State& state)
{
    Figure figure{"preview's first page, 1,000,000 rows vs 1,000 rows", {}, 0, 0, "ms", 1.2};
    Screen small(listOf(SmallTable)), big(listOf(BigTable));
    std::vector<double> bigTimes, smallTimes;
    bool bigFirst = false;
    for (auto _ : state) {
        double b = 0;
        if (bigFirst)
            b = firstPreviewPage(big);
        const double s = firstPreviewPage(small);
        if (!bigFirst)
            b = firstPreviewPage(big);
        bigFirst = !bigFirst;
        state.SetIterationTime(b);
        figure.ratios.Add(b, s);
        bigTimes.push_back(b * 1e3);
        smallTimes.push_back(s * 1e3);
    }
    figure.value = MedianOf(bigTimes);
    figure.peer = MedianOf(smallTimes);
    g_figures.push_back(figure);
    checkNoErrors("showing the preview");
}

void printFigures()
{
    std::printf("\nFigures (each pair in alternating rounds; ratio = median of the per-round ratios "
                "[lowest, highest]):\n");
    for (const Figure& f : g_figures)
        std::printf("%-52s %10.2f %s vs %10.2f %s  ratio %5.2f [%5.2f, %5.2f] over %zu rounds (goal <= %.2f) %s\n",
                    f.what, f.value, f.unit, f.peer, f.unit, f.ratios.Median(), f.ratios.Lowest(), f.ratios.Highest(),
                    f.ratios.Rounds(), f.goal, f.ratios.Median() <= f.goal ? "ok" : "OVER");
    for (const Figure& f : g_figures)
        ReportRatioGoal("report", f.what, f.ratios, f.goal);
    std::printf("(the PDF's peer is the same listing of 5,000 rows: a ratio near 1 means each row costs the "
                "same and memory does not follow the rows)\n");
}

} // namespace

BENCHMARK(BM_Listing_Pdf50kRows)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview_FirstPage)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::unique_ptr<QTemporaryDir> folder = item_tables::BenchFolder(QStringLiteral("report"));
    if (!folder->isValid())
        fail(QStringLiteral("no temporary folder: %1").arg(folder->errorString()));
    g_folder = folder->path();
    const QString path = item_tables::MakeDemoDatabase(*folder, SmallTable, BigTable);
    {
        ModuleSession session(path, demo_suite::FullUser);
        g_session = &session;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        printFigures();
        benchmark::Shutdown();
        g_session = nullptr;
    }
    return 0;
}
