// The scale models' history: what the history trigger adds to a save, and
// the history window's first screen on a model with 10,000 changes against
// one with 10. Each figure is a ratio against its peer, the two sides in
// alternating rounds (which goes first swapped every round), the median of
// the per-round ratios with its spread.
//
// The save: an update of one scale model through the engine in a
// transaction of its own, as the detail screen's save applies it, on a
// database with the history against the same database without it (its
// history table dropped on the embedded file, its trigger dropped on the
// server). The first screen: the window shown in-process, bound to the
// demo user's connection as the host binds the module, until its grid
// painted its first rows (embedded file); on the server, the window's
// select and its first screenful of rows through the engine.

#include "DemoSuite.h"
#include "GoalTable.h"
#include "ModuleSession.h"
#include "PgBenchServer.h"
#include "RoundRatios.h"
#include "RowsPainted.h"

#include "admin/PostgresSuiteDatabase.h"
#include "admin/SuiteDatabaseError.h"
#include "data/SuiteObjects.h"
#include "db/Database.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "scale/HistoryStatements.h"
#include "scale/U_BalancaHistorico.h"
#include "ui/Form.h"
#include "ui/data/CxGridTableView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const std::string kProgram = "history";
constexpr int Rounds = 25;
constexpr int SavesPerRound = 40;
constexpr int ShowsPerRound = 5;
constexpr int ManyChanges = 10000;
constexpr int FewChanges = 10;
// Models of the demo set: the one given many changes and the one given few.
constexpr int ManyModel = 1;
constexpr int FewModel = 3;
// A screenful as the engine-only figure reads it.
constexpr int ScreenRows = 30;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "history_bench: %s\n", qPrintable(what));
    std::exit(1);
}

double seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs both sides in alternating rounds and returns their ratios.
RoundRatios alternate(const std::function<double()>& side, const std::function<double()>& peer)
{
    RoundRatios ratios;
    for (int round = 0; round < Rounds; ++round) {
        double a = 0, b = 0;
        if (round % 2 == 0) {
            a = side();
            b = peer();
        } else {
            b = peer();
            a = side();
        }
        ratios.Add(a, b);
    }
    return ratios;
}

void runSql(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK ||
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3_close(db);
}

// `count` alterations of a model's history, written straight into the table
// as the trigger writes them.
QString historyLines(const QString& table, int model, int count, bool server)
{
    const QString series = server ? QStringLiteral("generate_series(1, %1) AS s(n)").arg(count)
                                  : QStringLiteral("(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                                                   "WHERE n < %1) SELECT n FROM s)")
                                        .arg(count);
    const QString next = server ? QStringLiteral("nextval('orvek_pcp.sq_balanca_historico')")
                                : QStringLiteral("(SELECT coalesce(max(ID_HISTORICO), 0) FROM %1) + n").arg(table);
    const QString moment = server ? QStringLiteral("localtimestamp(0) - n * interval '1 minute'")
                                  : QStringLiteral("datetime('now', 'localtime', '-' || n || ' minutes')");
    return QStringLiteral(
               "INSERT INTO %1 (ID_HISTORICO, ID_BALANCA, OPERACAO, MOMENTO, USUARIO, ESTACAO, "
               "CAMPOS_ALTERADOS, ANTERIOR_TAMANHO_PESO, NOVO_TAMANHO_PESO) "
               "SELECT %2, %3, 'A', %4, 'GERENTE', 'BANCADA', 'TAMANHO_PESO', n %% 100, n %% 100 + 1 FROM %5")
        .arg(table, next)
        .arg(model)
        .arg(moment, series)
        .replace(QLatin1String("%%"), QLatin1String("%"));
}

// One save: the model's size changed (so that the history writes a line),
// in a transaction of its own.
class Saver {
public:
    explicit Saver(db::TDatabase& database) : database_(database)
    {
        update_.SetDatabaseName(database.DatabaseName());
        update_.SetSQL(
            QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET TAMANHO_PESO = :TAMANHO WHERE ID_BALANCA = :ID_BALANCA"));
    }
    double Saves()
    {
        return seconds([this] {
            for (int i = 0; i < SavesPerRound; ++i) {
                db::TTransaction transaction(database_);
                update_.ParamByName(QStringLiteral("TAMANHO")).SetAsInteger(1 + (next_++ % 9000));
                update_.ParamByName(QStringLiteral("ID_BALANCA")).SetAsInteger(2);
                update_.ExecSQL();
                transaction.Commit();
            }
        });
    }

private:
    db::TDatabase& database_;
    db::TQuery update_;
    int next_ = 0;
};

void openDatabase(db::TDatabase& database, const QString& name, const QStringList& params)
{
    database.SetDatabaseName(name);
    database.SetParams(params);
    database.Open();
}

void saveFigure(const std::string& engine, const QStringList& withParams, const QStringList& withoutParams)
{
    db::TDatabase with, without;
    openDatabase(with, QString::fromStdString("with_" + engine), withParams);
    openDatabase(without, QString::fromStdString("without_" + engine), withoutParams);
    Saver withHistory(with), withoutHistory(without);
    withHistory.Saves(); // warm up both sides
    withoutHistory.Saves();
    ReportRatioGoal(kProgram, engine + ": saving a scale model with the history trigger / without it",
                    alternate([&] { return withHistory.Saves(); }, [&] { return withoutHistory.Saves(); }), 1.3);
}

// The window on one model, shown until its grid painted its first rows.
double showWindow(int model)
{
    db::TQuery record;
    record.SetDatabaseName(suite_sql::DataBase);
    record.SetSQL(QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = ") +
                  QString::number(model));
    record.Open();
    return seconds([&] {
        for (int i = 0; i < ShowsPerRound; ++i) {
            std::unique_ptr<TF_BalancaHistorico> window(
                ui::CreateForm<TF_BalancaHistorico>(nullptr, &record, QStringLiteral("bench")));
            RowsPainted painted(window->tvHistorico->Table());
            window->Show();
            painted.Wait();
            window->Close();
            QApplication::processEvents();
        }
    });
}

// The window's select on one model and its first screenful of rows.
double firstRows(db::TDatabase& database, int model)
{
    return seconds([&] {
        for (int i = 0; i < ShowsPerRound; ++i) {
            db::TQuery q;
            q.SetDatabaseName(database.DatabaseName());
            q.SetSQL(
                history_statements::ChangesSelect({QStringLiteral("I"), QStringLiteral("A"), QStringLiteral("E")}, {}));
            q.ParamByName(QStringLiteral("ID_BALANCA")).SetAsInteger(model);
            q.Open();
            for (int row = 0; row < ScreenRows && !q.Eof(); ++row)
                q.Next();
        }
    });
}

void embeddedFigures(const QTemporaryDir& folder)
{
    const QString with = demo_suite::FreshCopy(folder);
    runSql(with, historyLines(QStringLiteral("ORVEK_PCP__BALANCA_HISTORICO"), ManyModel, ManyChanges, false) +
                     QLatin1Char(';') +
                     historyLines(QStringLiteral("ORVEK_PCP__BALANCA_HISTORICO"), FewModel, FewChanges - 2, false));
    const QString without = folder.filePath(QStringLiteral("without.db"));
    if (!QFile::copy(with, without))
        fail(QStringLiteral("cannot copy %1").arg(with));
    runSql(without, QStringLiteral("DROP TABLE ORVEK_PCP__BALANCA_HISTORICO"));
    saveFigure("SQLite", demo_suite::ReaderParams(with), demo_suite::ReaderParams(without));

    ModuleSession session(with, demo_suite::FullUser);
    showWindow(ManyModel);
    showWindow(FewModel);
    ReportRatioGoal(kProgram, "SQLite: the history window's first screen, 10,000 changes / 10 changes",
                    alternate([] { return showWindow(ManyModel); }, [] { return showWindow(FewModel); }), 1.2);
    const QStringList errors = session.TakeErrors();
    if (!errors.isEmpty())
        fail(errors.join(QLatin1Char('\n')));
}

void serverFigures()
{
    PgBenchServer withServer("history_bench_with");
    PgBenchServer withoutServer("history_bench_without");
    try {
        suite::CreatePostgresSuiteDatabase(withServer.Uri());
        suite::CreatePostgresSuiteDatabase(withoutServer.Uri());
    } catch (const suite::SuiteDatabaseError& error) {
        fail(error.Message());
    }
    const std::string model =
        "INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'MUITAS'), (2, 'SALVA'), "
        "(3, 'POUCAS');";
    withServer.Exec(
        withServer.Admin(),
        model +
            historyLines(QStringLiteral("orvek_pcp.balanca_historico"), ManyModel, ManyChanges, true).toStdString() +
            ";" +
            historyLines(QStringLiteral("orvek_pcp.balanca_historico"), FewModel, FewChanges, true).toStdString() +
            "; ANALYZE orvek_pcp.balanca_historico");
    withoutServer.Exec(withoutServer.Admin(), model + "DROP TRIGGER balanca_historico ON orvek_pcp.balanca");
    const auto params = [](const PgBenchServer& server) {
        return QStringList{QStringLiteral("SERVER NAME=") + server.ConnectionString()};
    };
    saveFigure("PostgreSQL", params(withServer), params(withoutServer));

    db::TDatabase database;
    openDatabase(database, QStringLiteral("history_first_rows"), params(withServer));
    firstRows(database, ManyModel);
    ReportRatioGoal(
        kProgram, "PostgreSQL: the history window's select, first screen, 10,000 changes / 10 changes",
        alternate([&] { return firstRows(database, ManyModel); }, [&] { return firstRows(database, FewModel); }), 1.2);
}

void BM_HistoryFigures(benchmark::State& state)
{
    for (auto _ : state) {
        const QTemporaryDir folder;
        if (!folder.isValid())
            fail(QStringLiteral("no temporary folder"));
        embeddedFigures(folder);
        if (qEnvironmentVariableIsEmpty("ORVEK_PG_BENCH_ADMIN"))
            std::printf("history_bench: ORVEK_PG_BENCH_ADMIN is not set; the server's figures are left out\n");
        else
            serverFigures();
    }
}
BENCHMARK(BM_HistoryFigures)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // No display is needed, as for the window tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the host's application, as the module finds it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
