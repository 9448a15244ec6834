// Exporting a list to a spreadsheet: the scale-model list of 1,000,000 rows
// written to XLSX as the command line writes it (its statement read once,
// front to back, through the grid of the list screen), against
// libxlsxwriter's own constant-memory mode writing the same values from
// memory. The two sides run in alternating rounds; the figure is the median
// of the per-round ratios, with its lowest and highest. Memory: the peak
// growth of the resident set while each side writes. Then the same list
// once through orvek-report --xlsx, the road a scheduled export takes: its
// time and its peak memory against a list of 10,000 rows.

#include "DemoSuite.h"
#include "GoalTable.h"
#include "ItemTables.h"
#include "ModuleSession.h"
#include "PeakMemory.h"

#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "db/Fields.h"
#include "listing/ListExport.h"
#include "scale/ScaleStatements.h"
#include "scale/U_Balanca.h"
#include "ui/Application.h"
#include "ui/data/CxGridTableView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Rows = 1000000;
constexpr int FewRows = 10000;
constexpr double TimeGoal = 2.0;
constexpr double MemoryGoalMb = 32.0;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "export_bench: %s\n", qPrintable(what));
    std::exit(1);
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

ModuleSession* g_session = nullptr;
QString g_database;
QString g_folder;

// ---------------------------------------------------------------- the table

// Fills the scale-model table with `rows` models straight through SQLite's
// C API (the triggers of the suite's schema still check every row).
void fillScaleModels(const QString& path, int rows)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(QStringLiteral("cannot open %1").arg(path));
    const std::string sql =
        "PRAGMA synchronous=NORMAL; BEGIN; DELETE FROM ORVEK_PCP__BALANCA; "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows) +
        ") INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, CASAS_DECIMAIS_PESO, "
        "PROTOCOLO_CAPTURA_PESO) SELECT i, 'MODELO ' || printf('%07d', (i * 7919) % " +
        std::to_string(rows) +
        "), CASE WHEN i % 3 = 0 THEN 'G' ELSE 'F' END, 2, 1 FROM n; COMMIT; PRAGMA wal_checkpoint(TRUNCATE);";
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        fail(QStringLiteral("filling the scale models: %1").arg(QString::fromUtf8(error ? error : "unknown")));
    sqlite3_close(db);
}

// ---------------------------------------------------------------- the sides

struct Run {
    double seconds = 0;
    // The processor time the process spent meanwhile: on a machine that
    // others share, the part of the time that is this work's own.
    double cpuSeconds = 0;
    double peakMb = 0;
};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

template <class Work> Run measured(Work work)
{
    const PeakMemory peak;
    const auto start = Clock::now();
    const double cpuStart = cpuSeconds();
    work();
    return {secondsSince(start), cpuSeconds() - cpuStart, peak.GrowthMb()};
}

// The scale-model list screen with its own grid, its statement read once
// front to back: what the command line does, on the list's own columns.
Run exportList(const QString& file)
{
    std::unique_ptr<TF_Balanca> screen(ui::CreateForm<TF_Balanca>(nullptr));
    screen->MainTable->SetUniDirectional(true);
    screen->MainTable->Open();
    TListExport exporter(TGridContent::Of(screen->grdBalancaDBTableView1));
    exporter.SheetName = screen->Caption();
    const Run run = measured([&] {
        if (!exporter.WriteTo(file, TExportFormat::Xlsx))
            fail(QStringLiteral("the export stopped"));
    });
    if (exporter.RowsWritten() != Rows)
        fail(QStringLiteral("%1 rows written instead of %2").arg(exporter.RowsWritten()).arg(Rows));
    return run;
}

// The values the list shows, held in memory for the peer.
struct Values {
    std::vector<double> ids;
    std::vector<std::string> names;
    std::vector<std::string> routines;
};

Values readValues()
{
    Values v;
    auto query = CreateQuery(scale_statements::ListSelect());
    query->SetUniDirectional(true);
    query->Open();
    db::TField* id = query->FieldByName(QStringLiteral("ID_BALANCA"));
    db::TField* name = query->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"));
    db::TField* routine = query->FieldByName(QStringLiteral("DESCRICAO_ROTINA"));
    for (; !query->Eof(); query->Next()) {
        v.ids.push_back(id->AsFloat());
        v.names.push_back(name->AsUtf8().toStdString());
        v.routines.push_back(routine->AsUtf8().toStdString());
    }
    return v;
}

// libxlsxwriter alone, in its constant-memory mode: the same sheet (bold
// headings kept in view, the key's number format, the widths) from memory.
Run writePeer(const Values& v, const QString& file)
{
    return measured([&] {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        lxw_workbook* workbook = workbook_new_opt(file.toLocal8Bit().constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Balança");
        lxw_format* bold = workbook_add_format(workbook);
        format_set_bold(bold);
        lxw_format* whole = workbook_add_format(workbook);
        format_set_num_format(whole, "0");
        worksheet_set_column(sheet, 0, 0, 107 / 7.0, nullptr);
        worksheet_set_column(sheet, 1, 1, 299 / 7.0, nullptr);
        worksheet_write_string(sheet, 0, 0, "Código", bold);
        worksheet_write_string(sheet, 0, 1, "Nome", bold);
        worksheet_write_string(sheet, 0, 2, "Rotina", bold);
        worksheet_freeze_panes(sheet, 1, 0);
        for (size_t r = 0; r < v.ids.size(); ++r) {
            const auto row = static_cast<lxw_row_t>(r + 1);
            worksheet_write_number(sheet, row, 0, v.ids[r], whole);
            worksheet_write_string(sheet, row, 1, v.names[r].c_str(), nullptr);
            worksheet_write_string(sheet, row, 2, v.routines[r].c_str(), nullptr);
        }
        if (workbook_close(workbook) != LXW_NO_ERROR)
            fail(QStringLiteral("libxlsxwriter could not write %1").arg(file));
    });
}

void BM_ScaleListToXlsx(benchmark::State& state)
{
    const Values values = readValues();
    if (static_cast<int>(values.ids.size()) != Rows)
        fail(QStringLiteral("the list holds %1 rows").arg(values.ids.size()));
    const QString ours = g_folder + QStringLiteral("/lista.xlsx");
    const QString peer = g_folder + QStringLiteral("/peer.xlsx");
    RoundRatios time, cpu;
    std::vector<double> ourTimes, peerTimes, ourPeaks, peerPeaks, ourSizes, peerSizes;
    bool oursFirst = true;
    for (auto _ : state) {
        Run o, p;
        if (oursFirst)
            o = exportList(ours);
        p = writePeer(values, peer);
        if (!oursFirst)
            o = exportList(ours);
        oursFirst = !oursFirst;
        state.SetIterationTime(o.seconds);
        time.Add(o.seconds, p.seconds);
        cpu.Add(o.cpuSeconds, p.cpuSeconds);
        ourTimes.push_back(o.seconds);
        peerTimes.push_back(p.seconds);
        ourPeaks.push_back(o.peakMb);
        peerPeaks.push_back(p.peakMb);
        ourSizes.push_back(QFileInfo(ours).size() / 1048576.0);
        peerSizes.push_back(QFileInfo(peer).size() / 1048576.0);
        QFile::remove(ours);
        QFile::remove(peer);
    }
    state.counters["ours_s"] = MedianOf(ourTimes);
    state.counters["peer_s"] = MedianOf(peerTimes);
    state.counters["ours_peak_mb"] = MedianOf(ourPeaks);
    state.counters["peer_peak_mb"] = MedianOf(peerPeaks);
    state.counters["ours_file_mb"] = MedianOf(ourSizes);
    state.counters["peer_file_mb"] = MedianOf(peerSizes);
    std::printf("\n1,000,000 rows to XLSX: %.2f s vs libxlsxwriter alone %.2f s; ratio %.2f [%.2f, %.2f] over %zu "
                "rounds (goal <= %.1f)\n",
                MedianOf(ourTimes), MedianOf(peerTimes), time.Median(), time.Lowest(), time.Highest(), time.Rounds(),
                TimeGoal);
    std::printf("processor time: ratio %.2f [%.2f, %.2f]\n", cpu.Median(), cpu.Lowest(), cpu.Highest());
    std::printf("peak memory growth while writing: %.1f MB vs libxlsxwriter alone %.1f MB (goal <= %.0f MB)\n",
                MedianOf(ourPeaks), MedianOf(peerPeaks), MemoryGoalMb);
    ReportRatioGoal("export", "scale-model list, 1,000,000 rows to XLSX vs libxlsxwriter constant-memory", time,
                    TimeGoal);
    ReportRatioGoal("export", "the same in processor time", cpu, TimeGoal);
    ReportAmountGoal("export", "peak memory growth exporting 1,000,000 rows", MedianOf(ourPeaks), "MB", MemoryGoalMb);
    ReportFigure("export", "libxlsxwriter alone: peak memory growth", MedianOf(peerPeaks), "MB");
    if (!g_session->TakeErrors().isEmpty())
        fail(QStringLiteral("errors while exporting"));
}

// ---------------------------------------------------------------- command line

struct ToolRun {
    double seconds;
    double peakMb;
};

// orvek-report --xlsx on the list's statement, narrowed to `rows` models;
// its time and the peak resident set of the process.
ToolRun runTool(int rows)
{
    const QString tool = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvek-report"));
    const QString output = g_folder + QStringLiteral("/tool.xlsx");
    QStringList sql = scale_statements::ListSelect();
    sql.insert(sql.indexOf(QStringLiteral("/* Clausula ORDER BY */")),
               QStringLiteral("WHERE B.ID_BALANCA <= %1").arg(rows));
    QProcess process;
    process.setProgram(tool);
    process.setArguments({QStringLiteral("--database"), g_database, QStringLiteral("--title"), QStringLiteral("Balança"),
                          QStringLiteral("--xlsx"), output, sql.join(QLatin1Char('\n'))});
    const auto start = Clock::now();
    process.start();
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        fail(QStringLiteral("orvek-report failed: %1").arg(QString::fromUtf8(process.readAllStandardError())));
    const double seconds = secondsSince(start);
    // The workbook says how far its sheet reaches: the headings and every row.
    QProcess dimension;
    dimension.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                           QStringLiteral("unzip -p \"$0\" xl/worksheets/sheet1.xml | head -c 400"),
                                           output});
    dimension.waitForFinished(600000);
    const QString expected = QStringLiteral("<dimension ref=\"A1:Q%1\"/>").arg(rows + 1);
    if (!QString::fromUtf8(dimension.readAllStandardOutput()).contains(expected))
        fail(QStringLiteral("the workbook of %1 rows does not hold %2").arg(rows).arg(expected));
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // The children's peak is the highest of any child so far: the small run
    // goes first.
    QFile::remove(output);
    return {seconds, usage.ru_maxrss / 1024.0};
}

void commandLine()
{
    if (!QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvek-report")))) {
        std::printf("orvek-report is not built beside the benchmark: the command-line run is left out\n");
        return;
    }
    const ToolRun few = runTool(FewRows);
    const ToolRun all = runTool(Rows);
    std::printf("orvek-report --xlsx: 1,000,000 rows in %.1f s, peak %.0f MB; 10,000 rows in %.1f s, peak %.0f MB\n",
                all.seconds, all.peakMb, few.seconds, few.peakMb);
    ReportFigure("export", "orvek-report --xlsx, 1,000,000 rows: time", all.seconds, "s");
    ReportAmountGoal("export", "orvek-report --xlsx: peak memory, 1,000,000 rows over 10,000 rows",
                     all.peakMb / few.peakMb, "x", 1.5);
}

} // namespace

BENCHMARK(BM_ScaleListToXlsx)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::unique_ptr<QTemporaryDir> folder = item_tables::BenchFolder(QStringLiteral("export"));
    if (!folder->isValid())
        fail(QStringLiteral("no temporary folder: %1").arg(folder->errorString()));
    g_folder = folder->path();
    g_database = demo_suite::FreshCopy(*folder);
    fillScaleModels(g_database, Rows);
    commandLine();
    {
        ModuleSession session(g_database, demo_suite::FullUser);
        g_session = &session;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_session = nullptr;
    }
    return 0;
}
