// Users log in as roles of their own and reach the suite's tables only once
// the suite has checked the role password for their connection; being a
// member of orvek_user is not enough, whatever a user types in psql.

#include "PostgresTestSupport.h"
#include "SuiteTestSupport.h"

namespace suite::test {
namespace {

// With one scale model in the table: an empty table tells nothing, so the
// refusal comes with the first row a statement meets.
class ModuleRoleOnPostgresTest : public PostgresSuiteTest {
protected:
    void SetUp() override
    {
        PostgresSuiteTest::SetUp();
        ConnectEnabled(m_gerente)->Execute(
            QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'X')"));
    }
};

const QString InsufficientPrivileges = QStringLiteral("ORA-01031: insufficient privileges");
const QString ReadScales = QStringLiteral("SELECT count(*) FROM orvek_pcp.balanca");

TEST_F(ModuleRoleOnPostgresTest, ALoginWithAWrongPasswordOrAnUnknownUserIsRefused)
{
    const PgTestUser attempts[] = {
        {m_gerente.Role, QStringLiteral("wrong password")},
        {m_gerente.Role, m_gerente.Password.toUpper()},
        {QStringLiteral("orvek_nobody"), m_gerente.Password},
    };
    for (const PgTestUser& attempt : attempts) {
        const PgSession session(m_database, attempt.Role, attempt.Password);
        EXPECT_FALSE(session.Connected()) << attempt.Role.toStdString();
        // The same answer for both, so a refusal does not tell which users exist.
        EXPECT_TRUE(session.LoginError().contains(QLatin1String("password authentication failed")))
            << session.LoginError().toStdString();
    }
}

TEST_F(ModuleRoleOnPostgresTest, TheTablesAnswerOnlyAfterTheRolePasswordWasChecked)
{
    const auto session = Connect(m_consulta);
    EXPECT_EQ(session->Error(ReadScales), InsufficientPrivileges);
    EXPECT_EQ(session->Error(
                  QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (2, 'Y')")),
              InsufficientPrivileges);

    // PostgreSQL lets any member become the role without a password; that
    // changes nothing here.
    session->Execute(QStringLiteral("SET ROLE orvek_user"));
    EXPECT_EQ(session->Error(ReadScales), InsufficientPrivileges);
    session->Execute(QStringLiteral("RESET ROLE"));

    const QString wrongPassword = QStringLiteral("NOTTHEROLEPASSWORD");
    const QString refused =
        session->Error(QStringLiteral("SELECT orvek.orvek_set_role('ORVEK_USER', $1)"), {wrongPassword});
    EXPECT_EQ(refused, QStringLiteral("ORA-01979: missing or invalid password for role 'ORVEK_USER'"));
    EXPECT_FALSE(refused.contains(wrongPassword));
    EXPECT_EQ(session->Error(QStringLiteral("SELECT orvek.orvek_set_role('CHEFE', $1)"), {TestRolePassword}),
              QStringLiteral("ORA-01919: role 'CHEFE' does not exist"));
    EXPECT_EQ(session->Error(ReadScales), InsufficientPrivileges);

    session->Execute(QStringLiteral("SELECT orvek.orvek_set_role('orvek_user', $1)"), {TestRolePassword});
    EXPECT_EQ(session->Value(ReadScales).toInt(), 1);
    // Enabled for that connection only.
    EXPECT_EQ(Connect(m_consulta)->Error(ReadScales), InsufficientPrivileges);
}

TEST_F(ModuleRoleOnPostgresTest, TheCheckCannotBeGoneAroundFromPsql)
{
    const auto session = Connect(m_gerente);
    const QString denied = QStringLiteral("permission denied for table %1");
    // The password's hash, the enabled connections and the policies are the owner's.
    EXPECT_EQ(session->Error(QStringLiteral("SELECT senha_hash FROM orvek.orvek_role")),
              denied.arg(QLatin1String("orvek_role")));
    EXPECT_EQ(session->Error(QStringLiteral("INSERT INTO orvek.orvek_papel_sessao VALUES (pg_backend_pid(), "
                                            "orvek.inicio_sessao(), 'ORVEK_USER')")),
              denied.arg(QLatin1String("orvek_papel_sessao")));
    EXPECT_FALSE(session->Error(QStringLiteral("ALTER TABLE orvek_pcp.balanca DISABLE ROW LEVEL SECURITY")).isEmpty());
    EXPECT_FALSE(session->Error(QStringLiteral("DROP POLICY orvek_user_habilitado ON orvek_pcp.balanca")).isEmpty());
    // A setting a user could forge plays no part.
    session->Execute(QStringLiteral("SET orvek.papel = 'ORVEK_USER'"));
    EXPECT_EQ(session->Error(ReadScales), InsufficientPrivileges);
    // Enabling the role for itself through the inner routine still takes the password.
    EXPECT_TRUE(session
                    ->Error(QStringLiteral("SELECT orvek.orvek_habilita_papel('ORVEK_USER', 'x', pg_backend_pid(), "
                                           "orvek.inicio_sessao())"))
                    .startsWith(QLatin1String("ORA-01979")));
    EXPECT_EQ(session->Error(ReadScales), InsufficientPrivileges);
}

TEST_F(ModuleRoleOnPostgresTest, TheWordingOfARefusedRoleIsTheEmbeddedEngines)
{
    QTemporaryDir folder;
    SuiteConnection sqlite(CopyDemoDatabaseTo(folder));
    const auto session = Connect(m_gerente);
    for (const QString& raw : {session->Error(QStringLiteral("SELECT orvek.orvek_set_role('ORVEK_USER', 'x')")),
                               session->Error(ReadScales)}) {
        const QString wording =
            session->Value(QStringLiteral("SELECT orvek.pkg_erro__mensagem_erro($1)"), {raw}).toString();
        EXPECT_NE(wording, raw);
        if (raw.startsWith(QLatin1String("ORA-01979")))
            EXPECT_EQ(wording,
                      sqlite.Value(QStringLiteral("SELECT ORVEK__PKG_ERRO__MENSAGEM_ERRO(?1)"), {raw}).toString());
    }
}

} // namespace
} // namespace suite::test
