// The session's objects: parameter rows, current company, login and rights,
// the role, sequences and the procedures the module calls.

#include "SuiteTestSupport.h"

#include "admin/PasswordHash.h"

namespace suite::test {
namespace {

QString PasswordOf(const QString& login)
{
    for (const SuiteUser& user : SharedDemoDatabase().DemoUsers)
        if (user.Login == login)
            return user.Password;
    ADD_FAILURE() << "no demo user " << login.toStdString();
    return {};
}

using SessionRowsTest = DemoDatabaseTest;

TEST_F(SessionRowsTest, AreSeenAndDeletedOnlyByTheirOwnConnection)
{
    const auto host = Connect();
    const QString insert =
        QStringLiteral("INSERT INTO ORVEK__ORVEK_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)");
    host->Execute(insert, {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 2});
    host->Execute(insert, {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("1"), 1});
    host->Execute(insert, {QStringLiteral("X*BDE*LATER"), QStringLiteral("kept"), 3});
    host->Execute(insert, {QStringLiteral("*bde*LOWER"), QStringLiteral("kept"), 4});
    m_db->Execute(insert, {QStringLiteral("*BDE*OTHER SESSION"), QStringLiteral("x"), 1});

    const QString select =
        QStringLiteral("SELECT group_concat(NAME || '=' || C_VALUE, ';') FROM "
                       "(SELECT * FROM ORVEK__ORVEK_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE)");
    EXPECT_EQ(host->Value(select).toString(), QStringLiteral("*BDE*DEFAULT COMPANY=1;*BDE*LANGUAGE=3"));

    host->Execute(QStringLiteral("DELETE FROM ORVEK__ORVEK_SESSION WHERE NAME LIKE '*BDE*%'"));
    EXPECT_TRUE(host->Value(select).isNull());
    EXPECT_EQ(host->Value(QStringLiteral("SELECT COUNT(*) FROM ORVEK__ORVEK_SESSION")).toInt(), 2);
    EXPECT_EQ(m_db->Value(select).toString(), QStringLiteral("*BDE*OTHER SESSION=x"));
}

using CurrentCompanyTest = DemoDatabaseTest;

TEST_F(CurrentCompanyTest, IsKeptPerConnectionAsAnInteger)
{
    const QString get = QStringLiteral("SELECT ORVEK__PKG_ORVEK__GET_EMPRESA() FROM DUAL");
    EXPECT_EQ(Typed(m_db->Value(get)), QStringLiteral("null"));

    m_db->Execute(QStringLiteral("SELECT ORVEK__PKG_ORVEK__SET_EMPRESA(?1)"), {2.0});
    EXPECT_EQ(Typed(m_db->Value(get)), QStringLiteral("int:2"));
    EXPECT_EQ(Typed(Connect()->Value(get)), QStringLiteral("null"));

    EXPECT_TRUE(m_db->Error(QStringLiteral("SELECT ORVEK__PKG_ORVEK__SET_EMPRESA('abc')"))
                    .startsWith(QStringLiteral("ORA-06502")));
    EXPECT_EQ(Typed(m_db->Value(get)), QStringLiteral("int:2"));
    m_db->Execute(QStringLiteral("SELECT ORVEK__PKG_ORVEK__SET_EMPRESA(NULL)"));
    EXPECT_EQ(Typed(m_db->Value(get)), QStringLiteral("null"));
}

using LoginTest = DemoDatabaseTest;

TEST_F(LoginTest, SetsTheUserOnlyWithTheRightPassword)
{
    EXPECT_TRUE(m_db->Value(QStringLiteral("SELECT ORVEK_USER()")).isNull());
    m_db->Execute(QStringLiteral("SELECT ORVEK_LOGIN(?1, ?2)"),
                  {QStringLiteral("gerente"), PasswordOf(QStringLiteral("GERENTE"))});
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT ORVEK_USER()")).toString(), QStringLiteral("GERENTE"));

    const QString denied = QStringLiteral("ORA-01017: invalid username/password; logon denied");
    const QVariantList attempts[] = {
        {QStringLiteral("GERENTE"), QStringLiteral("wrong password")},
        {QStringLiteral("GERENTE"), PasswordOf(QStringLiteral("GERENTE")).toLower()},
        {QStringLiteral("NOBODY"), PasswordOf(QStringLiteral("GERENTE"))},
        {QVariant(), QStringLiteral("x")},
        {QStringLiteral("CONSULTA"), QVariant()},
    };
    for (const QVariantList& attempt : attempts) {
        EXPECT_EQ(m_db->Error(QStringLiteral("SELECT ORVEK_LOGIN(?1, ?2)"), attempt), denied)
            << attempt[0].toString().toStdString();
        // A failed login leaves the connection without a user.
        EXPECT_TRUE(m_db->Value(QStringLiteral("SELECT ORVEK_USER()")).isNull());
    }
}

using RightsTest = DemoDatabaseTest;

TEST_F(RightsTest, FollowTheLoggedInUser)
{
    // A user whose rights were never filled in: NULL, which the module reads as 0.
    m_db->Execute(
        QStringLiteral(
            "INSERT INTO ORVEK__USUARIO (LOGIN, NOME, SENHA_HASH) VALUES ('SEMDIREITOS', 'Sem direitos', ?1)"),
        {HashPassword(QStringLiteral("senha-sem-direitos"))});
    struct Expectation {
        QString login, password, rights;
    };
    const Expectation cases[] = {
        {QStringLiteral("gerente"), PasswordOf(QStringLiteral("GERENTE")), QStringLiteral("int:0 int:0 int:0")},
        {QStringLiteral("consulta"), PasswordOf(QStringLiteral("CONSULTA")), QStringLiteral("int:0 int:1 int:1")},
        {QStringLiteral("semdireitos"), QStringLiteral("senha-sem-direitos"), QStringLiteral("null null null")},
        {QString(), QString(), QStringLiteral("int:1 int:1 int:1")},
    };
    for (const Expectation& c : cases) {
        const auto session = Connect();
        if (!c.login.isEmpty())
            session->Execute(QStringLiteral("SELECT ORVEK_LOGIN(?1, ?2)"), {c.login, c.password});
        QStringList rights;
        for (const char* right : {"INSERT", "UPDATE", "DELETE"})
            rights << Typed(session->Value(
                QStringLiteral("SELECT ORVEK__PKG_ORVEK__GET_NO_%1() FROM DUAL").arg(QLatin1String(right))));
        EXPECT_EQ(rights.join(QLatin1Char(' ')), c.rights) << c.login.toStdString();
    }
}

TEST_F(RightsTest, AreKeptByTheUsersConnectionForAnyStatementItRuns)
{
    const auto viewer = Connect();
    viewer->Execute(QStringLiteral("SELECT ORVEK_LOGIN(?1, ?2)"),
                    {QStringLiteral("consulta"), PasswordOf(QStringLiteral("CONSULTA"))});
    const QString names = QStringLiteral("SELECT group_concat(NOME_MODELO_BALANCA, ';') FROM "
                                         "(SELECT NOME_MODELO_BALANCA FROM ORVEK_PCP__BALANCA ORDER BY ID_BALANCA)");
    const QString before = m_db->Value(names).toString();
    struct Case {
        const char* sql;
        const char* refusal; // empty: goes through
    };
    const Case cases[] = {
        {"UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = 'X'", "has no right to update"},
        {"DELETE FROM ORVEK_PCP__BALANCA", "has no right to delete"},
        {"UPDATE ORVEK__USUARIO SET NO_UPDATE = 0", "has no right to update"},
        {"INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (90, 'NOVO')", ""},
        // The session's own rows stay the user's to write.
        {"DELETE FROM ORVEK__ORVEK_SESSION", ""},
    };
    for (const Case& c : cases) {
        const QString error = viewer->Error(QString::fromLatin1(c.sql));
        if (*c.refusal)
            EXPECT_EQ(error, QStringLiteral("ORA-01031: insufficient privileges: user CONSULTA ") +
                                 QString::fromLatin1(c.refusal))
                << c.sql;
        else
            EXPECT_EQ(error, QString()) << c.sql;
    }
    EXPECT_EQ(m_db->Value(names).toString(), before + QStringLiteral(";NOVO"));
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT NO_UPDATE FROM ORVEK__USUARIO WHERE LOGIN = 'CONSULTA'")).toInt(), 1);

    // A right given meanwhile holds at once, as on the screens.
    m_db->Execute(QStringLiteral("UPDATE ORVEK__USUARIO SET NO_DELETE = NULL WHERE LOGIN = 'CONSULTA'"));
    EXPECT_EQ(viewer->Error(QStringLiteral("DELETE FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA = 90")), QString());
    EXPECT_EQ(m_db->Value(names).toString(), before);
}

TEST_F(RightsTest, AreWithdrawnWhenTheUserLeavesTheSuite)
{
    m_db->Execute(QStringLiteral("SELECT ORVEK_LOGIN(?1, ?2)"),
                  {QStringLiteral("gerente"), PasswordOf(QStringLiteral("GERENTE"))});
    m_db->Execute(QStringLiteral("DELETE FROM ORVEK__USUARIO WHERE LOGIN = 'GERENTE'"));
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT ORVEK__PKG_ORVEK__GET_NO_INSERT()")).toInt(), 1);
}

using RoleTest = DemoDatabaseTest;

TEST_F(RoleTest, IsEnabledOnlyWithItsPassword)
{
    EXPECT_EQ(m_db->Error(QStringLiteral("SELECT ORVEK_SET_ROLE('ORVEK_USER', ?1)"), {TestRolePassword}), QString());

    const QString wrongPassword = QStringLiteral("NOTTHEROLEPASSWORD");
    const QString refused = m_db->Error(QStringLiteral("SELECT ORVEK_SET_ROLE('ORVEK_USER', ?1)"), {wrongPassword});
    EXPECT_EQ(refused, QStringLiteral("ORA-01979: missing or invalid password for role 'ORVEK_USER'"));
    EXPECT_FALSE(refused.contains(wrongPassword));

    EXPECT_EQ(m_db->Error(QStringLiteral("SELECT ORVEK_SET_ROLE('CHEFE', ?1)"), {TestRolePassword}),
              QStringLiteral("ORA-01919: role 'CHEFE' does not exist"));
}

using ProceduresTest = DemoDatabaseTest;

TEST_F(ProceduresTest, SetNlsParametersSucceeds)
{
    EXPECT_EQ(m_db->Error(QStringLiteral("SELECT ORVEK__SET_NLS_PARAMETERS()")), QString());
}

TEST_F(ProceduresTest, RoutinesWithEffectsCannotHideInSchemaObjects)
{
    // A database file could carry a view or trigger that logs in, draws a
    // sequence or enables a role behind the reader's back; SQLite refuses.
    m_db->Execute(QStringLiteral("CREATE VIEW DRAWS AS SELECT ORVEK_NEXTVAL('ORVEK_PCP.SQ_BALANCA') N"));
    EXPECT_TRUE(m_db->Error(QStringLiteral("SELECT N FROM DRAWS")).contains(QStringLiteral("unsafe use of")));
}

using SequenceTest = DemoDatabaseTest;

TEST_F(SequenceTest, NextValIsSharedAndCurrValIsPerConnection)
{
    const auto other = Connect();
    const QString next = QStringLiteral("SELECT ORVEK_NEXTVAL('ORVEK_PCP.SQ_BALANCA') SEQUENCIAL FROM DUAL");
    const QString current = QStringLiteral("SELECT ORVEK_CURRVAL('ORVEK_PCP.SQ_BALANCA') FROM DUAL");
    EXPECT_EQ(Typed(m_db->Value(next)), QStringLiteral("int:4")); // after the three demo models
    EXPECT_EQ(Typed(other->Value(next)), QStringLiteral("int:5"));
    EXPECT_EQ(Typed(m_db->Value(QStringLiteral("SELECT ORVEK_NEXTVAL('orvek_pcp.sq_balanca')"))),
              QStringLiteral("int:6"));
    EXPECT_EQ(Typed(m_db->Value(current)), QStringLiteral("int:6"));
    EXPECT_EQ(Typed(other->Value(current)), QStringLiteral("int:5"));
}

TEST_F(SequenceTest, FailsAsOracleDoes)
{
    EXPECT_EQ(m_db->Error(QStringLiteral("SELECT ORVEK_CURRVAL('ORVEK_PCP.SQ_BALANCA') FROM DUAL")),
              QStringLiteral("ORA-08002: sequence ORVEK_PCP.SQ_BALANCA.CURRVAL is not yet defined in this session"));
    for (const char* call :
         {"ORVEK_NEXTVAL('ORVEK_PCP.SQ_NAO_EXISTE')", "ORVEK_CURRVAL('SQ_NAO_EXISTE')", "ORVEK_NEXTVAL(NULL)"})
        EXPECT_EQ(m_db->Error(QStringLiteral("SELECT %1 FROM DUAL").arg(QLatin1String(call))),
                  QStringLiteral("ORA-02289: sequence does not exist"))
            << call;
}

} // namespace
} // namespace suite::test
