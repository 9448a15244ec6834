#include "InconsistencyPackage.h"

#include "FunctionRegistry.h"
#include "OracleDate.h"
#include "SqlStatement.h"
#include "SqlValues.h"

#include <cmath>
#include <cstdio>

namespace suite::extension {
namespace {

constexpr std::int64_t MostSimulatedInconsistencies = 10000;

void GravaInconsistencia(sqlite3_context* context, int, sqlite3_value**)
{
    RunGuarded(context, [&] {
        SqlStatement insert(sqlite3_context_db_handle(context),
                            "INSERT INTO ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO "
                            "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (const Inconsistency& item : StateOf(context).inconsistencies) {
            if (item.company)
                insert.BindInteger(1, *item.company);
            else
                insert.BindNull(1);
            insert.BindText(2, item.date);
            insert.BindInteger(3, item.key);
            insert.BindText(4, item.kind);
            insert.BindText(5, item.document);
            insert.BindText(6, item.description);
            insert.Step();
            insert.Reset();
        }
        sqlite3_result_null(context);
    });
}

void ZeraInconsistencia(sqlite3_context* context, int, sqlite3_value**)
{
    StateOf(context).inconsistencies.clear();
    sqlite3_result_null(context);
}

std::string DescriptionFor(std::int64_t key)
{
    std::string text =
        "Conta contábil não encontrada para o lançamento " + std::to_string(key) + " do documento fiscal.";
    if (key % 3 == 0)
        text += " Verifique o cadastro do plano de contas, as regras de contabilização da espécie do documento, "
                "o centro de custo informado no lançamento e o período contábil, que deve estar aberto para a "
                "data do documento; depois processe novamente a contabilização on-line deste documento.";
    return text;
}

Inconsistency SimulatedInconsistency(const ConnectionState& state, std::int64_t key, const std::string& date)
{
    char document[32];
    std::snprintf(document, sizeof document, "NF %06lld", static_cast<long long>(key));
    return {state.company, date, key, "NOTA FISCAL DE ENTRADA", document, DescriptionFor(key)};
}

void SimulaCtbOnline(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<Number> count = NumberArgument(arguments[0]);
        const double wanted = count ? count->AsDouble() : 0.0;
        if (!(wanted >= 0 && wanted <= MostSimulatedInconsistencies) || wanted != std::floor(wanted))
            throw FunctionError("ORA-06502: PL/SQL: numeric or value error: the number of inconsistencies must be "
                                "a whole number from 0 to " +
                                std::to_string(MostSimulatedInconsistencies));
        ConnectionState& state = StateOf(context);
        const std::string now = StoredDateText(LocalNow());
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(wanted); ++i) {
            const auto key = static_cast<std::int64_t>(state.inconsistencies.size()) + 1;
            state.inconsistencies.push_back(SimulatedInconsistency(state, key, now));
        }
        throw FunctionError("ORA-20001: CTB_ONLINE: a contabilização on-line encontrou " +
                            std::to_string(static_cast<std::int64_t>(wanted)) + " inconsistência(s).");
    });
}

// The demo database's online-accounting rule, called by its triggers when a
// scale model named "CONTABIL..." is saved: three inconsistencies of the
// current company dated today (one with a description too long for the
// grid), then the refusal. Callable from a trigger since it only adds to
// this connection's own list and refuses; it writes nothing.
void RegraDemo(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        ConnectionState& state = StateOf(context);
        const std::optional<Number> model = NumberArgument(arguments[0]);
        const auto key = model ? static_cast<std::int64_t>(model->AsDouble()) : 0;
        DateTime today = LocalNow();
        today.hour = today.minute = today.second = 0;
        const std::string date = StoredDateText(today);
        const std::string document = "MODELO " + std::to_string(key);
        state.inconsistencies.push_back(
            {state.company, date, key, "BALANÇA", document,
             "Conta contábil de ativo imobilizado não informada para o modelo de balança."});
        state.inconsistencies.push_back({state.company, date, key, "BALANÇA", document,
                                         "Centro de custo da pesagem não encontrado no plano de contas."});
        state.inconsistencies.push_back(
            {state.company, date, key, "BALANÇA", document,
             "Regra de contabilização on-line não encontrada para o cadastro de balanças: verifique no plano de "
             "contas a conta de ativo imobilizado, a conta de depreciação acumulada e a conta de despesa de "
             "depreciação do grupo de equipamentos de pesagem, o centro de custo da linha de abate, o histórico "
             "padrão do lançamento e o período contábil, que deve estar aberto para a data de hoje; depois grave "
             "o modelo de balança novamente."});
        throw FunctionError("ORA-20001: CTB_ONLINE: a contabilização on-line recusou a gravação do modelo de balança " +
                            std::to_string(key) + ": 3 inconsistência(s).");
    });
}

} // namespace

int RegisterInconsistencyPackage(sqlite3* db, ConnectionState* state)
{
    return RegisterFunctions(
        db,
        {
            {"ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA", 0, FunctionKind::Acting,
             GravaInconsistencia},
            {"ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0, FunctionKind::Acting,
             ZeraInconsistencia},
            {"ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__SIMULA_CTB_ONLINE", 1, FunctionKind::Acting, SimulaCtbOnline},
            {"ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__REGRA_DEMO", 1, FunctionKind::Reading, RegraDemo},
        },
        state);
}

} // namespace suite::extension
