// The suite's objects on the server answer as the embedded engine's do: the
// same refusals in the same words for the user, per-connection session rows
// and current company, rights of the logged-in user, the sequence.

#include "PostgresTestSupport.h"
#include "SuiteTestSupport.h"

namespace suite::test {
namespace {

using SuiteObjectsOnPostgresTest = PostgresSuiteTest;

// The user's wording of a raw message on each engine.
QString PostgresWording(PgSession& session, const QString& raw)
{
    // The raw message travels as a bound parameter, so the quotes that server messages put around
    // names need no escaping.
    return session.Value(QStringLiteral("SELECT orvek.pkg_erro__mensagem_erro($1)"), {raw}).toString();
}

// Calls the embedded engine's counterpart of the routine above: the dot after the schema becomes a
// double underscore in the name, and parameters are numbered ?1 instead of $1.
QString SqliteWording(SuiteConnection& db, const QString& raw)
{
    return db.Value(QStringLiteral("SELECT ORVEK__PKG_ERRO__MENSAGEM_ERRO(?1)"), {raw}).toString();
}

// One insert that both engines must refuse. When oracleWithoutColumn is set, the expected wording
// is made from that bare Oracle code instead of from the embedded engine's own error.
struct Refusal {
    const char* what;
    QVariantList values; // key, name, routine, decimals, weight length
    // The server's width and precision refusals name no column, as Oracle's
    // do not always: they are worded as Oracle's message without one.
    const char* oracleWithoutColumn = nullptr;
};

// Sends the same bad row to both engines, has each engine word its own error, and compares the two
// wordings. No expected text is written out here, so a change of wording must be made on both
// engines to keep this passing.
TEST_F(SuiteObjectsOnPostgresTest, RefusesAsTheEmbeddedEngineDoesInTheSameWords)
{
    // Declared before the connection so that it is destroyed after it: the folder has to outlive
    // the connection that uses the copy inside.
    QTemporaryDir folder;
    SuiteConnection sqlite(CopyDemoDatabaseTo(folder));
    const auto server = ConnectEnabled(m_gerente);
    // The server's table needs a row with key 1 for the "key taken" case to collide with. The
    // embedded side gets no such insert, so there the case relies on the demo copy already holding
    // that key.
    const QString seed =
        QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'X')");
    server->Execute(seed);

    // Each row breaks one rule and is otherwise valid, so the refusal can only come from that
    // rule: 61 letters against a width of 60, two letters against 1, or 100 against two digits. An
    // empty name is listed beside a null one because Oracle treats the two alike.
    const Refusal refusals[] = {
        {"name too long", {10, QString(61, QLatin1Char('A')), "G", 1, 5}, "ORA-12899"},
        {"routine of two letters", {10, "X", "GG", 1, 5}, "ORA-12899"},
        {"too many decimals", {10, "X", "G", 100, 5}, "ORA-01438"},
        {"no name", {10, QVariant(), "G", 1, 5}},
        {"empty name", {10, "", "G", 1, 5}},
        {"no key", {QVariant(), "X", "G", 1, 5}},
        {"key taken", {1, "X", "G", 1, 5}},
    };
    for (const Refusal& r : refusals) {
        const QString sqliteRaw = sqlite.Error(
            QStringLiteral(
                "INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, CASAS_DECIMAIS_PESO, TAMANHO_PESO) "
                "VALUES (?1, ?2, ?3, ?4, ?5)"),
            r.values);
        const QString serverRaw = server->Error(
            QStringLiteral(
                "INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, casas_decimais_peso, tamanho_peso) "
                "VALUES ($1, $2, $3, $4, $5)"),
            r.values);
        // Ends the test at once if the server took the row, since there would then be no message
        // to word.
        ASSERT_FALSE(serverRaw.isEmpty()) << r.what;
        const QString wording = PostgresWording(*server, serverRaw);
        // A message the routine does not recognise could come back unchanged, so the wording must
        // differ from the raw text before it is worth comparing.
        EXPECT_NE(wording, serverRaw) << r.what << ": " << serverRaw.toStdString();
        const QString expected =
            SqliteWording(sqlite, r.oracleWithoutColumn ? QString::fromLatin1(r.oracleWithoutColumn) : sqliteRaw);
        EXPECT_EQ(wording, expected) << r.what << ": " << serverRaw.toStdString();
    }
    // Only the seed row is left, so no refused insert stored anything.
    EXPECT_EQ(server->Value(QStringLiteral("SELECT count(*) FROM orvek_pcp.balanca")).toInt(), 1);
}

TEST_F(SuiteObjectsOnPostgresTest, RoundsAndRefusesNumbersAsOracleDoes)
{
    const auto server = ConnectEnabled(m_gerente);
    // Sixty letters that take two bytes each in UTF-8, 120 bytes in all: the width of 60 has to
    // count characters, not bytes.
    const QString sixtyAccented = QString(60, QChar(0x00C7));
    // Fractions are rounded to the column's scale before the precision is checked: 10.4 is stored
    // as 10 and 99.4 as 99, which still fits two digits. The length is sent as text and must be
    // converted to 12.
    EXPECT_EQ(server->Error(
                  QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca, casas_decimais_peso, "
                                 "tamanho_peso) VALUES ($1, $2, $3, $4)"),
                  {10.4, sixtyAccented, 99.4, "12"}),
              QString());
    const QString read = QStringLiteral("SELECT id_balanca || ' ' || casas_decimais_peso || ' ' || tamanho_peso "
                                        "FROM orvek_pcp.balanca");
    // Checked from a second connection: what was stored, not what was sent.
    const auto other = ConnectEnabled(m_consulta);
    EXPECT_EQ(other->Value(read).toString(), QStringLiteral("10 99 12"));

    // 99.5 rounds to 100, which needs three digits where the column has two, so the update is
    // refused and the stored 99 stays, as the last read below confirms.
    EXPECT_EQ(server->Error(QStringLiteral("UPDATE orvek_pcp.balanca SET casas_decimais_peso = 99.5")),
              QStringLiteral("numeric field overflow"));
    // Half away from zero, as NUMBER(p) rounds.
    server->Execute(QStringLiteral("UPDATE orvek_pcp.balanca SET tamanho_peso = -2.5"));
    EXPECT_EQ(other->Value(read).toString(), QStringLiteral("10 99 -3"));
}

// Reads the catalog in attnum order, so a column that is added, moved or retyped changes the
// string. The filter leaves out system columns, whose attnum is negative, and dropped ones, which
// keep their catalog row.
TEST_F(SuiteObjectsOnPostgresTest, ScaleModelColumnsKeepTheirOrderAndOracleWidths)
{
    // The engine takes the fields' sizes and precisions from these types.
    const QString expected = QStringLiteral(
        "id_balanca numeric(10,0), nome_modelo_balanca character varying(60), rotina character varying(1), "
        "caracter_inicio character varying(10), caracter_fim character varying(10), "
        "posicao_carater_estabilizacao numeric(4,0), caracter_peso character varying(10), posicao_inicio_peso numeric(4,0), "
        "tamanho_peso numeric(4,0), casas_decimais_peso numeric(2,0), utiliza_estabilizacao_balanca numeric(1,0), "
        "quantidade_verificacao_peso numeric(5,0), protocolo_captura_peso numeric(1,0), forma_envio_peso numeric(1,0), "
        "posicao_inicio_seq_pesagem numeric(4,0), tamanho_seq_pesagem numeric(4,0)");
    EXPECT_EQ(
        ConnectAdmin()
            ->Value(QStringLiteral(
                "SELECT string_agg(attname || ' ' || format_type(atttypid, atttypmod), ', ' ORDER BY attnum) "
                "FROM pg_attribute WHERE attrelid = 'orvek_pcp.balanca'::regclass AND attnum > 0 AND NOT attisdropped"))
            .toString(),
        expected);
}

// Feeds message texts straight to the wording routines without provoking the errors, which covers
// cases that are hard to stage, such as a deadlock. A login without the module's role is enough to
// call the routine.
TEST_F(SuiteObjectsOnPostgresTest, ServerMessagesAreWordedAsOnTheEmbeddedEngine)
{
    QTemporaryDir folder;
    SuiteConnection sqlite(CopyDemoDatabaseTo(folder));
    const auto server = Connect(m_consulta);
    struct Pair {
        const char* server;
        const char* embeddedOrOracle;
    };
    // The partner is whichever message means the same to the user, not a translation: a server
    // deadlock, for instance, is to read like SQLite's locked database.
    const Pair pairs[] = {
        {"duplicate key value violates unique constraint \"pk_balanca\"",
         "UNIQUE constraint failed: ORVEK_PCP__BALANCA.ID_BALANCA"},
        {"insert or update on table \"x\" violates foreign key constraint \"fk_x\"",
         "ORA-02291: integrity constraint (X.FK) violated - parent key not found"},
        {"update or delete on table \"x\" violates foreign key constraint \"fk_y\" on table \"y\"",
         "ORA-02292: integrity constraint (X.FK) violated - child record found"},
        {"canceling statement due to lock timeout", "ORA-00054: resource busy and acquire with NOWAIT specified"},
        {"deadlock detected", "database is locked"},
        {"value too long for type character varying(60)", "ORA-12899"},
        {"numeric field overflow", "ORA-01438"},
        {"invalid input syntax for type numeric: \"abc\"", "ORA-01722: invalid number"},
        {"relation \"orvek_pcp.balancas\" does not exist", "no such table: ORVEK_PCP__BALANCAS"},
        {"column \"nome\" does not exist", "no such column: B.NOME"},
        {"function orvek.pkg_orvek__get_x() does not exist", "no such function: ORVEK__PKG_ORVEK__GET_X"},
        {"connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  password authentication failed "
         "for user \"gerente\"",
         "ORA-01017: invalid username/password; logon denied"},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(PostgresWording(*server, QString::fromUtf8(p.server)),
                  SqliteWording(sqlite, QString::fromUtf8(p.embeddedOrOracle)))
            << p.server;
}

TEST_F(SuiteObjectsOnPostgresTest, ALockHeldByAnotherWorkstationAndALostConnectionAreWorded)
{
    // Both connections log in as the same user, because a row lock belongs to a transaction and
    // not to a login.
    const auto holder = ConnectEnabled(m_gerente);
    const auto waiter = ConnectEnabled(m_gerente);
    holder->Execute(QStringLiteral("INSERT INTO orvek_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'X')"));
    // The row was inserted before this, so it is committed and the waiter can see it. The update
    // that follows keeps its lock until the ROLLBACK; outside a transaction the lock would be gone
    // as soon as the statement ended.
    holder->Execute(QStringLiteral("BEGIN"));
    holder->Execute(QStringLiteral("UPDATE orvek_pcp.balanca SET rotina = 'G' WHERE id_balanca = 1"));
    // Without a limit the waiter would block for good, as the ROLLBACK that frees the row is
    // issued later by this same thread.
    waiter->Execute(QStringLiteral("SET lock_timeout = '200ms'"));
    const QString timedOut =
        waiter->Error(QStringLiteral("UPDATE orvek_pcp.balanca SET rotina = 'F' WHERE id_balanca = 1"));
    EXPECT_EQ(timedOut, QStringLiteral("canceling statement due to lock timeout"));
    EXPECT_EQ(PostgresWording(*holder, timedOut),
              QStringLiteral("Não foi possível gravar: o registro está em uso por outro usuário. "
                             "Aguarde alguns instantes e tente novamente."));
    holder->Execute(QStringLiteral("ROLLBACK"));

    const auto admin = ConnectAdmin();
    admin->Execute(QStringLiteral("SELECT pg_terminate_backend($1)"), {waiter->BackendPid()});
    // The waiter learns that its backend is gone only with its next statement. Whether libpq
    // reports the server's parting message or just the closed connection depends on what it
    // manages to read, so either text is accepted.
    const QString lost = waiter->Error(QStringLiteral("SELECT 1"));
    EXPECT_TRUE(lost.contains(QLatin1String("terminating connection due to administrator command")) ||
                lost.contains(QLatin1String("server closed the connection unexpectedly")))
        << lost.toStdString();
    // Asked on the holder's connection, as the waiter's can no longer run a query.
    EXPECT_TRUE(PostgresWording(*holder, lost)
                    .startsWith(QStringLiteral("A conexão com o servidor do banco de dados foi perdida.")))
        << lost.toStdString();
}

TEST_F(SuiteObjectsOnPostgresTest, SessionRowsAreSeenAndDeletedOnlyByTheirOwnConnection)
{
    // The same login twice, so what separates the rows must be the connection and not the user.
    const auto host = Connect(m_gerente);
    const auto other = Connect(m_gerente);
    const QString insert =
        QStringLiteral("INSERT INTO orvek.orvek_session (name, c_value, n_value) VALUES ($1, $2, $3)");
    host->Execute(insert, {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 2});
    host->Execute(insert, {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("1"), 1});
    // Does not match '*BDE*%', since the pattern is anchored at the start and an asterisk is an
    // ordinary character in LIKE. This row has to survive the delete below.
    host->Execute(insert, {QStringLiteral("X*BDE*LATER"), QStringLiteral("kept"), 3});
    other->Execute(insert, {QStringLiteral("*BDE*OTHER SESSION"), QStringLiteral("x"), 1});

    const QString select =
        QStringLiteral("SELECT string_agg(name || '=' || c_value, ';' ORDER BY n_value) FROM orvek.orvek_session "
                       "WHERE name LIKE '*BDE*%'");
    // Sorted by n_value, so the company (1) comes before the language (2) although it was inserted
    // second.
    EXPECT_EQ(host->Value(select).toString(), QStringLiteral("*BDE*DEFAULT COMPANY=1;*BDE*LANGUAGE=3"));
    host->Execute(QStringLiteral("DELETE FROM orvek.orvek_session WHERE name LIKE '*BDE*%'"));
    // string_agg over no rows gives null, not an empty string.
    EXPECT_TRUE(host->Value(select).isNull());
    EXPECT_EQ(host->Value(QStringLiteral("SELECT count(*) FROM orvek.orvek_session")).toInt(), 1);
    // This row matches the deleted pattern too, and is still there because the delete came from
    // the other connection.
    EXPECT_EQ(other->Value(select).toString(), QStringLiteral("*BDE*OTHER SESSION=x"));
    // The rows behind the view are out of every user's reach.
    EXPECT_EQ(other->Error(QStringLiteral("SELECT count(*) FROM orvek.orvek_session_linha")),
              QStringLiteral("permission denied for table orvek_session_linha"));
}

TEST_F(SuiteObjectsOnPostgresTest, AUsersOwnFunctionCannotPeekAtAnotherConnectionsRows)
{
    const auto host = Connect(m_gerente);
    host->Execute(QStringLiteral("INSERT INTO orvek.orvek_session (name, c_value) VALUES ('*BDE*PASSWORD', 'secret')"));
    host->Execute(QStringLiteral("INSERT INTO orvek_fis.inconsistencia_contabilizacao (documento) VALUES ('secret')"));
    const auto other = Connect(m_consulta);
    // The function raises an error if it is ever handed the other connection's value. Its tiny
    // cost invites the planner to run it ahead of the view's own row condition, which is the order
    // that would expose the value.
    other->Execute(
        QStringLiteral("CREATE FUNCTION pg_temp.peek(text) RETURNS boolean LANGUAGE plpgsql COST 0.0001 AS $$ BEGIN "
                       "IF $1 = 'secret' THEN RAISE EXCEPTION 'saw %', $1; END IF; RETURN true; END $$"));
    // A plain scan, where the cheapest condition would run first.
    other->Execute(QStringLiteral("SET enable_indexscan = off"));
    other->Execute(QStringLiteral("SET enable_bitmapscan = off"));
    // An empty error means the function was never called with 'secret', so the view's own
    // condition was applied first.
    for (const char* view : {"orvek.orvek_session WHERE pg_temp.peek(c_value)",
                             "orvek_fis.inconsistencia_contabilizacao WHERE pg_temp.peek(documento)"})
        EXPECT_EQ(other->Error(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(view))), QString()) << view;
}

TEST_F(SuiteObjectsOnPostgresTest, CurrentCompanyIsKeptPerConnectionAsAnInteger)
{
    const auto session = Connect(m_gerente);
    const QString get = QStringLiteral("SELECT orvek.pkg_orvek__get_empresa()");
    EXPECT_TRUE(session->Value(get).isNull());
    // Goes in as a floating-point 2.0 and has to read back as "2", with no decimal part.
    session->Execute(QStringLiteral("SELECT orvek.pkg_orvek__set_empresa($1)"), {2.0});
    EXPECT_EQ(session->Value(get).toString(), QStringLiteral("2"));
    EXPECT_TRUE(Connect(m_gerente)->Value(get).isNull());

    QTemporaryDir folder;
    SuiteConnection sqlite(CopyDemoDatabaseTo(folder));
    const QString notANumber = session->Error(QStringLiteral("SELECT orvek.pkg_orvek__set_empresa('abc')"));
    EXPECT_EQ(PostgresWording(*session, notANumber),
              SqliteWording(sqlite, sqlite.Error(QStringLiteral("SELECT ORVEK__PKG_ORVEK__SET_EMPRESA('abc')"))));
    // The refused call leaves the earlier company in place; only the explicit NULL below clears
    // it.
    EXPECT_EQ(session->Value(get).toString(), QStringLiteral("2"));
    session->Execute(QStringLiteral("SELECT orvek.pkg_orvek__set_empresa(NULL)"));
    EXPECT_TRUE(session->Value(get).isNull());
}

// The routines answer whether a right is missing: 0 means allowed and 1 denied, so "0 1 1" is a
// user who may only insert. Rights never filled in stay null, while a login the suite does not
// know is denied all three.
TEST_F(SuiteObjectsOnPostgresTest, RightsFollowTheLoginRole)
{
    struct Expectation {
        const PgTestUser* user;
        const char* rights;
    };
    const Expectation cases[] = {
        {&m_gerente, "0 0 0"},
        {&m_consulta, "0 1 1"},
        {&m_semDireitos, "null null null"},
        {&m_stranger, "1 1 1"},
    };
    for (const Expectation& c : cases) {
        const auto session = Connect(*c.user);
        QStringList rights;
        for (const char* right : {"insert", "update", "delete"}) {
            const QVariant value =
                session->Value(QStringLiteral("SELECT orvek.pkg_orvek__get_no_%1()").arg(QLatin1String(right)));
            rights << (value.isNull() ? QStringLiteral("null") : value.toString());
        }
        EXPECT_EQ(rights.join(QLatin1Char(' ')), QString::fromLatin1(c.rights)) << c.user->Role.toStdString();
    }
}

// The rolled-back transaction drew 2, and the next draw gives 3, not 2 again. Keys are therefore
// unique across connections but may have gaps, and code must not count on them being consecutive.
TEST_F(SuiteObjectsOnPostgresTest, SequenceValuesAreSharedAndNeverGivenBack)
{
    const auto first = ConnectEnabled(m_gerente);
    const auto second = ConnectEnabled(m_consulta);
    const QString next = QStringLiteral("SELECT orvek.orvek_nextval('orvek_pcp.sq_balanca')");
    EXPECT_EQ(first->Value(next).toString(), QStringLiteral("1"));
    second->Execute(QStringLiteral("BEGIN"));
    EXPECT_EQ(second->Value(next).toString(), QStringLiteral("2"));
    second->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(first->Value(next).toString(), QStringLiteral("3"));
}

TEST_F(SuiteObjectsOnPostgresTest, SetNlsParametersSucceeds)
{
    EXPECT_EQ(Connect(m_consulta)->Error(QStringLiteral("SELECT orvek.set_nls_parameters()")), QString());
}

} // namespace
} // namespace suite::test
