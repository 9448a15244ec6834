// The engine against the SQLite C API doing the same work, on a table of
// 1,000,000 rows and one of 1,000 rows (five columns, an index on the key).
// Prints each figure and its ratio at the end.

#include "db/Database.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "db/sql/OracleTranslator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QString g_folder;

QString pathFor(int rows) { return QDir(g_folder).filePath(QStringLiteral("bench_%1.db").arg(rows)); }

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

void createTable(int rows)
{
    const QString path = pathFor(rows);
    if (QFile::exists(path))
        return;
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
             "CREATE TABLE ITEM (ID NUMBER(10) PRIMARY KEY, NAME VARCHAR2(40), QTY NUMBER(10), "
             "PRICE NUMBER(12,2), CREATED DATE)");
    const std::string fill =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
        ") INSERT INTO ITEM SELECT i, 'item number ' || i, i % 1000, i * 0.25, '2026-01-01 08:00:00' FROM n";
    exec(db, fill.c_str());
    sqlite3_close(db);
}

struct Engine {
    explicit Engine(int rows)
    {
        database.SetDatabaseName(QStringLiteral("Bench_%1").arg(rows));
        database.SetParams({QStringLiteral("SERVER NAME=") + pathFor(rows), QStringLiteral("SQLITE EXTENSION=")});
        database.Open();
    }
    db::TDatabase database;
};

sqlite3* openRaw(int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(pathFor(rows).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    return db;
}

const char* const kOrdered = "SELECT ID, NAME, QTY, PRICE, CREATED FROM ITEM ORDER BY ID";

// What a caller of the C API does with a row to have what the engine's
// fields give: numbers, the name as text, the date as a date-time.
double useRow(sqlite3_stmt* stmt)
{
    const auto* created = sqlite3_column_text(stmt, 4);
    auto num = [created](int from, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i)
            v = v * 10 + (created[from + i] - '0');
        return v;
    };
    const QDateTime when(QDate(num(0, 4), num(5, 2), num(8, 2)), QTime(num(11, 2), num(14, 2), num(17, 2)));
    return sqlite3_column_double(stmt, 0) +
           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).size() +
           sqlite3_column_double(stmt, 2) + sqlite3_column_double(stmt, 3) + when.date().day();
}

double useFields(db::TDataSet& q)
{
    return q.Fields(0)->AsFloat() + q.Fields(1)->AsString().size() + q.Fields(2)->AsFloat() +
           q.Fields(3)->AsFloat() + q.Fields(4)->AsDateTime().date().day();
}

void BM_Engine_OpenFirst50(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    Engine engine(rows);
    for (auto _ : state) {
        db::TQuery q;
        q.SetDatabaseName(engine.database.DatabaseName());
        q.SetSQL(QString::fromLatin1(kOrdered));
        q.Open();
        double sum = 0;
        for (int i = 0; i < 50 && !q.Eof(); ++i, q.Next())
            sum += useFields(q);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_CApi_OpenFirst50(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    sqlite3* db = openRaw(rows);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kOrdered, -1, &stmt, nullptr);
        double sum = 0;
        for (int i = 0; i < 50 && sqlite3_step(stmt) == SQLITE_ROW; ++i)
            sum += useRow(stmt);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
}

// range(0): 1 = a forward-only dataset, 0 = a dataset that keeps its rows
// for moving back, bookmarks and editing.
void BM_Engine_ReadAll(benchmark::State& state)
{
    Engine engine(1000000);
    for (auto _ : state) {
        db::TQuery q;
        q.SetDatabaseName(engine.database.DatabaseName());
        q.SetSQL(QString::fromLatin1(kOrdered));
        q.SetUniDirectional(state.range(0) == 1);
        q.Open();
        double sum = 0;
        for (; !q.Eof(); q.Next())
            sum += useFields(q);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_CApi_ReadAll(benchmark::State& state)
{
    sqlite3* db = openRaw(1000000);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kOrdered, -1, &stmt, nullptr);
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            sum += useRow(stmt);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
}

// Keys above every key of earlier runs on the same files.
int g_nextKey = 0;

void startKeysAfterMax()
{
    sqlite3* db = nullptr;
    sqlite3_open(pathFor(1000).toUtf8().constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT MAX(ID) FROM ITEM", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        g_nextKey = sqlite3_column_int(stmt, 0) + 1000;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_Engine_InsertOne(benchmark::State& state)
{
    Engine engine(1000);
    db::TUpdateSQL update;
    update.InsertSQL = {QStringLiteral("INSERT INTO ITEM (ID, NAME, QTY, PRICE, CREATED) "
                                       "VALUES (:ID, :NAME, :QTY, :PRICE, :CREATED)")};
    db::TQuery q;
    q.SetDatabaseName(engine.database.DatabaseName());
    q.SetSQL(QString::fromLatin1(kOrdered));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&update);
    q.Open();
    for (auto _ : state) {
        q.Insert();
        q.Fields(0)->SetAsFloat(++g_nextKey);
        q.Fields(1)->SetAsString(QStringLiteral("new item"));
        q.Fields(2)->SetAsFloat(3);
        q.Fields(3)->SetAsFloat(1.5);
        q.Fields(4)->SetAsDateTime(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        q.Post();
        engine.database.StartTransaction();
        q.ApplyUpdates();
        engine.database.Commit();
        q.CommitUpdates();
    }
}

// Arg 1: synchronous=FULL, as the engine commits (a save survives a power
// cut); arg 0: NORMAL, what durability costs.
void BM_CApi_InsertOne(benchmark::State& state)
{
    sqlite3* db = openRaw(1000);
    exec(db, state.range(0) ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    for (auto _ : state) {
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO ITEM (ID, NAME, QTY, PRICE, CREATED) VALUES (?1, ?2, ?3, ?4, ?5)", -1,
                           &stmt, nullptr);
        sqlite3_bind_double(stmt, 1, ++g_nextKey);
        sqlite3_bind_text(stmt, 2, "new item", -1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, 3);
        sqlite3_bind_double(stmt, 4, 1.5);
        sqlite3_bind_text(stmt, 5, "2026-12-15 08:00:00", -1, SQLITE_STATIC);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        exec(db, "COMMIT");
    }
    sqlite3_close(db);
}

// The scale-model list's select as the module writes it, clause markers
// included.
QString scaleListSelect()
{
    const char* const columns[] = {
        "ID_BALANCA", "NOME_MODELO_BALANCA", "ROTINA", "CARACTER_INICIO", "CARACTER_FIM",
        "POSICAO_CARATER_ESTABILIZACAO", "CARACTER_PESO", "POSICAO_INICIO_PESO", "TAMANHO_PESO",
        "CASAS_DECIMAIS_PESO", "UTILIZA_ESTABILIZACAO_BALANCA", "QUANTIDADE_VERIFICACAO_PESO",
        "PROTOCOLO_CAPTURA_PESO", "FORMA_ENVIO_PESO", "POSICAO_INICIO_SEQ_PESAGEM", "TAMANHO_SEQ_PESAGEM"};
    QStringList lines;
    for (const char* column : columns)
        lines << (lines.isEmpty() ? QStringLiteral("SELECT /*PRG #9117*/ B.") : QStringLiteral("       B.")) +
                     QString::fromLatin1(column) + QLatin1Char(',');
    lines << QStringLiteral("       DECODE(B.ROTINA, 'G', 'Genérica', 'Fixa') DESCRICAO_ROTINA")
          << QStringLiteral("  FROM ORVEK_PCP.BALANCA B") << QStringLiteral("/* Clausula WHERE */")
          << QStringLiteral("WHERE") << QStringLiteral("  \"NOME_MODELO_BALANCA\" LIKE '%TOLEDO%'")
          << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY B.ID_BALANCA");
    return lines.join(QLatin1Char('\n'));
}

// Some 2 KB of the Oracle people type: date arithmetic, ||, NVL, DECODE,
// TO_DATE, an outer join with (+), a ROWNUM limit, literals and comments.
QString twoKilobyteStatement()
{
    QStringList lines = {QStringLiteral("SELECT * FROM (SELECT /* lista de pesagens */ P.ID_PESAGEM,")};
    for (int i = 0; lines.join(QLatin1Char('\n')).size() < 1700; ++i)
        lines << QStringLiteral("       NVL(P.PESO_%1, 0) * 1.5 + DECODE(P.TIPO_%1, 'A', 1, 'B', 2, 0) - 1/24 VALOR_%1,"
                                "  'Lote ' || P.LOTE_%1 || ' - ' || TO_CHAR(P.DATA_%1 + 1, 'DD/MM/YYYY') TEXTO_%1,")
                     .arg(i);
    lines << QStringLiteral("       B.NOME_MODELO_BALANCA")
          << QStringLiteral("  FROM ORVEK_PCP.PESAGEM P, ORVEK_PCP.BALANCA B")
          << QStringLiteral(" WHERE B.ID_BALANCA(+) = P.ID_BALANCA")
          << QStringLiteral("   AND P.DATA >= TRUNC(SYSDATE) - 30 AND P.OBS <> 'it''s' -- comentário")
          << QStringLiteral(" ORDER BY P.DATA DESC) WHERE ROWNUM <= :LIMITE");
    return lines.join(QLatin1Char('\n'));
}

void BM_Translate(benchmark::State& state)
{
    db::sql::TargetDialect dialect;
    dialect.schemas = {QStringLiteral("ORVEK"), QStringLiteral("ORVEK_PCP"), QStringLiteral("ORVEK_FIS")};
    const QString text = state.range(0) == 0 ? scaleListSelect() : twoKilobyteStatement();
    state.SetLabel(std::to_string(text.size()) + " characters");
    for (auto _ : state)
        benchmark::DoNotOptimize(db::sql::Translate(text, dialect));
}

// Heap in use after opening a table's ordered select and reading 50 rows.
size_t heapAfterFirst50(int rows)
{
    Engine engine(rows);
    db::TQuery q;
    q.SetDatabaseName(engine.database.DatabaseName());
    q.SetSQL(QString::fromLatin1(kOrdered));
    malloc_trim(0);
    q.Open();
    for (int i = 0; i < 50; ++i)
        q.Next();
    return mallinfo2().uordblks;
}

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            times[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations) * 1e9;
    }
    std::map<std::string, double> times;
};

void ratio(const char* what, double value, double base, const char* baseName, double limit)
{
    std::printf("%-60s %10.1f us  vs %-30s %10.1f us  ratio %5.2f (goal <= %.2f) %s\n", what, value / 1000.0,
                baseName, base / 1000.0, value / base, limit, value / base <= limit ? "ok" : "OVER");
}

} // namespace

BENCHMARK(BM_Engine_OpenFirst50)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_CApi_OpenFirst50)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Engine_ReadAll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CApi_ReadAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Engine_InsertOne)->MinTime(1.0);
BENCHMARK(BM_Translate)->Arg(0)->Arg(1);
BENCHMARK(BM_CApi_InsertOne)->Arg(1)->Arg(0)->MinTime(1.0);

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    g_folder = qEnvironmentVariable("ORVEK_BENCH_DIR", folder.path());
    createTable(1000);
    createTable(1000000);
    startKeysAfterMax();
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    auto& t = collector.times;
    std::printf("\nFigures (time per iteration):\n");
    ratio("engine: open ordered select, first 50 rows, 1,000,000 rows", t["BM_Engine_OpenFirst50/1000000"],
          t["BM_CApi_OpenFirst50/1000000"], "C API, same work", 2.0);
    ratio("engine: first 50 rows on 1,000,000 rows vs on 1,000 rows", t["BM_Engine_OpenFirst50/1000000"],
          t["BM_Engine_OpenFirst50/1000"], "engine on 1,000 rows", 1.2);
    ratio("engine: read every row through the fields (forward-only)", t["BM_Engine_ReadAll/1/iterations:3"],
          t["BM_CApi_ReadAll/iterations:3"], "C API, same work", 1.5);
    ratio("engine: read every row, keeping rows for navigation", t["BM_Engine_ReadAll/0/iterations:3"],
          t["BM_CApi_ReadAll/iterations:3"], "C API, same work", 1.5);
    ratio("engine: insert, post, apply, commit one record", t["BM_Engine_InsertOne/min_time:1.000"],
          t["BM_CApi_InsertOne/1/min_time:1.000"], "C API insert in a transaction", 1.5);
    ratio("C API: a commit synced to disk (FULL) against NORMAL", t["BM_CApi_InsertOne/1/min_time:1.000"],
          t["BM_CApi_InsertOne/0/min_time:1.000"], "the same with NORMAL", 100.0);
    ratio("translate: the scale list's select with clause markers", t["BM_Translate/0"],
          t["BM_Engine_OpenFirst50/1000"], "open a query on 1,000 rows", 0.1);
    ratio("translate: a 2 KB statement", t["BM_Translate/1"], t["BM_Engine_OpenFirst50/1000"],
          "open a query on 1,000 rows", 0.1);
    const double small = static_cast<double>(heapAfterFirst50(1000));
    const double big = static_cast<double>(heapAfterFirst50(1000000));
    std::printf("%-62s %10.2f MB more than on 1,000 rows (goal < 5 MB) %s\n",
                "engine: heap after first 50 rows of 1,000,000 rows", (big - small) / 1e6,
                (big - small) < 5e6 ? "ok" : "OVER");
    return 0;
}
