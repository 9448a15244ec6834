#include "SessionPackage.h"

#include "FunctionRegistry.h"
#include "OracleDate.h"
#include "PasswordCheck.h"
#include "RightsGuard.h"
#include "SqlStatement.h"
#include "SqlValues.h"
#include "Utf8Text.h"

#include <cmath>

#include <pwd.h>
#include <unistd.h>

namespace suite::extension {
namespace {

// Oracle's one answer for a wrong password and an unknown user alike, so
// that a failed login does not tell which user names exist.
constexpr const char* LogonDenied = "ORA-01017: invalid username/password; logon denied";

std::string TrimmedUpper(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : UpperText(text.substr(first, last - first + 1));
}

std::string PasswordArgument(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value))) : std::string();
}

// The stored hash of a user or role; nullopt when there is none (a database
// without the table counts as one without the row).
std::optional<std::string> StoredHash(sqlite3* db, const char* sql, const std::string& name)
{
    try {
        SqlStatement statement(db, sql);
        statement.BindText(1, name);
        if (statement.Step() && !statement.ColumnIsNull(0))
            return statement.ColumnText(0);
    } catch (const FunctionError& error) {
        if (error.Code() == SQLITE_BUSY || error.Code() == SQLITE_LOCKED)
            throw;
    }
    return std::nullopt;
}

void Login(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        ConnectionState& state = StateOf(context);
        sqlite3* db = sqlite3_context_db_handle(context);
        // A new login ends the previous identity whatever its outcome.
        state.user.reset();
        state.enabledRole.reset();
        LiftRightsGuard(db);
        const std::optional<std::string> login = TextArgument(arguments[0]);
        const std::string password = PasswordArgument(arguments[1]);
        const std::string user = login ? TrimmedUpper(*login) : std::string();
        const std::optional<std::string> hash =
            user.empty() ? std::nullopt
                         : StoredHash(db, "SELECT SENHA_HASH FROM ORVEK__USUARIO WHERE LOGIN = ?1", user);
        if (!hash) {
            SpendVerificationTime(password);
            throw FunctionError(LogonDenied);
        }
        if (!PasswordMatches(*hash, password))
            throw FunctionError(LogonDenied);
        GuardRights(db, user);
        state.user = user;
        sqlite3_result_int(context, 1);
    });
}

void User(sqlite3_context* context, int, sqlite3_value**)
{
    const ConnectionState& state = StateOf(context);
    if (state.user)
        ResultText(context, *state.user);
    else
        sqlite3_result_null(context);
}

// Who a history line names: the user who logged in on the connection, else
// the operating system's user that opened the file (its owner's tools).
void SessionUser(sqlite3_context* context, int, sqlite3_value**)
{
    const ConnectionState& state = StateOf(context);
    if (state.user) {
        ResultText(context, *state.user);
        return;
    }
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        ResultText(context, UpperText(found->pw_name));
    else
        sqlite3_result_null(context);
}

// The workstation: this computer's host name.
void Workstation(sqlite3_context* context, int, sqlite3_value**)
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) == 0)
        ResultText(context, name);
    else
        sqlite3_result_null(context);
}

void SetRole(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> roleArgument = TextArgument(arguments[0]);
        const std::string role = roleArgument ? TrimmedUpper(*roleArgument) : std::string();
        const std::optional<std::string> hash =
            role.empty() ? std::nullopt
                         : StoredHash(sqlite3_context_db_handle(context),
                                      "SELECT SENHA_HASH FROM ORVEK__ROLE WHERE NOME = ?1", role);
        if (!hash)
            throw FunctionError("ORA-01919: role '" + role + "' does not exist");
        if (!PasswordMatches(*hash, PasswordArgument(arguments[1])))
            throw FunctionError("ORA-01979: missing or invalid password for role '" + role + "'");
        StateOf(context).enabledRole = role;
        sqlite3_result_null(context);
    });
}

void Sysdate(sqlite3_context* context, int, sqlite3_value**)
{
    RunGuarded(context, [&] { ResultDate(context, LocalNow()); });
}

// The suite's sessions set their date and number formats here on Oracle.
// The embedded engine has none to set: dates are stored in one form and
// formatted by TO_CHAR.
void SetNlsParameters(sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); }

void SetEmpresa(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        std::optional<Number> code;
        try {
            code = NumberArgument(arguments[0]);
        } catch (const FunctionError&) {
            throw FunctionError("ORA-06502: PL/SQL: numeric or value error: character to number conversion error");
        }
        if (code && !code->isInteger && !(std::fabs(code->real) < 1e15))
            throw FunctionError("ORA-06502: PL/SQL: numeric or value error: number precision too large");
        ConnectionState& state = StateOf(context);
        if (!code)
            state.company.reset();
        else
            state.company = code->isInteger ? code->integer : static_cast<std::int64_t>(std::llround(code->real));
        sqlite3_result_null(context);
    });
}

void GetEmpresa(sqlite3_context* context, int, sqlite3_value**)
{
    const ConnectionState& state = StateOf(context);
    if (state.company)
        sqlite3_result_int64(context, *state.company);
    else
        sqlite3_result_null(context);
}

// A right as stored for the session's user (NULL stays NULL); 1, no right,
// for a session without a user or with a user the suite does not know.
void ResultRight(sqlite3_context* context, const char* sql)
{
    RunGuarded(context, [&] {
        const ConnectionState& state = StateOf(context);
        if (!state.user) {
            sqlite3_result_int(context, 1);
            return;
        }
        SqlStatement statement(sqlite3_context_db_handle(context), sql);
        statement.BindText(1, *state.user);
        if (statement.Step())
            sqlite3_result_value(context, statement.ColumnValue(0));
        else
            sqlite3_result_int(context, 1);
    });
}

void GetNoInsert(sqlite3_context* context, int, sqlite3_value**)
{
    ResultRight(context, "SELECT NO_INSERT FROM ORVEK__USUARIO WHERE LOGIN = ?1");
}

void GetNoUpdate(sqlite3_context* context, int, sqlite3_value**)
{
    ResultRight(context, "SELECT NO_UPDATE FROM ORVEK__USUARIO WHERE LOGIN = ?1");
}

void GetNoDelete(sqlite3_context* context, int, sqlite3_value**)
{
    ResultRight(context, "SELECT NO_DELETE FROM ORVEK__USUARIO WHERE LOGIN = ?1");
}

} // namespace

int RegisterSessionPackage(sqlite3* db, ConnectionState* state)
{
    // ORVEK_USER is registered first and alone owns the session state: SQLite
    // calls its destructor when the connection closes (or when the extension
    // is loaded again and replaces it), and on a failed registration at once.
    const int code = sqlite3_create_function_v2(db, "ORVEK_USER", 0, SQLITE_UTF8, state, User, nullptr, nullptr,
                                                [](void* data) { delete static_cast<ConnectionState*>(data); });
    if (code != SQLITE_OK)
        return code;
    return RegisterFunctions(db,
                             {
                                 {"ORVEK_LOGIN", 2, FunctionKind::Acting, Login},
                                 {"ORVEK_SET_ROLE", 2, FunctionKind::Acting, SetRole},
                                 {"ORVEK_SYSDATE", 0, FunctionKind::OncePerStatement, Sysdate},
                                 {"ORVEK_USUARIO_SESSAO", 0, FunctionKind::Reading, SessionUser},
                                 {"ORVEK_ESTACAO", 0, FunctionKind::Reading, Workstation},
                                 {"ORVEK__SET_NLS_PARAMETERS", 0, FunctionKind::Acting, SetNlsParameters},
                                 {"ORVEK__PKG_ORVEK__SET_EMPRESA", 1, FunctionKind::Acting, SetEmpresa},
                                 {"ORVEK__PKG_ORVEK__GET_EMPRESA", 0, FunctionKind::Reading, GetEmpresa},
                                 {"ORVEK__PKG_ORVEK__GET_NO_INSERT", 0, FunctionKind::Reading, GetNoInsert},
                                 {"ORVEK__PKG_ORVEK__GET_NO_UPDATE", 0, FunctionKind::Reading, GetNoUpdate},
                                 {"ORVEK__PKG_ORVEK__GET_NO_DELETE", 0, FunctionKind::Reading, GetNoDelete},
                             },
                             state);
}

} // namespace suite::extension
