// A user's rights to insert, update and delete are the server's to enforce,
// for any client: the role password is on every workstation, so a user who
// enables the module's role from psql gets no more than orvek.usuario gives
// that user's own login.

#include "PostgresTestSupport.h"
#include "SuiteTestSupport.h"

#include <QElapsedTimer>

namespace suite::test {
namespace {

class RightsOnPostgresTest : public PostgresSuiteTest {
protected:
    void SetUp() override
    {
        PostgresSuiteTest::SetUp();
        ConnectEnabled(m_gerente)->Execute(
            QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'X')"));
    }

    // What the table holds, read by the owner on a connection of its own.
    QString Models() const
    {
        return ConnectAdmin()
            ->Value(QStringLiteral("SELECT coalesce(string_agg(id_balanca || ' ' || nome_modelo_balanca, ';' "
                                   "ORDER BY id_balanca), '') FROM orvek_pcp.balanca"))
            .toString();
    }
};

const QString Update = QStringLiteral("UPDATE orvek_pcp.balanca SET nome_modelo_balanca = 'Y' WHERE id_balanca = 1");
const QString Delete = QStringLiteral("DELETE FROM orvek_pcp.balanca WHERE id_balanca = 1");
const QString Insert =
    QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (2, 'Z')");
const QString NextKey = QStringLiteral("SELECT orvek.orvek_nextval('orvek_pcp.sq_balanca')");

TEST_F(RightsOnPostgresTest, UpdateAndDeleteFollowTheLoggedInUsersRightsWhateverRoleTheConnectionBecame)
{
    struct Case {
        const char* what;
        const PgTestUser* user;
        bool becomeTheRole; // PostgreSQL's own SET ROLE after enabling the module's role
        QString statement;
        QString refusal; // the whole message; empty: goes through
        QString modelsAfter;
    };
    const auto lacks = [](const PgTestUser& user, const char* right) {
        return QStringLiteral("ORA-01031: insufficient privileges: user %1 has no right to %2")
            .arg(user.Role.toUpper(), QLatin1String(right));
    };
    // Once the connection is orvek_user the suite no longer knows it as the
    // connection that gave the role password: everything is refused.
    const QString asTheRole = QStringLiteral("ORA-01031: insufficient privileges");
    const Case cases[] = {
        {"CONSULTA updates", &m_consulta, false, Update, lacks(m_consulta, "update"), QStringLiteral("1 X")},
        {"CONSULTA deletes", &m_consulta, false, Delete, lacks(m_consulta, "delete"), QStringLiteral("1 X")},
        {"CONSULTA as orvek_user updates", &m_consulta, true, Update, asTheRole, QStringLiteral("1 X")},
        {"CONSULTA as orvek_user deletes", &m_consulta, true, Delete, asTheRole, QStringLiteral("1 X")},
        {"CONSULTA inserts", &m_consulta, false, Insert, QString(), QStringLiteral("1 X;2 Z")},
        {"a login the suite does not know updates", &m_stranger, false, Update, lacks(m_stranger, "update"),
         QStringLiteral("1 X")},
        {"a login the suite does not know inserts", &m_stranger, false, Insert, lacks(m_stranger, "insert"),
         QStringLiteral("1 X")},
        {"rights never filled in count as given", &m_semDireitos, false, Update, QString(), QStringLiteral("1 Y")},
        {"GERENTE updates", &m_gerente, false, Update, QString(), QStringLiteral("1 Y")},
        {"GERENTE deletes", &m_gerente, false, Delete, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunAsOwner(QStringLiteral("DELETE FROM orvek_pcp.balanca; "
                                  "INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'X')"));
        const auto session = ConnectEnabled(*c.user);
        if (c.becomeTheRole)
            session->Execute(QStringLiteral("SET ROLE orvek_user"));
        const QString error = session->Error(c.statement);
        EXPECT_EQ(error, c.refusal);
        EXPECT_EQ(Models(), c.modelsAfter);
    }
}

TEST_F(RightsOnPostgresTest, ARightTakenAwayHoldsAtOnceOnAConnectionAlreadyOpen)
{
    const auto session = ConnectEnabled(m_gerente);
    RunAsOwner(QStringLiteral("UPDATE orvek.usuario SET no_delete = 1 WHERE login = '%1'").arg(m_gerente.Role.toUpper()));
    EXPECT_TRUE(session->Error(Delete).contains(QLatin1String("has no right to delete")));
    EXPECT_EQ(Models(), QStringLiteral("1 X"));
}

TEST_F(RightsOnPostgresTest, OnlyAUserWithTheInsertRightDrawsKeys)
{
    RunAsOwner(
        QStringLiteral("UPDATE orvek.usuario SET no_insert = 1 WHERE login = '%1'").arg(m_consulta.Role.toUpper()));
    const QString before = ConnectAdmin()->Value(QStringLiteral("SELECT last_value FROM orvek_pcp.sq_balanca")).toString();

    const auto viewer = ConnectEnabled(m_consulta);
    EXPECT_TRUE(viewer->Error(NextKey).contains(QLatin1String("has no right to insert")));
    // Nor around the suite's routine, whatever role the connection becomes.
    const QString direct = QStringLiteral("SELECT nextval('orvek_pcp.sq_balanca')");
    EXPECT_TRUE(viewer->Error(direct).startsWith(QLatin1String("permission denied for sequence")));
    viewer->Execute(QStringLiteral("SET ROLE orvek_user"));
    EXPECT_TRUE(viewer->Error(direct).startsWith(QLatin1String("permission denied for sequence")));
    // Not even a user with the insert right without the role password.
    EXPECT_EQ(Connect(m_gerente)->Error(NextKey), QStringLiteral("ORA-01031: insufficient privileges"));
    // Nor through the owner's routine behind it, called by hand with this
    // connection's own start or any other.
    const QString drawn = QStringLiteral("SELECT orvek.orvek_sorteia_chave('orvek_pcp.sq_balanca', %1)");
    EXPECT_EQ(Connect(m_gerente)->Error(drawn.arg(QStringLiteral("orvek.inicio_sessao()"))),
              QStringLiteral("ORA-01031: insufficient privileges"));
    EXPECT_EQ(Connect(m_gerente)->Error(drawn.arg(QStringLiteral("now()"))),
              QStringLiteral("ORA-01031: insufficient privileges"));
    EXPECT_TRUE(ConnectEnabled(m_consulta)
                    ->Error(drawn.arg(QStringLiteral("orvek.inicio_sessao()")))
                    .contains(QLatin1String("has no right to insert")));
    EXPECT_EQ(ConnectAdmin()->Value(QStringLiteral("SELECT last_value FROM orvek_pcp.sq_balanca")).toString(),
              before);

    const auto manager = ConnectEnabled(m_gerente);
    const qint64 key = manager->Value(NextKey).toLongLong();
    EXPECT_EQ(manager->Value(QStringLiteral("SELECT currval('orvek_pcp.sq_balanca')")).toLongLong(), key);
    // Only the suite's own sequences, and a missing one in Oracle's words.
    EXPECT_EQ(manager->Error(QStringLiteral("SELECT orvek.orvek_nextval('orvek_pcp.sq_nao_existe')")),
              QStringLiteral("ORA-02289: sequence does not exist"));
    EXPECT_EQ(manager->Error(QStringLiteral("SELECT orvek.orvek_nextval('pg_catalog.pg_class')")),
              QStringLiteral("ORA-02289: sequence does not exist"));
}

TEST_F(RightsOnPostgresTest, RepeatedWrongRolePasswordsAreAnsweredEverMoreSlowly)
{
    const auto session = Connect(m_consulta);
    const QString wrong = QStringLiteral("SELECT orvek.orvek_set_role('ORVEK_USER', 'NOTTHEPASSWORD')");
    QElapsedTimer clock;
    // 0.25 s, then 0.5 s, then 1 s: each at least its share, whatever the machine's load.
    for (const qint64 least : {250, 500, 1000}) {
        clock.start();
        EXPECT_TRUE(session->Error(wrong).startsWith(QLatin1String("ORA-01979")));
        EXPECT_GE(clock.elapsed(), least);
    }
    // The right password is still let in, and the role is enabled.
    session->Execute(QStringLiteral("SELECT orvek.orvek_set_role('ORVEK_USER', $1)"), {TestRolePassword});
    EXPECT_EQ(session->Value(QStringLiteral("SELECT count(*) FROM orvek_pcp.balanca")).toInt(), 1);
}

} // namespace
} // namespace suite::test
