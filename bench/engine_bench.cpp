// The engine against its peers doing the same work on the same files: the
// SQLite C API converting as the fields do (numbers as double, texts as
// QString, dates as QDateTime), Qt's own QSqlQuery on its SQLite driver, and
// for orvek-sql the sqlite3 shell. The two sides of a figure run in
// alternating rounds; a figure is the median of the per-round ratios, with
// its spread. Memory is what the process holds resident, measured
// in-process, and for the tools the peak resident size of their process.

#include "GoalTable.h"
#include "RecordSaver.h"
#include "RecordUpdater.h"
#include "RoundRatios.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Driver.h"
#include "db/Session.h"
#include "db/sql/OracleTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <unistd.h>

extern char** environ;

namespace {

const std::string kProgram = "engine";
QString g_folder;

// CPU time of this thread: the machine is shared, and time others' builds
// take from us is no figure of ours.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double secondsOf(const std::function<void()>& work)
{
    const double start = threadSeconds();
    work();
    return threadSeconds() - start;
}

// The engine names the local time zone in TZ when it loads, so that the C
// library resolves it once instead of on every date (see Format.cpp). A
// peer runs in its own process without the engine: while a peer's side
// runs, the environment is the one this program started with.
bool g_startedWithoutTz = false;

// A peer is given the engine's environment for the goals, so that the
// figure is the engine's own cost with the zone out of the picture on both
// sides; run as its own process, it shows what a program without the
// engine's setting pays.
class AsItsOwnProcess {
public:
    explicit AsItsOwnProcess(bool withEngineEnvironment) : change_(g_startedWithoutTz && !withEngineEnvironment)
    {
        if (change_)
            unsetenv("TZ");
    }
    ~AsItsOwnProcess()
    {
        if (change_)
            setenv("TZ", ":/etc/localtime", 1);
    }

private:
    bool change_;
};

bool startedWithoutTz()
{
    QFile environment(QStringLiteral("/proc/self/environ"));
    if (!environment.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& entry : environment.readAll().split('\0'))
        if (entry.startsWith("TZ="))
            return false;
    return true;
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "engine_bench: %s\n", what.c_str());
    std::exit(1);
}

void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        fail(error ? error : "sqlite3_exec failed");
}

// ---------------------------------------------------------------- files

QString itemPath(int rows) { return QDir(g_folder).filePath(QStringLiteral("item_%1.db").arg(rows)); }
// Saves go to a file of their own, so that the read figures keep their sizes.
QString savePath() { return QDir(g_folder).filePath(QStringLiteral("save.db")); }
QString scalePath() { return QDir(g_folder).filePath(QStringLiteral("scale_1000000.db")); }
// The tables the translated statements read, under the suite's names.
QString weighingPath() { return QDir(g_folder).filePath(QStringLiteral("weighings_1000.db")); }
// Rows of 100 KiB of text each: wider than any chunk the row store starts with.
QString widePath() { return QDir(g_folder).filePath(QStringLiteral("wide_200.db")); }

void createFile(const QString& path, const std::string& ddl, const std::string& fill)
{
    if (QFile::exists(path))
        return;
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    exec(db, ddl);
    exec(db, fill);
    sqlite3_close(db);
}

std::string counting(int rows)
{
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) + ") ";
}

// Five columns, the key indexed: a number, a name, a quantity, a price and
// a date (dates of a real table change, and cross a daylight-saving change).
void createItems(const QString& path, int rows)
{
    createFile(path,
               "CREATE TABLE ITEM (ID NUMBER(10) PRIMARY KEY, NAME VARCHAR2(40), QTY NUMBER(10), "
               "PRICE NUMBER(12,2), CREATED DATE)",
               counting(rows) + "INSERT INTO ITEM SELECT i, 'item number ' || i, i % 1000, i * 0.25, "
                                "datetime('2026-01-01 08:00:00', '+' || (i % 400) || ' days') FROM n");
}

// The scale-model table's shape: sixteen columns, mostly small numbers and
// short texts; `rows` models filled in.
std::string scaleModelTable(const std::string& name, int rows)
{
    return "CREATE TABLE " + name +
           " (ID_BALANCA NUMBER(10) PRIMARY KEY, NOME_MODELO_BALANCA VARCHAR2(60), "
           "ROTINA VARCHAR2(1), CARACTER_INICIO VARCHAR2(10), CARACTER_FIM VARCHAR2(10), "
           "POSICAO_CARATER_ESTABILIZACAO NUMBER(4), CARACTER_PESO VARCHAR2(10), POSICAO_INICIO_PESO NUMBER(4), "
           "TAMANHO_PESO NUMBER(4), CASAS_DECIMAIS_PESO NUMBER(2), UTILIZA_ESTABILIZACAO_BALANCA VARCHAR2(1), "
           "QUANTIDADE_VERIFICACAO_PESO NUMBER(4), PROTOCOLO_CAPTURA_PESO VARCHAR2(1), "
           "FORMA_ENVIO_PESO VARCHAR2(1), POSICAO_INICIO_SEQ_PESAGEM NUMBER(4), TAMANHO_SEQ_PESAGEM NUMBER(4));" +
           counting(rows) + "INSERT INTO " + name +
           " SELECT i, 'TOLEDO MODELO ' || i, 'G', char(2), char(13), 1, 'E', 4, 7, 2, 'S', 3, 'C', 'A', 12, 3 "
           "FROM n;";
}

void createScaleModels() { createFile(scalePath(), scaleModelTable("BALANCA", 1000000), ""); }

constexpr int kWideRows = 200;
constexpr int kWideBytes = 100 * 1024;

void createWideRows()
{
    createFile(widePath(), "CREATE TABLE WIDE (ID INTEGER PRIMARY KEY, BODY TEXT)",
               counting(kWideRows) + "INSERT INTO WIDE SELECT i, substr(replace(hex(zeroblob(" +
                   std::to_string(kWideBytes) + ")), '0', char(65 + i % 26)), 1, " + std::to_string(kWideBytes) +
                   ") FROM n");
}

const char* const kOrdered = "SELECT ID, NAME, QTY, PRICE, CREATED FROM ITEM ORDER BY ID";
const char* const kScaleModels = "SELECT * FROM BALANCA ORDER BY ID_BALANCA";

// ---------------------------------------------------------------- the sides

struct Engine {
    explicit Engine(const QString& path)
    {
        static int count = 0;
        database.SetDatabaseName(QStringLiteral("Bench_%1").arg(++count));
        database.SetParams({QStringLiteral("SERVER NAME=") + path, QStringLiteral("SQLITE EXTENSION=")});
        database.Open();
    }
    db::TDatabase database;
};

// The suite's SQLite extension where the engine finds it when a database
// names none: beside the engine's library. Empty when it is not there.
std::string suiteExtensionBesideEngine()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&db::FindDriver), &info) || !info.dli_fname)
        return {};
    const std::filesystem::path path = std::filesystem::path(info.dli_fname).parent_path() / "orvek_suite.so";
    return std::filesystem::exists(path) ? path.string() : std::string();
}

// Set up as the engine sets up its connection to a file it writes, the
// suite's extension included when the engine loads it (its session tables
// put the connection's temporary database in every transaction).
struct CApi {
    explicit CApi(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA journal_size_limit=4194304; "
                 "PRAGMA foreign_keys=ON; PRAGMA case_sensitive_like=ON;");
        static const std::string extension = suiteExtensionBesideEngine();
        if (extension.empty())
            return;
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
        char* error = nullptr;
        if (sqlite3_load_extension(db, extension.c_str(), "sqlite3_orveksuite_init", &error) != SQLITE_OK)
            fail(error ? error : "cannot load the suite's extension");
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    }
    ~CApi() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

struct QtSql {
    explicit QtSql(const QString& path)
    {
        static int count = 0;
        name = QStringLiteral("bench_qt_%1").arg(++count);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            fail("Qt's SQLite driver cannot open the bench file (is libqt6sql6-sqlite installed?)");
    }
    ~QtSql() { QSqlDatabase::removeDatabase(name); }
    QSqlDatabase database() const { return QSqlDatabase::database(name); }
    QString name;
};

// Dates are ISO text in the file; every side turns them into a QDateTime.
QDateTime isoDateTime(const unsigned char* s)
{
    auto num = [s](int from, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i)
            v = v * 10 + (s[from + i] - '0');
        return v;
    };
    return QDateTime(QDate(num(0, 4), num(5, 2), num(8, 2)), QTime(num(11, 2), num(14, 2), num(17, 2)));
}

double useRow(sqlite3_stmt* stmt)
{
    return sqlite3_column_double(stmt, 0) +
           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).size() +
           sqlite3_column_double(stmt, 2) + sqlite3_column_double(stmt, 3) +
           isoDateTime(sqlite3_column_text(stmt, 4)).date().day();
}

double useQuery(const QSqlQuery& q)
{
    const QByteArray created = q.value(4).toString().toLatin1();
    return q.value(0).toDouble() + q.value(1).toString().size() + q.value(2).toDouble() + q.value(3).toDouble() +
           isoDateTime(reinterpret_cast<const unsigned char*>(created.constData())).date().day();
}

double useFields(db::TDataSet& q)
{
    return q.Fields(0)->AsFloat() + q.Fields(1)->AsString().size() + q.Fields(2)->AsFloat() + q.Fields(3)->AsFloat() +
           q.Fields(4)->AsDateTime().date().day();
}

double engineRead(Engine& engine, int rows, bool forwardOnly)
{
    db::TQuery q;
    q.SetDatabaseName(engine.database.DatabaseName());
    q.SetSQL(QString::fromLatin1(kOrdered));
    q.SetUniDirectional(forwardOnly);
    q.Open();
    double sum = 0;
    for (int i = 0; i < rows && !q.Eof(); ++i, q.Next())
        sum += useFields(q);
    return sum;
}

double capiRead(CApi& c, int rows, bool withEngineEnvironment = false)
{
    AsItsOwnProcess peer(withEngineEnvironment);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(c.db, kOrdered, -1, &stmt, nullptr);
    double sum = 0;
    for (int i = 0; i < rows && sqlite3_step(stmt) == SQLITE_ROW; ++i)
        sum += useRow(stmt);
    sqlite3_finalize(stmt);
    return sum;
}

double qtRead(QtSql& qt, int rows, bool withEngineEnvironment = false)
{
    AsItsOwnProcess peer(withEngineEnvironment);
    QSqlQuery q(qt.database());
    q.setForwardOnly(true);
    q.exec(QString::fromLatin1(kOrdered));
    double sum = 0;
    for (int i = 0; i < rows && q.next(); ++i)
        sum += useQuery(q);
    return sum;
}

constexpr int AllRows = 1 << 30;

// Runs `sides` in turn, `rounds` times, each side `repeats` times a round;
// the first side starts every other round. Returns each side's seconds per
// round.
std::vector<std::vector<double>> alternate(const std::vector<std::function<void()>>& sides, int rounds, int repeats)
{
    std::vector<std::vector<double>> seconds(sides.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t side = round % 2 ? sides.size() - 1 - k : k;
            seconds[side].push_back(secondsOf([&] {
                for (int r = 0; r < repeats; ++r)
                    sides[side]();
            }));
        }
    }
    return seconds;
}

// Each side's median time, shown beside the ratios.
void reportSides(const std::vector<std::vector<double>>& seconds, const std::vector<std::string>& names, int repeats,
                 double scale, const std::string& unit)
{
    for (size_t i = 0; i < seconds.size() && i < names.size(); ++i) {
        std::vector<double> sorted = seconds[i];
        std::sort(sorted.begin(), sorted.end());
        ReportFigure(kProgram, names[i], sorted[sorted.size() / 2] / repeats * scale, unit);
    }
}

RoundRatios ratiosOf(const std::vector<double>& value, const std::vector<double>& peer)
{
    RoundRatios ratios;
    for (size_t i = 0; i < value.size() && i < peer.size(); ++i)
        ratios.Add(value[i], peer[i]);
    return ratios;
}

// ---------------------------------------------------------------- figures

// The goals compare the engine with peers given the engine's time zone
// setting, so that both sides make their dates at the same cost; the
// figures against peers run as processes of their own (each date asking the
// C library for the zone again) are shown beside them.
void reportAgainstOwnProcess(const std::string& what, const RoundRatios& ratios)
{
    ReportFigure(kProgram, what + " (median of " + std::to_string(ratios.Rounds()) + " rounds)", ratios.Median(), "x");
}

void BM_FirstScreen(benchmark::State& state)
{
    Engine big(itemPath(1000000)), small(itemPath(1000));
    CApi capi(itemPath(1000000));
    QtSql qt(itemPath(1000000));
    std::vector<std::function<void()>> sides = {
        [&] { benchmark::DoNotOptimize(engineRead(big, 50, false)); },
        [&] { benchmark::DoNotOptimize(capiRead(capi, 50, true)); },
        [&] { benchmark::DoNotOptimize(qtRead(qt, 50, true)); },
        [&] { benchmark::DoNotOptimize(engineRead(small, 50, false)); },
        [&] { benchmark::DoNotOptimize(capiRead(capi, 50)); },
        [&] { benchmark::DoNotOptimize(qtRead(qt, 50)); },
    };
    std::vector<std::vector<double>> t;
    for (auto _ : state) {
        t = alternate(sides, 15, 100);
        state.SetIterationTime(t[0].back() / 100);
    }
    reportSides(t,
                {"first 50 rows: engine (CPU time)", "first 50 rows: C API", "first 50 rows: QSqlQuery forward-only",
                 "first 50 rows of 1,000: engine", "first 50 rows: C API as a process of its own",
                 "first 50 rows: QSqlQuery as a process of its own"},
                100, 1e6, "us");
    ReportRatioGoal(kProgram, "open an ordered select, first 50 of 1,000,000 rows, vs the C API", ratiosOf(t[0], t[1]),
                    1.3);
    ReportRatioGoal(kProgram, "the same vs QSqlQuery forward-only", ratiosOf(t[0], t[2]), 0.7);
    ReportRatioGoal(kProgram, "the same on 1,000,000 rows vs on 1,000 rows", ratiosOf(t[0], t[3]), 1.2);
    reportAgainstOwnProcess("first 50 rows: engine vs the C API as a process of its own", ratiosOf(t[0], t[4]));
    reportAgainstOwnProcess("first 50 rows: engine vs QSqlQuery as a process of its own", ratiosOf(t[0], t[5]));
}

void BM_FullScan(benchmark::State& state)
{
    Engine engine(itemPath(1000000));
    CApi capi(itemPath(1000000));
    QtSql qt(itemPath(1000000));
    std::vector<std::function<void()>> sides = {
        [&] { benchmark::DoNotOptimize(engineRead(engine, AllRows, false)); },
        [&] { benchmark::DoNotOptimize(engineRead(engine, AllRows, true)); },
        [&] { benchmark::DoNotOptimize(capiRead(capi, AllRows, true)); },
        [&] { benchmark::DoNotOptimize(qtRead(qt, AllRows, true)); },
        [&] { benchmark::DoNotOptimize(capiRead(capi, AllRows)); },
    };
    std::vector<std::vector<double>> t;
    for (auto _ : state) {
        t = alternate(sides, 5, 1);
        state.SetIterationTime(t[0].back());
    }
    reportSides(t,
                {"full scan: engine, default dataset (CPU time)", "full scan: engine, forward-only", "full scan: C API",
                 "full scan: QSqlQuery forward-only", "full scan: C API as a process of its own"},
                1, 1e3, "ms");
    ReportRatioGoal(kProgram, "read 1,000,000 rows through every field, default dataset, vs the C API",
                    ratiosOf(t[0], t[2]), 1.4);
    ReportRatioGoal(kProgram, "the same, forward-only dataset, vs the C API", ratiosOf(t[1], t[2]), 1.2);
    ReportRatioGoal(kProgram, "the same, default dataset, vs QSqlQuery forward-only", ratiosOf(t[0], t[3]), 0.75);
    ReportRatioGoal(kProgram, "the same, forward-only dataset, vs QSqlQuery forward-only", ratiosOf(t[1], t[3]), 0.75);
    reportAgainstOwnProcess("full scan: default dataset vs the C API as a process of its own", ratiosOf(t[0], t[4]));
    reportAgainstOwnProcess("full scan: forward-only dataset vs the C API as a process of its own",
                            ratiosOf(t[1], t[4]));
}

// Memory the process holds, in MiB: its resident size once the heap gave
// back what it could. The engine maps the memory its rows take outside the
// heap, so the heap's own count would miss it; the peers are measured the
// same way.
double residentMiB()
{
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        fail("cannot read /proc/self/statm");
    std::fclose(statm);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_Memory(benchmark::State& state)
{
    for (auto _ : state) {
        Engine engine(scalePath());
        {
            db::TQuery q;
            q.SetDatabaseName(engine.database.DatabaseName());
            q.SetSQL(QString::fromLatin1(kScaleModels));
            const double before = residentMiB();
            q.Open();
            const int rows = q.RecordCount();
            if (rows != 1000000)
                fail("the scale-model file does not hold 1,000,000 rows");
            ReportAmountGoal(kProgram, "memory of a default dataset holding 1,000,000 scale-model rows",
                             residentMiB() - before, "MiB", 200);
        }
        {
            QtSql qt(scalePath());
            QSqlQuery q(qt.database());
            const double before = residentMiB();
            q.exec(QString::fromLatin1(kScaleModels));
            q.last();
            ReportFigure(kProgram, "memory of QSqlQuery holding the same rows", residentMiB() - before, "MiB");
        }
        {
            db::TQuery q;
            q.SetDatabaseName(engine.database.DatabaseName());
            q.SetSQL(QString::fromLatin1(kScaleModels));
            q.SetUniDirectional(true);
            const double before = residentMiB();
            q.Open();
            double most = 0;
            for (int i = 0; !q.Eof(); ++i, q.Next())
                if (i % 100000 == 0)
                    most = std::max(most, residentMiB() - before);
            ReportAmountGoal(kProgram, "memory of a forward-only dataset reading them (most seen)", most, "MiB", 5);
        }
    }
}

// Keys above every key of earlier runs on the same files.
int g_nextKey = 0;

void startKeysAfterMax()
{
    CApi c(savePath());
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(c.db, "SELECT MAX(ID) FROM ITEM", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        g_nextKey = sqlite3_column_int(stmt, 0) + 1000;
    sqlite3_finalize(stmt);
}

// Dates as the file keeps them ("yyyy-MM-dd HH:mm:ss", 19 characters),
// written digit by digit as the engine writes the dates it binds.
void isoText(const QDateTime& value, char* out)
{
    int year = 0, month = 0, day = 0;
    value.date().getDate(&year, &month, &day);
    const QTime time = value.time();
    auto put = [&out](int number, int width, char after) {
        for (int i = width - 1; i >= 0; --i, number /= 10)
            out[i] = static_cast<char>('0' + number % 10);
        out[width] = after;
        out += width + 1;
    };
    put(year, 4, '-');
    put(month, 2, '-');
    put(day, 2, ' ');
    put(time.hour(), 2, ':');
    put(time.minute(), 2, ':');
    put(time.second(), 2, '\0');
}

// The C API's prepared insert in a transaction of its own, committed as the
// engine commits, given the values a save is given and converting them as
// the engine must (the text to UTF-8, the date to the file's text). With
// `readyMadeBytes` it binds constant bytes instead, converting nothing: that
// figure is shown beside the goal.
class CApiSaver {
public:
    CApiSaver(CApi& c, bool readyMadeBytes) : c_(c), readyMade_(readyMadeBytes)
    {
        sqlite3_prepare_v2(c.db, "INSERT INTO ITEM (ID, NAME, QTY, PRICE, CREATED) VALUES (?1, ?2, ?3, ?4, ?5)", -1,
                           &stmt_, nullptr);
        sqlite3_prepare_v2(c.db, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
        sqlite3_prepare_v2(c.db, "COMMIT", -1, &commit_, nullptr);
    }
    ~CApiSaver()
    {
        sqlite3_finalize(stmt_);
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
    }
    void Save(int key)
    {
        run(begin_);
        sqlite3_bind_double(stmt_, 1, key);
        sqlite3_bind_double(stmt_, 3, RecordSaver::Quantity);
        sqlite3_bind_double(stmt_, 4, RecordSaver::Price);
        if (readyMade_) {
            sqlite3_bind_text(stmt_, 2, "new item", -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt_, 5, "2026-12-15 08:00:00", -1, SQLITE_STATIC);
        } else {
            const QByteArray name = RecordSaver::Name().toUtf8();
            char created[20];
            isoText(RecordSaver::Created(), created);
            sqlite3_bind_text(stmt_, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt_, 5, created, 19, SQLITE_TRANSIENT);
        }
        run(stmt_);
        run(commit_);
    }

private:
    void run(sqlite3_stmt* s)
    {
        if (sqlite3_step(s) != SQLITE_DONE)
            fail(sqlite3_errmsg(c_.db));
        sqlite3_reset(s);
    }
    CApi& c_;
    bool readyMade_;
    sqlite3_stmt* stmt_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

void BM_Save(benchmark::State& state)
{
    Engine engine(savePath());
    CApi capi(savePath());
    RecordSaver engineSaver(engine.database, QStringLiteral("ITEM"));
    CApiSaver capiSaver(capi, false);
    CApiSaver readyMadeSaver(capi, true);
    std::vector<std::vector<double>> t;
    for (auto _ : state) {
        t = alternate({[&] { engineSaver.Save(++g_nextKey); }, [&] { capiSaver.Save(++g_nextKey); },
                       [&] { engineSaver.SaveThroughConnection(++g_nextKey); },
                       [&] { readyMadeSaver.Save(++g_nextKey); }},
                      31, 200);
        state.SetIterationTime(t[0].back() / 200);
    }
    reportSides(t,
                {"save one record: engine", "save one record: the C API", "save one record: engine's connection alone",
                 "save one record: the C API binding ready-made bytes"},
                200, 1e6, "us");
    ReportRatioGoal(kProgram, "save one record (insert, post, apply, commit) vs the C API's prepared insert",
                    ratiosOf(t[0], t[1]), 1.2);
    ReportRatioFigure(kProgram, "the same vs the C API binding ready-made bytes", ratiosOf(t[0], t[3]));
    ReportRatioFigure(kProgram, "the insert through the engine's connection alone vs the C API", ratiosOf(t[2], t[1]));
}

// The C API's prepared update of one record in a transaction of its own,
// committed as the engine commits, setting the columns the engine's modify
// statement sets with the values the record was read with (kept as read, as
// a screen holds them) and the new quantity. Checking, it first does what
// the engine's save does against a lost update: inside the transaction it
// reads the record again by its key and compares the columns the update
// sets with the values as read, refusing the save when one differs. Its
// records are keys `first` to `first + count - 1`, apart from every other
// side's, so that no side changes a record under another.
class CApiUpdater {
public:
    enum class Check { None, AsRead };

    CApiUpdater(CApi& c, int first, int count, Check check) : c_(c), first_(first), count_(count), check_(check)
    {
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(c.db, "SELECT NAME, QTY, PRICE, CREATED FROM ITEM WHERE ID >= ?1 ORDER BY ID LIMIT ?2", -1,
                           &read, nullptr);
        sqlite3_bind_int(read, 1, first);
        sqlite3_bind_int(read, 2, count);
        while (sqlite3_step(read) == SQLITE_ROW)
            rows_.push_back({textOf(read, 0), sqlite3_column_double(read, 1), sqlite3_column_double(read, 2),
                             textOf(read, 3)});
        sqlite3_finalize(read);
        sqlite3_prepare_v2(c.db, "SELECT NAME, QTY, PRICE, CREATED FROM ITEM WHERE ID = ?1", -1, &readAgain_,
                           nullptr);
        sqlite3_prepare_v2(c.db, "UPDATE ITEM SET NAME = ?1, QTY = ?2, PRICE = ?3, CREATED = ?4 WHERE ID = ?5", -1,
                           &stmt_, nullptr);
        sqlite3_prepare_v2(c.db, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
        sqlite3_prepare_v2(c.db, "COMMIT", -1, &commit_, nullptr);
    }
    ~CApiUpdater()
    {
        sqlite3_finalize(readAgain_);
        sqlite3_finalize(stmt_);
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
    }
    void Save()
    {
        Row& row = rows_[next_];
        const int key = first_ + next_;
        run(begin_);
        if (check_ == Check::AsRead && !unchanged(row, key))
            fail("the record changed under the C API's update");
        row.quantity = ++quantity_;
        sqlite3_bind_text(stmt_, 1, row.name.data(), static_cast<int>(row.name.size()), SQLITE_STATIC);
        sqlite3_bind_double(stmt_, 2, row.quantity);
        sqlite3_bind_double(stmt_, 3, row.price);
        sqlite3_bind_text(stmt_, 4, row.created.data(), static_cast<int>(row.created.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt_, 5, key);
        run(stmt_);
        run(commit_);
        next_ = (next_ + 1) % count_;
    }

private:
    struct Row {
        std::string name;
        double quantity;
        double price;
        std::string created;
    };
    static std::string textOf(sqlite3_stmt* s, int column)
    {
        return {reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                static_cast<size_t>(sqlite3_column_bytes(s, column))};
    }
    static bool sameText(sqlite3_stmt* s, int column, const std::string& asRead)
    {
        const unsigned char* stored = sqlite3_column_text(s, column);
        const size_t size = static_cast<size_t>(sqlite3_column_bytes(s, column));
        return stored && size == asRead.size() && std::memcmp(stored, asRead.data(), size) == 0;
    }
    bool unchanged(const Row& row, int key)
    {
        sqlite3_bind_int(readAgain_, 1, key);
        const bool found = sqlite3_step(readAgain_) == SQLITE_ROW;
        const bool same = found && sameText(readAgain_, 0, row.name) &&
                          sqlite3_column_double(readAgain_, 1) == row.quantity &&
                          sqlite3_column_double(readAgain_, 2) == row.price && sameText(readAgain_, 3, row.created);
        sqlite3_reset(readAgain_);
        return same;
    }
    void run(sqlite3_stmt* s)
    {
        if (sqlite3_step(s) != SQLITE_DONE)
            fail(sqlite3_errmsg(c_.db));
        sqlite3_reset(s);
    }
    CApi& c_;
    int first_;
    int count_;
    Check check_;
    int next_ = 0;
    double quantity_ = 0;
    std::vector<Row> rows_;
    sqlite3_stmt* readAgain_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

// Altering a record that was read: the engine's save checks that no one
// changed the record meanwhile. Two peers: the C API's bare update, and the
// C API doing the same check.
void BM_Update(benchmark::State& state)
{
    Engine engine(savePath());
    CApi capi(savePath());
    RecordUpdater engineUpdater(engine.database, QStringLiteral("ITEM"), 100);
    CApiUpdater capiUpdater(capi, 101, 100, CApiUpdater::Check::None);
    CApiUpdater checkingUpdater(capi, 201, 100, CApiUpdater::Check::AsRead);
    std::vector<std::vector<double>> t;
    for (auto _ : state) {
        t = alternate({[&] { engineUpdater.Save(); }, [&] { capiUpdater.Save(); }, [&] { checkingUpdater.Save(); }},
                      31, 200);
        state.SetIterationTime(t[0].back() / 200);
    }
    reportSides(t,
                {"alter one record: engine", "alter one record: the C API",
                 "alter one record: the C API reading it again"},
                200, 1e6, "us");
    ReportRatioFigure(kProgram,
                      "alter one record (edit, post, check it is unchanged, apply, commit) vs the C API's prepared "
                      "update",
                      ratiosOf(t[0], t[1]));
    ReportRatioGoal(kProgram,
                    "the same vs the C API reading the record again by key and comparing before its update",
                    ratiosOf(t[0], t[2]), 1.2);
}

// 20,000 saves on one dataset: the last thousand against the first. A
// dataset only grows, so each round is a fresh dataset.
void BM_SaveFlat(benchmark::State& state)
{
    Engine engine(savePath());
    RoundRatios ratios;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            RecordSaver saver(engine.database, QStringLiteral("ITEM"));
            const double first = secondsOf([&] {
                for (int i = 0; i < 1000; ++i)
                    saver.Save(++g_nextKey);
            });
            for (int i = 0; i < 18000; ++i)
                saver.Save(++g_nextKey);
            const double last = secondsOf([&] {
                for (int i = 0; i < 1000; ++i)
                    saver.Save(++g_nextKey);
            });
            ratios.Add(last, first);
            state.SetIterationTime(last);
        }
    }
    ReportRatioGoal(kProgram, "the last 1,000 of 20,000 saves on one dataset vs the first 1,000", ratios, 1.1);
}

// ---------------------------------------------------------------- orvek-sql

struct ProcessRun {
    double seconds = 0;
    double peakMiB = 0;
};

ProcessRun runQuietly(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        fail("cannot start " + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    // The CPU the process used, for the same reason as threadSeconds().
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    run.seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // A spawned process starts as a copy of this one until it runs its
    // program, and its peak counts that copy: the figure is taken while
    // this process is still small (the benchmark runs first).
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(args[0] + " failed");
    return run;
}

void BM_OrvekSql(benchmark::State& state)
{
    const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    const std::string file = itemPath(1000000).toStdString();
    const std::vector<std::string> tool = {folder + "/orvek-sql", "--database", file, kOrdered};
    const std::vector<std::string> shell = {"/usr/bin/sqlite3", "-batch", "-separator", "\t", file, kOrdered};
    if (access(tool[0].c_str(), X_OK) != 0 || access(shell[0].c_str(), X_OK) != 0)
        state.SkipWithError("orvek-sql or the sqlite3 shell is missing");
    RoundRatios ratios;
    double peak = 0;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            ProcessRun a, b;
            if (round % 2) {
                b = runQuietly(shell);
                a = runQuietly(tool);
            } else {
                a = runQuietly(tool);
                b = runQuietly(shell);
            }
            ratios.Add(a.seconds, b.seconds);
            peak = std::max(peak, a.peakMiB);
            state.SetIterationTime(a.seconds);
        }
    }
    ReportRatioGoal(kProgram, "orvek-sql printing 1,000,000 rows vs the sqlite3 shell", ratios, 1.5);
    ReportAmountGoal(kProgram, "orvek-sql printing 1,000,000 rows, peak resident size", peak, "MiB", 50);
}

// The scale-model list's select as the module writes it, with its clause
// markers and a filter.
QString scaleListSelect()
{
    return QStringLiteral(
        "SELECT /*PRG #9117*/ B.ID_BALANCA, B.NOME_MODELO_BALANCA, B.ROTINA, B.CARACTER_INICIO, B.CARACTER_FIM,\n"
        "       B.POSICAO_CARATER_ESTABILIZACAO, B.CARACTER_PESO, B.POSICAO_INICIO_PESO, B.TAMANHO_PESO,\n"
        "       B.CASAS_DECIMAIS_PESO, B.UTILIZA_ESTABILIZACAO_BALANCA, B.QUANTIDADE_VERIFICACAO_PESO,\n"
        "       DECODE(B.ROTINA, 'G', 'Genérica', 'Fixa') DESCRICAO_ROTINA, B.PROTOCOLO_CAPTURA_PESO,\n"
        "       B.FORMA_ENVIO_PESO, B.POSICAO_INICIO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM\n"
        "  FROM ORVEK_PCP.BALANCA B\n/* Clausula WHERE */\nWHERE\n  \"NOME_MODELO_BALANCA\" LIKE '%TOLEDO%'\n"
        "/* Clausula ORDER BY */\nORDER BY B.ID_BALANCA");
}

// Some 2 KB of the Oracle people type: date arithmetic, ||, NVL, DECODE,
// TO_CHAR, an outer join with (+), a ROWNUM limit, literals and comments.
// `groups` tells how many groups of weighing columns (PESO_k, TIPO_k,
// LOTE_k, DATA_k) it reads.
QString twoKilobyteStatement(int* groups = nullptr)
{
    QStringList lines = {QStringLiteral("SELECT * FROM (SELECT /* lista de pesagens */ P.ID_PESAGEM,")};
    int i = 0;
    for (; lines.join(QLatin1Char('\n')).size() < 1700; ++i)
        lines << QStringLiteral("       NVL(P.PESO_%1, 0) * 1.5 + DECODE(P.TIPO_%1, 'A', 1, 'B', 2, 0) - 1/24 VALOR_%1,"
                                "  'Lote ' || P.LOTE_%1 || ' - ' || TO_CHAR(P.DATA_%1 + 1, 'DD/MM/YYYY') TEXTO_%1,")
                     .arg(i);
    lines << QStringLiteral("       B.NOME_MODELO_BALANCA")
          << QStringLiteral("  FROM ORVEK_PCP.PESAGEM P, ORVEK_PCP.BALANCA B")
          << QStringLiteral(" WHERE B.ID_BALANCA(+) = P.ID_BALANCA")
          << QStringLiteral("   AND P.DATA >= TRUNC(SYSDATE) - 30 AND P.OBS <> 'it''s' -- comentário")
          << QStringLiteral(" ORDER BY P.DATA DESC) WHERE ROWNUM <= :LIMITE");
    if (groups)
        *groups = i;
    return lines.join(QLatin1Char('\n'));
}

// 1,000 scale models and 1,000 weighings of the last three weeks, each
// weighing on one of the models.
void createWeighings()
{
    int groups = 0;
    twoKilobyteStatement(&groups);
    std::string columns, values;
    for (int k = 0; k < groups; ++k) {
        const std::string n = std::to_string(k);
        columns += ", PESO_" + n + " NUMBER(12,3), TIPO_" + n + " VARCHAR2(1), LOTE_" + n + " VARCHAR2(20), DATA_" +
                   n + " DATE";
        values += ", i * 0.5 + " + n + ", substr('ABC', (i + " + n + ") % 3 + 1, 1), 'L' || i, " +
                  "datetime('now', 'localtime', '-' || ((i + " + n + ") % 21) || ' days')";
    }
    createFile(weighingPath(),
               scaleModelTable("ORVEK_PCP__BALANCA", 1000) +
                   "CREATE TABLE ORVEK_PCP__PESAGEM (ID_PESAGEM NUMBER(10) PRIMARY KEY, ID_BALANCA NUMBER(10), "
                   "DATA DATE, OBS VARCHAR2(40)" +
                   columns + ")",
               counting(1000) + "INSERT INTO ORVEK_PCP__PESAGEM SELECT i, i, "
                                "datetime('now', 'localtime', '-' || (i % 21) || ' days'), 'pesagem ' || i" +
                   values + " FROM n");
}

// Opening a statement as a screen does: its rows up to the first fetch.
// The connection has translated it before, so the open is the engine's and
// the database's work alone.
void engineOpen(Engine& engine, const QString& sql)
{
    db::TQuery q;
    q.SetDatabaseName(engine.database.DatabaseName());
    q.SetSQL(sql);
    if (sql.contains(QLatin1String(":LIMITE")))
        q.ParamByName(QStringLiteral("LIMITE")).SetAsInteger(50);
    q.Open();
    benchmark::DoNotOptimize(q.Eof());
}

// Translating a statement against opening that statement on 1,000-row
// tables, in alternating rounds; beside it, against opening the ordered
// select of the other figures on 1,000 rows and reading its first 50.
void BM_Translate(benchmark::State& state)
{
    db::sql::TargetDialect dialect;
    dialect.schemas = {QStringLiteral("ORVEK"), QStringLiteral("ORVEK_PCP"), QStringLiteral("ORVEK_FIS")};
    const QString list = scaleListSelect();
    const QString twoKilobytes = twoKilobyteStatement();
    Engine small(itemPath(1000));
    Engine weighings(weighingPath());
    std::vector<std::function<void()>> sides = {
        [&] { benchmark::DoNotOptimize(db::sql::Translate(list, dialect)); },
        [&] { benchmark::DoNotOptimize(db::sql::Translate(twoKilobytes, dialect)); },
        [&] { benchmark::DoNotOptimize(engineRead(small, 50, false)); },
        [&] { engineOpen(weighings, list); },
        [&] { engineOpen(weighings, twoKilobytes); },
    };
    std::vector<std::vector<double>> t;
    for (auto _ : state) {
        t = alternate(sides, 15, 20);
        state.SetIterationTime(t[1].back() / 20);
    }
    reportSides(t,
                {"translate the list select with its markers", "translate a 2 KB statement",
                 "open an ordered select on 1,000 rows, first 50", "open the list select on 1,000 scale models",
                 "open the 2 KB statement on 1,000 weighings"},
                20, 1e6, "us");
    ReportRatioGoal(kProgram, "translate the list select vs opening it on 1,000 rows", ratiosOf(t[0], t[3]), 0.1);
    ReportRatioGoal(kProgram, "translate the 2 KB statement vs opening it on 1,000 rows", ratiosOf(t[1], t[4]), 0.1);
    ReportRatioFigure(kProgram, "translate the list select vs opening the ordered select on 1,000 rows",
                      ratiosOf(t[0], t[2]));
    ReportRatioFigure(kProgram, "translate the 2 KB statement vs opening the ordered select on 1,000 rows",
                      ratiosOf(t[1], t[2]));
}

// Reading rows of 100 KiB through the default dataset, which keeps them,
// against the C API reading them once.
void BM_WideRows(benchmark::State& state)
{
    const char* const wide = "SELECT ID, BODY FROM WIDE ORDER BY ID";
    Engine engine(widePath());
    CApi capi(widePath());
    const auto engineSide = [&] {
        db::TQuery q;
        q.SetDatabaseName(engine.database.DatabaseName());
        q.SetSQL(QString::fromLatin1(wide));
        q.Open();
        qint64 sum = 0;
        for (; !q.Eof(); q.Next())
            sum += q.Fields(0)->AsInteger() + q.Fields(1)->AsString().size();
        if (sum != qint64(kWideRows) * (kWideRows + 1) / 2 + qint64(kWideRows) * kWideBytes)
            fail("the wide rows did not read back whole");
    };
    const auto capiSide = [&] {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(capi.db, wide, -1, &stmt, nullptr);
        qint64 sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            sum += sqlite3_column_int64(stmt, 0) +
                   QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).size();
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    };
    std::vector<std::vector<double>> t;
    for (auto _ : state) {
        t = alternate({engineSide, capiSide}, 5, 1);
        state.SetIterationTime(t[0].back());
    }
    reportSides(t, {"200 rows of 100 KiB: engine, default dataset", "200 rows of 100 KiB: C API"}, 1, 1e3, "ms");
    ReportRatioFigure(kProgram, "read 200 rows of 100 KiB, default dataset, vs the C API", ratiosOf(t[0], t[1]));
}

// The write-ahead log while a list sits open part-way on one connection and
// another connection commits 10,000 times: a list sorted by a column other
// than its key, and a joined one. The log must stay near the 4 MiB it is
// cut back to, and the commits must not slow down as it would grow.
void BM_LogWithASortedListOpen(benchmark::State& state)
{
    const QString path = QDir(g_folder).filePath(QStringLiteral("log_with_list.db"));
    QFile::remove(path);
    createItems(path, 10000);
    const QString log = path + QStringLiteral("-wal");
    struct Shape {
        const char* name;
        const char* select;
    };
    const Shape shapes[] = {
        {"a name-sorted list", "SELECT ID, NAME, QTY FROM ITEM ORDER BY NAME"},
        {"a joined list", "SELECT I.ID, I.NAME, J.PRICE FROM ITEM I, ITEM J WHERE J.ID = I.ID ORDER BY I.NAME"},
    };
    for (auto _ : state) {
        double seconds = 0;
        for (const Shape& shape : shapes) {
            Engine engine(path);
            db::TQuery list;
            list.SetDatabaseName(engine.database.DatabaseName());
            list.SetSQL(QString::fromLatin1(shape.select));
            list.Open();
            CApi other(path);
            exec(other.db, "PRAGMA synchronous=OFF");
            sqlite3_stmt* update = nullptr;
            sqlite3_prepare_v2(other.db, "UPDATE ITEM SET QTY = QTY + 1 WHERE ID = ?1", -1, &update, nullptr);
            qint64 largest = 0;
            std::vector<double> thousands;
            for (int round = 0; round < 10; ++round) {
                thousands.push_back(secondsOf([&] {
                    for (int i = 0; i < 1000; ++i) {
                        sqlite3_bind_int(update, 1, 1 + (round * 1000 + i) % 10000);
                        if (sqlite3_step(update) != SQLITE_DONE)
                            fail(sqlite3_errmsg(other.db));
                        sqlite3_reset(update);
                    }
                }));
                largest = std::max(largest, QFileInfo(log).size());
            }
            sqlite3_finalize(update);
            seconds += std::accumulate(thousands.begin(), thousands.end(), 0.0);
            ReportAmountGoal(kProgram,
                             std::string("write-ahead log, largest, while ") + shape.name + " sits open (10,000 commits)",
                             double(largest) / (1024.0 * 1024.0), "MiB", 6);
            RoundRatios slowing;
            slowing.Add(thousands.back(), thousands.front());
            ReportRatioFigure(kProgram, std::string("the last 1,000 of those commits vs the first 1,000, ") + shape.name,
                              slowing);
            if (list.RecordCount() != 10000)
                fail(std::string(shape.name) + " did not read on to its 10,000 rows");
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

BENCHMARK(BM_OrvekSql)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScan)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFlat)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Translate)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WideRows)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogWithASortedListOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    g_startedWithoutTz = startedWithoutTz();
    QCoreApplication app(argc, argv);
    // Saves on a disk would time its syncs, not the engine: the files live
    // in memory when the machine has a memory file system.
    QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                             ? QStringLiteral("/dev/shm/engine_bench-XXXXXX")
                             : QDir::tempPath() + QStringLiteral("/engine_bench-XXXXXX"));
    g_folder = qEnvironmentVariable("ORVEK_BENCH_DIR", folder.path());
    createItems(itemPath(1000), 1000);
    createItems(itemPath(1000000), 1000000);
    createItems(savePath(), 1000);
    createScaleModels();
    createWeighings();
    createWideRows();
    startKeysAfterMax();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
