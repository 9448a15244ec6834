// The printed listing: a 50,000-row listing of five columns written to PDF
// against the same listing of 5,000 rows (time a row); its peak memory from
// a list screen against the same list scrolled to its end (the listing
// reads the list's own rows, which the list keeps as it would on scrolling),
// and read forward once as orvek-report reads it against 5,000 rows, so
// that the listing itself is seen not to grow with the rows; the time to the preview's first
// page over the 1,000,000-row table against the 1,000-row table; and the
// same from a list screen's print command, over the list's own data set.
// Each pair is run in alternating rounds; a figure is the median of the
// per-round ratios, with its lowest and highest. Runs in-process over a
// demo suite database, the module loaded as the host loads it.

#include "DemoSuite.h"
#include "GridListScreen.h"
#include "ItemTables.h"
#include "GoalTable.h"
#include "ModuleSession.h"
#include "PeakMemory.h"
#include "RowsPainted.h"

#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "listing/U_Listagem5.h"
#include "report/PreviewWindow.h"
#include "report/TQRLabel.h"
#include "ui/Form.h"
#include "ui/data/DBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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
    explicit Screen(const QStringList& sql, bool forwardOnly = false) : query(CreateQuery(sql))
    {
        query->SetUniDirectional(forwardOnly);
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

PdfRun writePdf(int rows, bool forwardOnly)
{
    Screen screen(fiveColumns(rows), forwardOnly);
    const auto listing = layOut(screen);
    const QString path = g_folder + QStringLiteral("/listagem.pdf");
    const PeakMemory peak;
    const auto start = Clock::now();
    listing->ExportToPdf(path);
    PdfRun run{secondsSince(start), peak.GrowthMb(), QFileInfo(path).size() / 1048576.0};
    QFile::remove(path);
    return run;
}

// The screen's listing's peer in memory: the same list scrolled to its end,
// holding every row the listing reads.
double scrolledToEndMb(int rows)
{
    Screen screen(fiveColumns(rows));
    const PeakMemory peak;
    screen.query->Last();
    return peak.GrowthMb();
}

void BM_Listing_Pdf50kRows(benchmark::State& state)
{
    Figure time{"listing to PDF, 50,000 rows x 5 columns: time a row", {}, 0, 0, "us", 1.5};
    Figure memory{"listing to PDF from a list, 50,000 rows: peak memory vs the list scrolled to its end",
                  {}, 0, 0, "MB", 1.5};
    Figure forward{"listing to PDF read forward once, 50,000 rows vs 5,000: peak memory growth", {}, 0, 0, "MB", 1.5};
    std::vector<double> bigTimes, smallTimes, bigPeaks, scrolledPeaks, forwardPeaks, fewForwardPeaks, sizes;
    bool bigFirst = true;
    for (auto _ : state) {
        PdfRun big{}, small{};
        if (bigFirst)
            big = writePdf(PdfRows, false);
        small = writePdf(FewPdfRows, false);
        if (!bigFirst)
            big = writePdf(PdfRows, false);
        const double scrolled = scrolledToEndMb(PdfRows);
        const PdfRun bigForward = writePdf(PdfRows, true);
        const PdfRun smallForward = writePdf(FewPdfRows, true);
        bigFirst = !bigFirst;
        state.SetIterationTime(big.seconds);
        time.ratios.Add(big.seconds / PdfRows, small.seconds / FewPdfRows);
        memory.ratios.Add(big.peakMb, scrolled);
        forward.ratios.Add(bigForward.peakMb, smallForward.peakMb);
        bigTimes.push_back(big.seconds);
        smallTimes.push_back(small.seconds);
        bigPeaks.push_back(big.peakMb);
        scrolledPeaks.push_back(scrolled);
        forwardPeaks.push_back(bigForward.peakMb);
        fewForwardPeaks.push_back(smallForward.peakMb);
        sizes.push_back(big.fileMb);
    }
    time.value = MedianOf(bigTimes) / PdfRows * 1e6;
    time.peer = MedianOf(smallTimes) / FewPdfRows * 1e6;
    memory.value = MedianOf(bigPeaks);
    memory.peer = MedianOf(scrolledPeaks);
    forward.value = MedianOf(forwardPeaks);
    forward.peer = MedianOf(fewForwardPeaks);
    state.counters["peak_mb"] = memory.value;
    state.counters["pdf_mb"] = MedianOf(sizes);
    state.counters["rows_per_s"] = PdfRows / MedianOf(bigTimes);
    g_figures.push_back(time);
    g_figures.push_back(memory);
    g_figures.push_back(forward);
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

// Times the big and the small side of a figure in alternating rounds, the
// big one first in every other round; an iteration's time is the big
// side's. Returns each round's difference, big less small, in ms.
std::vector<double> alternateRounds(benchmark::State& state, Figure& figure, bool bigFirst,
                                    const std::function<double()>& bigSide, const std::function<double()>& smallSide)
{
    std::vector<double> bigTimes, smallTimes, differences;
    for (auto _ : state) {
        double b = 0;
        if (bigFirst)
            b = bigSide();
        const double s = smallSide();
        if (!bigFirst)
            b = bigSide();
        bigFirst = !bigFirst;
        state.SetIterationTime(b);
        figure.ratios.Add(b, s);
        bigTimes.push_back(b * 1e3);
        smallTimes.push_back(s * 1e3);
        differences.push_back((b - s) * 1e3);
    }
    figure.value = MedianOf(bigTimes);
    figure.peer = MedianOf(smallTimes);
    return differences;
}

void BM_Preview_FirstPage(benchmark::State& state)
{
    Figure figure{"preview's first page, 1,000,000 rows vs 1,000 rows", {}, 0, 0, "ms", 1.2};
    Screen small(listOf(SmallTable)), big(listOf(BigTable));
    alternateRounds(
        state, figure, false, [&big] { return firstPreviewPage(big); }, [&small] { return firstPreviewPage(small); });
    g_figures.push_back(figure);
    checkNoErrors("showing the preview");
}

// ------------------------------------------------------- print command

// A list screen as the user has it when choosing Imprime: shown, its query
// open, its first rows painted. Closed on every way out.
struct ListScreen {
    ListScreen(int rows, TF_GridLista::GridKind kind)
        : screen(ui::CreateForm<TF_GridLista>(nullptr, item_tables::QualifiedName(rows), kind))
    {
        RowsPainted painted(screen->Table());
        screen->Show();
        painted.Wait();
        checkNoErrors("showing the list");
    }
    ~ListScreen()
    {
        screen->Close();
        QApplication::processEvents();
    }
    std::unique_ptr<TF_GridLista> screen;
};

// Ends the preview the print command opens as soon as it has painted its
// first page, noting when that was.
class FirstPageWatch : public QObject {
public:
    FirstPageWatch() { qApp->installEventFilter(this); }
    ~FirstPageWatch() override { qApp->removeEventFilter(this); }
    Clock::time_point PaintedAt() const { return paintedAt_; }
    bool Painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto* preview = dynamic_cast<report::PreviewWindow*>(watched)) {
            preview->OnPagePainted = [this, preview] {
                if (painted_)
                    return;
                painted_ = true;
                paintedAt_ = Clock::now();
                QMetaObject::invokeMethod(preview, &QDialog::reject, Qt::QueuedConnection);
            };
        }
        return false;
    }

private:
    bool painted_ = false;
    Clock::time_point paintedAt_;
};

double printCommandToFirstPage(ListScreen& list)
{
    FirstPageWatch watch;
    const auto start = Clock::now();
    list.screen->B_PrintClick(list.screen.get());
    if (!watch.Painted())
        fail(QStringLiteral("the print command's preview never painted its first page"));
    checkNoErrors("printing from the list");
    return std::chrono::duration<double>(watch.PaintedAt() - start).count();
}

void BM_ListPrint_FirstPage(benchmark::State& state)
{
    const auto kind = state.range(0) == 0 ? TF_GridLista::GridKind::Plain : TF_GridLista::GridKind::Rich;
    Figure figure{kind == TF_GridLista::GridKind::Plain
                      ? "print command's first page, plain grid, 1,000,000 rows vs 1,000"
                      : "print command's first page, rich grid, 1,000,000 rows vs 1,000",
                  {}, 0, 0, "ms", 1.2};
    ListScreen small(SmallTable, kind), big(BigTable, kind);
    const std::vector<double> differences =
        alternateRounds(state, figure, true, [&big] { return printCommandToFirstPage(big); },
                        [&small] { return printCommandToFirstPage(small); });
    state.counters["later_ms"] = MedianOf(differences);
    g_figures.push_back(figure);
    // What the user waits for beyond the small list's preview: within a
    // second.
    ReportAmountGoal("report", std::string(figure.what) + ": time beyond the 1,000-row list's", MedianOf(differences),
                     "ms", 1000);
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
    std::printf("(a time a row near 1 means each row costs the same; from a list, the rows the listing reads "
                "stay in the list as scrolling would keep them, so its memory is set against that; read forward "
                "once, a ratio near 1 means memory does not follow the rows)\n");
}

} // namespace

BENCHMARK(BM_Listing_Pdf50kRows)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview_FirstPage)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPrint_FirstPage)->Arg(0)->Arg(1)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// The offscreen platform says on every maximised preview that it cannot
// pass size hints on; that says nothing about the figures.
void quietSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietSizeHints);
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
