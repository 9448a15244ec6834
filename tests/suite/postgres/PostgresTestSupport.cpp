/*
 * Gives each PostgreSQL test a database and login roles of its own and a thin libpq session to
 * reach them. SetUp makes the database, hands it to an owner role without superuser rights,
 * creates the suite as that owner and then adds the users; TearDown removes the database and
 * afterwards the roles. Tests open sessions as a user, as a user with the module's role enabled,
 * or as the server's administrator. All statements of a session pass through Run, which returns
 * the error as text, so a test can either expect success or examine the refusal.
 */
#include "PostgresTestSupport.h"

#include "PgTestDatabase.h"
#include "SuiteTestSupport.h"

#include "admin/PasswordHash.h"
#include "admin/PostgresConnection.h"
#include "admin/PostgresDemoData.h"
#include "admin/PostgresSuiteDatabase.h"
#include "admin/SuiteDatabaseError.h"

#include <QUrlQuery>

#include <atomic>
#include <vector>

#include <unistd.h>

namespace suite::test {

QString UniqueName(const QString& what)
{
    // The process id and a counter: the test programs share the server.
    static std::atomic<int> counter{0};
    // Process 4711 asking first for "dono" gets orvek_t4711_1_dono. The counter rises with each
    // call, so the same suffix can be used again.
    return QStringLiteral("orvek_t%1_%2_%3").arg(getpid()).arg(++counter).arg(what);
}

// Builds the URI from the test server's connection string, taking over the host, port and user and
// leaving out anything else, such as a password.
QString AdminUri(const QString& database)
{
    QUrlQuery query;
    char* error = nullptr;
    // On failure the result is null and the message, if there is one, belongs to the caller, who
    // frees it with PQfreemem.
    PQconninfoOption* options =
        PQconninfoParse(PgTestDatabase::ServerAdminConnectionString().toUtf8().constData(), &error);
    if (!options) {
        ADD_FAILURE() << "the test server's connection string cannot be read: " << (error ? error : "");
        PQfreemem(error);
        return {};
    }
    // The array ends with an entry whose keyword is null; options that the string does not set
    // have a null value.
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        const QString keyword = QString::fromLatin1(option->keyword);
        if (option->val &&
            (keyword == QLatin1String("host") || keyword == QLatin1String("port") || keyword == QLatin1String("user")))
            query.addQueryItem(keyword, QString::fromUtf8(option->val));
    }
    PQconninfoFree(options);
    // The host goes into the query and not before the database name, so that a socket directory
    // such as /tmp works as well as a host name. Both places are filled in one pass, so percent
    // escapes in the query are not taken for placeholders.
    return QStringLiteral("postgresql:///%1?%2").arg(database, query.toString(QUrl::FullyEncoded));
}

// A refused login does not fail the test here; the caller asks Connected and LoginError, as tests
// of wrong passwords must.
PgSession::PgSession(const QString& database, const QString& user, const QString& password)
{
    // The arrays below hold bare pointers into these texts, so the texts have to live until the
    // connection call returns.
    const QByteArray base = PgTestDatabase::ServerAdminConnectionString().toUtf8();
    const QByteArray db = database.toUtf8();
    const QByteArray userText = user.toUtf8();
    const QByteArray passwordText = password.toUtf8();
    // The admin string first (host and port), then what this session needs;
    // later keywords win.
    std::vector<const char*> keywords = {"dbname", "dbname", "client_encoding"};
    // The last argument of PQconnectdbParams lets the first dbname be read as a whole connection
    // string; the second one is a plain database name and replaces the one in it.
    std::vector<const char*> values = {base.constData(), db.constData(), "UTF8"};
    // Without a user the administrator's own login from the string stays in force, which is what
    // ConnectAdmin needs.
    if (!user.isEmpty()) {
        keywords.push_back("user");
        values.push_back(userText.constData());
        keywords.push_back("password");
        values.push_back(passwordText.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    m_connection = PQconnectdbParams(keywords.data(), values.data(), 1);
}

// Needed after a failed login too, since libpq still hands out a connection object then.
PgSession::~PgSession() { PQfinish(m_connection); }

bool PgSession::Connected() const { return m_connection && PQstatus(m_connection) == CONNECTION_OK; }

QString PgSession::LoginError() const
{
    return Connected() ? QString() : QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
}

// An error is reported without stopping the test, and the null returned then looks the same as no
// row or an SQL NULL.
QVariant PgSession::Value(const QString& sql, const QVariantList& parameters)
{
    QVariant first;
    const QString error = Run(sql, parameters, &first);
    EXPECT_EQ(error, QString()) << sql.toStdString();
    return first;
}

void PgSession::Execute(const QString& sql, const QVariantList& parameters) { Value(sql, parameters); }

QString PgSession::Error(const QString& sql, const QVariantList& parameters) { return Run(sql, parameters, nullptr); }

int PgSession::BackendPid() const { return PQbackendPID(m_connection); }

// The first value is handed over as text, so callers convert it, for example with toInt. The
// server accepts a single statement per call here; scripts of several go through RunAsOwner.
QString PgSession::Run(const QString& sql, const QVariantList& parameters, QVariant* first)
{
    if (!Connected())
        return LoginError();
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    // Reserved in full so that texts does not move its elements while values points into them.
    texts.reserve(static_cast<std::size_t>(parameters.size()));
    for (const QVariant& parameter : parameters) {
        texts.push_back(parameter.toString().toUtf8());
        // A null parameter becomes an SQL NULL; others travel as text, 10 as "10", and the server
        // works out their type from the statement.
        values.push_back(parameter.isNull() ? nullptr : texts.back().constData());
    }
    PGresult* result = PQexecParams(m_connection, sql.toUtf8().constData(), static_cast<int>(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
    QString error;
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The primary message, as the engine puts it in its exceptions; the
        // connection's own text when the server is gone.
        const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
        error = QString::fromUtf8(primary ? primary : PQerrorMessage(m_connection)).trimmed();
    } else if (first && PQntuples(result) > 0 && PQnfields(result) > 0 && !PQgetisnull(result, 0, 0)) {
        *first = QString::fromUtf8(PQgetvalue(result, 0, 0));
    }
    // Frees the result after the message or value was copied out of it.
    PQclear(result);
    return error;
}

PostgresSuiteTest::PostgresSuiteTest() = default;
// Destroying m_testDatabase requires the complete PgTestDatabase type, which this file includes.
PostgresSuiteTest::~PostgresSuiteTest() = default;

// A fatal failure here makes GoogleTest skip the test's body but still call TearDown, which
// therefore has to cope with a half-made state.
void PostgresSuiteTest::SetUp()
{
    try {
        m_testDatabase = std::make_unique<PgTestDatabase>();
        m_database = m_testDatabase->Name();
        // The suite's objects belong to a role that may create roles but is
        // no superuser, as on a plant's server: the owner's routines then
        // see only what such a role sees.
        const PgTestUser owner = MakeUser(QStringLiteral("dono"));
        {
            PostgresConnection admin(m_testDatabase->AdminConnectionString());
            admin.Execute(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE NOSUPERUSER PASSWORD %2")
                              .arg(admin.QuotedIdentifier(owner.Role),
                                   admin.QuotedLiteral(admin.EncryptedPassword(owner.Role, owner.Password))));
            // Ownership has to change before the suite is created, as the new role needs the right
            // to make schemas in this database.
            admin.Execute(QStringLiteral("ALTER DATABASE %1 OWNER TO %2")
                              .arg(admin.QuotedIdentifier(m_database), admin.QuotedIdentifier(owner.Role)));
        }
        // Later keywords win, so these replace the administrator's login. The generated password
        // is letters and digits and needs no quoting.
        const QString asOwner = m_testDatabase->AdminConnectionString() +
                                QStringLiteral(" user=%1 password=%2").arg(owner.Role, owner.Password);
        CreateOptions options;
        options.RolePassword = TestRolePassword;
        CreatePostgresSuiteDatabase(asOwner, options);

        PostgresConnection suite(asOwner);
        m_gerente = MakeUser(QStringLiteral("gerente"));
        m_consulta = MakeUser(QStringLiteral("consulta"));
        m_semDireitos = MakeUser(QStringLiteral("semdireitos"));
        // The suite keeps logins in upper case, while sessions log in with the role name as
        // MakeUser gave it.
        CreatePostgresUser(
            suite, {m_gerente.Role.toUpper(), QStringLiteral("Gerente"), m_gerente.Password, false, false, false});
        CreatePostgresUser(
            suite, {m_consulta.Role.toUpper(), QStringLiteral("Consulta"), m_consulta.Password, false, true, true});
        CreatePostgresUser(suite, {m_semDireitos.Role.toUpper(), QStringLiteral("Sem direitos"), m_semDireitos.Password,
                                   false, false, false});
        // Leaves the three flags NULL, neither 0 nor 1, so tests can cover a user whose rights
        // were never filled in.
        suite.Execute(QStringLiteral("UPDATE orvek.usuario SET no_insert = NULL, no_update = NULL, no_delete = NULL "
                                     "WHERE login = $1"),
                      {m_semDireitos.Role.toUpper()});
        // A login role of the server that the suite does not know.
        m_stranger = MakeUser(QStringLiteral("estranho"));
        // A member of orvek_user that was not created through CreatePostgresUser.
        suite.Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2 IN ROLE orvek_user")
                          .arg(suite.QuotedIdentifier(m_stranger.Role),
                               suite.QuotedLiteral(suite.EncryptedPassword(m_stranger.Role, m_stranger.Password))));
    } catch (const SuiteDatabaseError& error) {
        FAIL() << "the test database could not be made: " << error.Message().toStdString();
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
}

void PostgresSuiteTest::TearDown()
{
    // The database first: the roles go once nothing refers to them.
    m_testDatabase.reset();
    try {
        PostgresConnection admin(PgTestDatabase::ServerAdminConnectionString());
        // MakeUser notes a name before the role exists, so after a failed SetUp some of these may
        // never have been created.
        for (const QString& role : m_roles)
            admin.Execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(admin.QuotedIdentifier(role)));
    } catch (const SuiteDatabaseError& error) {
        ADD_FAILURE() << "the test roles could not be dropped: " << error.Message().toStdString();
    }
}

// Picks a name and password and notes the role for TearDown; creating it on the server is left to
// the caller.
PgTestUser PostgresSuiteTest::MakeUser(const QString& suffix)
{
    PgTestUser user{UniqueName(suffix), GeneratePassword(16, LettersAndDigits)};
    m_roles << user.Role;
    return user;
}

// A failed login is reported but the session is still returned, and its statements then answer
// with the login error.
std::unique_ptr<PgSession> PostgresSuiteTest::Connect(const PgTestUser& user) const
{
    auto session = std::make_unique<PgSession>(m_database, user.Role, user.Password);
    EXPECT_TRUE(session->Connected()) << session->LoginError().toStdString();
    return session;
}

std::unique_ptr<PgSession> PostgresSuiteTest::ConnectEnabled(const PgTestUser& user) const
{
    auto session = Connect(user);
    // Execute reports a refused role password as a test failure, so callers can take the role as
    // enabled.
    session->Execute(QStringLiteral("SELECT orvek.orvek_set_role('ORVEK_USER', $1)"), {TestRolePassword});
    return session;
}

void PostgresSuiteTest::RunAsOwner(const QString& script) const
{
    try {
        m_testDatabase->Run(script);
    } catch (const std::exception& error) {
        // Reports the failure and lets the test go on, so later checks may fail as a consequence.
        ADD_FAILURE() << error.what();
    }
}

std::unique_ptr<PgSession> PostgresSuiteTest::ConnectAdmin() const
{
    return std::make_unique<PgSession>(m_database, QString(), QString());
}

} // namespace suite::test
