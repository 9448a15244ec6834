// The module's statements, written in Oracle's dialect, run through the
// engine on a fresh demo suite database: what each returns or does.

#include "DialectCaseFile.h"
#include "ScaleModelStatements.h"
#include "SuiteEngineFixture.h"

#include "DemoDatabase.h"

#include "db/Exceptions.h"
#include "db/Session.h"

#include <QDateTime>
#include <QImage>

#include <cstdlib>
#include <tuple>
#include <vector>

namespace suite_engine {
namespace {

// A 1 forbids the operation, while 0 or null allows it: NVL turns a null into 0.
const QString Rights = QStringLiteral(
    "SELECT NVL(orvek.pkg_orvek.get_NO_INSERT,0) NO_INSERT, NVL(orvek.pkg_orvek.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(orvek.pkg_orvek.get_NO_DELETE,0) NO_DELETE from DUAL");
// Null as long as no company has been set for the session.
const QString CurrentCompany = QStringLiteral("select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual");
const QString CompanyName =
    QStringLiteral("select RAZAO_SOCIAL NOME from ORVEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
// Takes the company from the session rather than a bind, so it follows SetCompany. The second line
// begins with a space, which keeps the words apart however the lines are joined.
const QStringList CompanyLogo = {QStringLiteral("SELECT LOGOTIPO FROM ORVEK_FIS.EMPRESA"),
                                 QStringLiteral(" WHERE CODIGO_EMPRESA = ORVEK.PKG_ORVEK.GET_EMPRESA")};
const QString SetCompany = QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;");
// Each run uses up a value of the sequence.
const QString NextScaleId = QStringLiteral("SELECT ORVEK_PCP.SQ_BALANCA.NEXTVAL SEQUENCIAL FROM DUAL");
// The added DESCRICAO holds the first 250 characters of DESCRICAO_ERRO and comes after the table's
// own columns.
const QStringList Inconsistencies = {QStringLiteral("SELECT i.*, SUBSTR(i.DESCRICAO_ERRO, 1, 250) DESCRICAO"),
                                     QStringLiteral("  FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO i"),
                                     QStringLiteral(" ORDER BY DATA, ESPECIE")};

// The values of one field in row order joined by "|", or "(no rows)".
QString ColumnOf(db::TDataSet& dataSet, const QString& field)
{
    // Starts from the first row wherever the cursor stood, and leaves the dataset at its end. A
    // single row with empty text gives an empty string, which "(no rows)" keeps distinct from no
    // row at all.
    QStringList values;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        values << dataSet.FieldByName(field)->AsString();
    return values.isEmpty() ? QStringLiteral("(no rows)") : values.join(QLatin1Char('|'));
}

// The table of cases on a fresh demo suite database of each engine, through
// the module's database logged in by itself as the full-rights user.
class DialectTable : public ::testing::TestWithParam<test_engine::Engine> {
protected:
    DialectTable() : demo(GetParam())
    {
        // Nothing connects yet: the name, the login and the preparation must all be in place
        // before the first Open, which ExpectEveryCase does.
        database.SetDatabaseName(QStringLiteral("Dialect_Table"));
        database.SetParams(demo.Params(FullUser) << QStringLiteral("DEFAULT COMPANY=1"));
        database.AfterConnect = ModuleSessionPreparation(demo.RolePassword());
    }

    // Declared before database, so it is built first and destroyed last: the connection object is
    // gone before the demo data it used.
    demo_suite::DemoDatabase demo;
    db::TDatabase database;
};

// Every statement in DialectCases.txt gives Oracle's answer, each case in a
// transaction of its own that is rolled back.
TEST_P(DialectTable, EveryCaseGivesOraclesAnswer)
{
    // The case file puts this text in with "&SCALE_SELECT". Without the ORDER BY a case can go on
    // with conditions or an order of its own, which works only while ListSelect keeps its whole
    // ORDER BY on the last line.
    const QString scaleSelect = [] {
        QStringList lines = scale_statements::ListSelect();
        lines.removeLast(); // its ORDER BY
        return lines.join(QLatin1Char('\n'));
    }();
    // The temporary hash lives until the call returns, which is long enough for the reader that
    // refers to it.
    const QVector<DialectCase> cases =
        ReadDialectCases(QStringLiteral(DIALECT_CASES_FILE), {{QStringLiteral("SCALE_SELECT"), scaleSelect}});
    // Guards against a file that was found but hardly understood: with few or no cases the loop
    // below would pass without checking much.
    ASSERT_GT(cases.size(), 50);
    // The same function names the test instances. In lower case its result is the key for answers
    // such as "postgresql=>"; the index 0 only fills the parameter info.
    const QString engine = QString::fromStdString(test_engine::EngineName({GetParam(), 0})).toLower();
    // Each statement gets a new query on the fixture's database, so it runs inside the transaction
    // that ExpectEveryCase began there.
    ExpectEveryCase(cases, engine, database, [&](const QString& sql, const QVariantMap& params) {
        auto q = std::make_unique<db::TQuery>();
        q->SetDatabaseName(database.DatabaseName());
        q->SetSQL(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q->ParamByName(it.key()).SetValue(it.value());
        return q;
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, DialectTable, test_engine::BothEngines(), test_engine::EngineName);

using DialectTableTest = SuiteEngineTest;

// The numbers in n_value set the reading order, which differs from the order of insertion, so a
// SELECT that ignored its ORDER BY would show.
TEST_F(DialectTableTest, SessionRowsAreReadInOrderAndConsumedByTheirPrefixOnly)
{
    // The host logs in, writes its rows over its connection and hands the
    // connection over; the rows belong to that connection alone.
    struct HostConnection {
        db::HDBIDB handle;
        // Closes the connection however the test body is left. host is declared later and so is
        // destroyed before this runs.
        ~HostConnection() { db::Session().CloseConnection(handle); }
    } const hostConnection{db::Session().OpenConnection(LoginParams(path, FullUser, DemoPassword(FullUser)))};
    const db::HDBIDB hostHandle = hostConnection.handle;
    db::TDatabase host;
    host.SetDatabaseName(QStringLiteral("Host"));
    host.SetHandle(hostHandle);
    const QString insert =
        QStringLiteral("insert into orvek.orvek_session (name, c_value, n_value) values (:name, :value, :n)");
    // Four of the six rows begin with "*BDE*", those numbered 1 to 4. "LATER*BDE*NAME" has the
    // mark in the middle and "*bde*LOWER" has it in lower case, so the LIKE must pass over both.
    const QList<std::tuple<QString, QString, int>> rows = {
        {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 2},
        {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("2"), 1},
        {QStringLiteral("*BDE*X*BDE*Y"), QStringLiteral("xy"), 3},
        {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("1"), 4},
        {QStringLiteral("LATER*BDE*NAME"), QStringLiteral("kept"), 0},
        {QStringLiteral("*bde*LOWER"), QStringLiteral("kept"), 5},
    };
    for (const auto& [name, value, n] : rows) {
        db::TQuery write;
        write.SetDatabaseName(QStringLiteral("Host"));
        write.SetSQL(insert);
        write.ParamByName(QStringLiteral("name")).SetAsString(name);
        write.ParamByName(QStringLiteral("value")).SetAsString(value);
        write.ParamByName(QStringLiteral("n")).SetAsInteger(n);
        write.ExecSQL();
    }
    // The module's database now shares the host's connection, without which it would not see the
    // rows just written.
    database->SetHandle(hostHandle);

    const QString select =
        QStringLiteral("select * from orvek.orvek_session where name like '*BDE*%' order by n_value");
    QStringList lines;
    {
        auto q = Opened({select});
        // remove takes out every occurrence of the mark, not just the leading one, so
        // "*BDE*X*BDE*Y" becomes "XY".
        for (; !q->Eof(); q->Next())
            lines << q->FieldByName(QStringLiteral("name"))->AsString().remove(QStringLiteral("*BDE*")) +
                         QLatin1Char('=') + q->FieldByName(QStringLiteral("c_value"))->AsString();
    }
    // LANGUAGE appears twice because rows of the same name are not merged: the values 3 and 1 come
    // in the order of n_value, 2 and then 4.
    EXPECT_EQ(lines, QStringList({QStringLiteral("DEFAULT COMPANY=2"), QStringLiteral("LANGUAGE=3"),
                                  QStringLiteral("XY=xy"), QStringLiteral("LANGUAGE=1")}));

    // Oracle allows DELETE without FROM, and the engine has to accept that form as well.
    auto remove = Query({QStringLiteral("delete orvek.orvek_session where name like '*BDE*%'")});
    remove->ExecSQL();
    EXPECT_EQ(remove->RowsAffected(), 4);
    // Only the header is left for the prefix, while the two rows that merely resemble it survive,
    // in the order 0 and 5.
    EXPECT_EQ(Rows({select}), QStringLiteral("NAME|C_VALUE|N_VALUE"));
    EXPECT_EQ(Rows({QStringLiteral("select name from orvek.orvek_session order by n_value")}),
              QStringLiteral("NAME\nLATER*BDE*NAME\n*bde*LOWER"));
    // Bound to the host's connection, the module's session preparation did
    // not run: the session is as the host left it.
    EXPECT_TRUE(Value({CurrentCompany}).isNull());
}

TEST_F(DialectTableTest, RoleIsEnabledOnlyWithItsPassword)
{
    // DatabaseErrorOf gives an empty text when nothing was raised, so this asserts success.
    EXPECT_EQ(DatabaseErrorOf(
                  [&] { Exec({QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY ") + DemoDatabase().RolePassword}); }),
              QString());

    const QString wrong = QStringLiteral("WRONGROLEPASSWORD0123456789AB");
    const QString refused =
        DatabaseErrorOf([&] { Exec({QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY ") + wrong}); });
    EXPECT_TRUE(refused.startsWith(QStringLiteral("ORA-01979"))) << refused.toStdString();
    // The message may reach a user or a log, so the password that was tried must not be repeated
    // in it.
    EXPECT_FALSE(refused.contains(wrong));
    // Wording turns the raw message into the text meant for the user, here in Portuguese.
    EXPECT_TRUE(Wording(refused).contains(QStringLiteral("a senha do papel de acesso não confere")));
}

TEST_F(DialectTableTest, AFailedRolePreparationIsNoLogin)
{
    // Replaces the fixture's preparation with one that must fail, before anything has connected.
    database->AfterConnect = [](db::TDatabase* d) {
        db::TQuery q;
        q.SetDatabaseName(d->DatabaseName());
        q.SetSQL(QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY NOTTHEPASSWORD"));
        q.ExecSQL();
    };
    // Reading a value makes the connection, so the error from AfterConnect comes out of this call.
    // The database must then count as closed; otherwise later statements would run in a session
    // without its role.
    EXPECT_TRUE(DatabaseErrorOf([&] { Value({CurrentCompany}); }).startsWith(QStringLiteral("ORA-01979")));
    EXPECT_FALSE(database->Connected());

    // The same database object must be usable again after the failure: with the right preparation
    // the next read connects and finds company 1.
    database->AfterConnect = PrepareModuleSession;
    EXPECT_EQ(Value({CurrentCompany}).toInt(), 1);
}

TEST_F(DialectTableTest, NlsBlockRuns)
{
    // A block that calls a procedure without arguments; running without an error is all that is
    // asked of it.
    auto q = Query({QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;")});
    EXPECT_EQ(DatabaseErrorOf([&] { q->ExecSQL(); }), QString());
}

TEST_F(DialectTableTest, CurrentCompanyFollowsSetEmpresaWithAFloat)
{
    auto set = Query({SetCompany});
    // The number goes in as a float and must come back as the whole number 2, which is then bound
    // as a float once more to look up the name.
    set->ParamByName(QStringLiteral("empresa")).SetAsFloat(2.0);
    set->ExecSQL();

    auto company = Opened({CurrentCompany});
    EXPECT_EQ(company->FieldByName(QStringLiteral("EMPRESA"))->AsInteger(), 2);
    EXPECT_EQ(
        Value({CompanyName}, {{QStringLiteral("empresa"), company->FieldByName(QStringLiteral("EMPRESA"))->AsFloat()}}),
        QVariant(QStringLiteral("Abatedouro São João S.A.")));
    // Company 2 has no logo: the row is there, its blob is null.
    auto logo = Opened(CompanyLogo);
    // An assertion that stops the test, as the next line reads from the row.
    ASSERT_FALSE(logo->IsEmpty());
    EXPECT_TRUE(logo->FieldByName(QStringLiteral("LOGOTIPO"))->IsNull());

    // A company given as text is no number: refused, the current one stays.
    set->ParamByName(QStringLiteral("empresa")).SetAsString(QStringLiteral("abc"));
    // The same query object is run again with its parameter changed from float to text, so a type
    // kept from the first run would show here.
    EXPECT_TRUE(DatabaseErrorOf([&] { set->ExecSQL(); }).startsWith(QStringLiteral("ORA-06502")));
    EXPECT_EQ(Value({CurrentCompany}).toInt(), 2);
}

// No company is set here, so the logo is that of the company the login starts with.
TEST_F(DialectTableTest, LogoOfTheCurrentCompanyIsAWindowsBitmap)
{
    auto q = Opened(CompanyLogo);
    db::TField* field = q->FieldByName(QStringLiteral("LOGOTIPO"));
    // The cast below relies on this class.
    EXPECT_EQ(field->ClassName(), QStringLiteral("TBlobField"));
    const QByteArray bytes = static_cast<db::TBlobField*>(field)->AsBytes();
    // A Windows bitmap file begins with the letters BM. Decoding the image as well shows that the
    // bytes arrived whole and not just their start.
    EXPECT_TRUE(bytes.startsWith("BM"));
    QImage image;
    EXPECT_TRUE(image.loadFromData(bytes, "BMP"));
    EXPECT_FALSE(image.isNull());
}

TEST_F(DialectTableTest, SequenceGivesIncreasingValues)
{
    // Two separate runs of one statement, so a result that was kept and given again would fail the
    // comparison below.
    const double first = Value({NextScaleId}).toDouble();
    const double second = Value({NextScaleId}).toDouble();
    EXPECT_EQ(first, 4); // after the three demo models
    // Asks only for a larger value, since a sequence may leave gaps.
    EXPECT_GT(second, first);
    EXPECT_TRUE(DatabaseErrorOf([&] {
                    Value({QStringLiteral("SELECT ORVEK_PCP.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL")});
                }).startsWith(QStringLiteral("ORA-02289")));
}

TEST_F(DialectTableTest, SysdateIsADateTimeFieldNamedInMixedCase)
{
    // The quotes around the alias keep its case; Oracle turns an unquoted one into upper case.
    auto q = Opened({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    ASSERT_EQ(q->FieldCount(), 1);
    db::TField* field = q->Fields(0);
    EXPECT_EQ(field->FieldName(), QStringLiteral("Data"));
    EXPECT_EQ(field->ClassName(), QStringLiteral("TDateTimeField"));
    EXPECT_EQ(field->DataType(), db::TFieldType::ftDateTime);
    // secsTo is signed, so abs allows the database clock to be up to a minute ahead or behind.
    EXPECT_LE(std::abs(field->AsDateTime().secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(DialectTableTest, RightsFollowTheUserWhoLoggedIn)
{
    struct Login {
        QString user;
        QString password;
        QString rights; // or the start of the error
    };
    // The order of the digits is insert, update, delete, with 1 for forbidden. The name in lower
    // case gets the same rights as LimitedUser with that user's password. An unknown user and a
    // wrong password give the same error, so the answer doesn't tell which of the two was wrong.
    const QList<Login> logins = {
        {FullUser, DemoPassword(FullUser), QStringLiteral("0|0|0")},
        {LimitedUser, DemoPassword(LimitedUser), QStringLiteral("0|1|1")},
        {QStringLiteral("consulta"), DemoPassword(LimitedUser), QStringLiteral("0|1|1")},
        {QStringLiteral("NINGUEM"), DemoPassword(FullUser), QStringLiteral("ORA-01017")},
        {LimitedUser, DemoPassword(FullUser), QStringLiteral("ORA-01017")},
    };
    for (const Login& login : logins) {
        SCOPED_TRACE(login.user.toStdString());
        // Closed first, so that the next statement logs in with the new parameters instead of
        // using the previous user's session.
        database->Close();
        database->SetParams(LoginParams(path, login.user, login.password));
        QString rights;
        // Rows puts the field names on the first line; section from 1 drops it, leaving for
        // example "0|1|1".
        const QString error = DatabaseErrorOf([&] { rights = Rows({Rights}).section(QLatin1Char('\n'), 1); });
        // 9 is the length of "ORA-01017", so one column of the table serves for both rights and
        // errors.
        EXPECT_EQ(error.isEmpty() ? rights : error.left(9), login.rights);
        EXPECT_FALSE(error.contains(login.password));
        // A refused login must not leave the database connected, and an accepted one must.
        EXPECT_EQ(database->Connected(), error.isEmpty());
    }
    // Without a user of the suite the session has no rights at all.
    database->Close();
    // Only the server is named. The connection still opens, but each of the three operations is
    // forbidden.
    database->SetParams({QStringLiteral("SERVER NAME=") + path});
    EXPECT_EQ(Rows({Rights}), QStringLiteral("NO_INSERT|NO_UPDATE|NO_DELETE\n1|1|1"));
}

TEST_F(DialectTableTest, ErrorWordingTakesTheRawMessageAsParameterOne)
{
    // Pairs of raw message and a part of its wording. The names inside the message matter:
    // CK_WIDTH__NOME_MODELO_BALANCA has to come out as the label "Nome Balança", and the date
    // message must keep its field DATA.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("database is locked"), QStringLiteral("o banco de dados está em uso por outro usuário")},
        {QStringLiteral("UNIQUE constraint failed: ORVEK_PCP__BALANCA.ID_BALANCA"),
         QStringLiteral("já existe um registro com este código")},
        {QStringLiteral("CHECK constraint failed: CK_WIDTH__NOME_MODELO_BALANCA"),
         QStringLiteral("o texto informado no campo Nome Balança é maior")},
        {QStringLiteral("Sequence ORVEK_PCP.SQ_BALANCA não existe!"),
         QStringLiteral("a sequência do banco de dados não foi encontrada")},
        {QStringLiteral("'31/02/2026' is not a valid date value for field 'DATA'"),
         QStringLiteral("A data informada no campo DATA não é válida")},
        // Unknown text, quotes, a colon and line breaks come back as they went.
        {QStringLiteral("Falha 'inesperada': :1\nlinha 2"), QStringLiteral("Falha 'inesperada': :1\nlinha 2")},
    };
    for (const auto& [raw, wording] : cases)
        EXPECT_TRUE(Wording(raw).contains(wording)) << raw.toStdString() << " -> " << Wording(raw).toStdString();

    auto q = Query({QStringLiteral("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual")});
    // The parameter's name is the digit 1, as in ":1". Cleared, it passes null, and a null message
    // must give a null wording rather than some default text.
    q->ParamByName(QStringLiteral("1")).Clear();
    q->Open();
    EXPECT_TRUE(q->FieldByName(QStringLiteral("mensagem"))->IsNull());
}

TEST_F(DialectTableTest, AccountingRoadRecordsListsAndClearsInconsistencies)
{
    // The simulated posting is meant to fail, and its failure is what the package remembers. If it
    // did not, there would be nothing to record below, so the test stops.
    const QString online = DatabaseErrorOf(
        [&] { Exec({QStringLiteral("BEGIN ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.SIMULA_CTB_ONLINE(3); END;")}); });
    ASSERT_TRUE(online.contains(QStringLiteral("CTB_ONLINE"))) << online.toStdString();

    // The pieces join without line breaks into "BEGIN  ORVEK_FIS...grava_inconsistencia;END;", so
    // the block has to be understood on a single line.
    Exec({QStringLiteral("BEGIN") + QStringLiteral("  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
          QStringLiteral("END;")});

    auto q = Opened(Inconsistencies);
    // i.* must expand to the table's columns in their order, with the computed DESCRICAO last.
    EXPECT_EQ(q->FieldNames(),
              QStringList({QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"), QStringLiteral("CHAVE"),
                           QStringLiteral("ESPECIE"), QStringLiteral("DOCUMENTO"), QStringLiteral("DESCRICAO_ERRO"),
                           QStringLiteral("DESCRICAO")}));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DATA"))->ClassName(), QStringLiteral("TDateTimeField"));
    int rows = 0;
    bool longOneSeen = false;
    QString previous;
    for (; !q->Eof(); q->Next(), ++rows) {
        const QString full = q->FieldByName(QStringLiteral("DESCRICAO_ERRO"))->AsString();
        EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), full.left(250));
        // Shows that at least one text was longer than 250 characters; otherwise the comparison
        // above would hold even if SUBSTR cut nothing.
        longOneSeen = longOneSeen || full.size() > 250;
        EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 1);
        // ISO dates sort as text just as they do in time, so date followed by ESPECIE can check
        // the ORDER BY with one string comparison. The empty previous is not greater than the
        // first key.
        const QString key = q->FieldByName(QStringLiteral("DATA"))->AsDateTime().toString(Qt::ISODate) +
                            q->FieldByName(QStringLiteral("ESPECIE"))->AsString();
        EXPECT_LE(previous, key);
        previous = key;
    }
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(longOneSeen);
    q->Close();

    // Clears the package's memory and the table in one block. Both are needed: with the table
    // alone emptied, the next recording could write the same rows again.
    Exec({QStringLiteral("BEGIN") + QStringLiteral("  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
          QStringLiteral("  DELETE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;")});
    EXPECT_EQ(ColumnOf(*Opened(Inconsistencies), QStringLiteral("CHAVE")), QStringLiteral("(no rows)"));
    // Forgotten by the package too: recording again writes nothing.
    Exec({QStringLiteral("BEGIN  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;")});
    EXPECT_EQ(ColumnOf(*Opened(Inconsistencies), QStringLiteral("CHAVE")), QStringLiteral("(no rows)"));
}

TEST_F(DialectTableTest, TextThatLooksLikeADateStaysTextInComputedColumns)
{
    // Two names that look like a timestamp and a date, under the numbers that follow the three
    // demo models.
    Exec({QStringLiteral(
        "INSERT INTO ORVEK_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (4, '2026-12-15 10:30:00')")});
    Exec({QStringLiteral("INSERT INTO ORVEK_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (5, '2026-12-15')")});
    // The outer SELECT sees only computed columns, so their types have to follow from the
    // expressions and not from the look of the values. NVL(NULL, SYSDATE) is the opposite case: a
    // null first argument must not stop it from being a date.
    const QString computed = QStringLiteral(
        "SELECT * FROM (SELECT ID_BALANCA, UPPER(NOME_MODELO_BALANCA) NOME, TO_CHAR(SYSDATE, 'YYYY-MM-DD') DIA, "
        "NVL(NULL, SYSDATE) AGORA FROM ORVEK_PCP.BALANCA) %1 ORDER BY ID_BALANCA");
    auto q = Opened({computed.arg(QString())});
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->ClassName(), QStringLiteral("TStringField"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DIA"))->ClassName(), QStringLiteral("TStringField"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("AGORA"))->ClassName(), QStringLiteral("TDateTimeField"));
    // Both names come back letter for letter; the shorter one must not gain a time.
    EXPECT_EQ(ColumnOf(*q, QStringLiteral("NOME")),
              QStringLiteral("TRU-TEST XR5000|BALANÇA CONVENCIONAL|PRIX TOLEDO PRT1|2026-12-15 10:30:00|2026-12-15"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DIA"))->AsString(), QDate::currentDate().toString(Qt::ISODate));

    // Read back and saved unchanged, such a name must not turn into a date.
    q->Last();
    // The last row is number 5, "2026-12-15". The class of the field was checked above; this
    // checks the type of the value itself.
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->Value().typeId(), QMetaType::QString);
}

} // namespace
} // namespace suite_engine

namespace suite_engine {
namespace {

// COMMIT and ROLLBACK written as statements with nothing begun, as the
// suite's own code writes them after each change: the change stays, and a
// refused UPDATE to NULL leaves the row as it was, seen from a second
// connection.
TEST_F(DialectTableTest, StatementsThatEndNoTransactionKeepWhatWasWritten)
{
    Exec({QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET NOME_MODELO_BALANCA = 'NOVO' WHERE ID_BALANCA = 1")});
    Exec({QStringLiteral("COMMIT")});
    // Comes after the COMMIT, so it must find nothing to undo; neither statement may raise an
    // error for lack of a transaction.
    Exec({QStringLiteral("ROLLBACK")});
    const QString refused = DatabaseErrorOf([&] {
        Exec({QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET NOME_MODELO_BALANCA = NULL WHERE ID_BALANCA = 1")});
    });
    EXPECT_TRUE(refused.startsWith(QLatin1String("ORA-01407: cannot update"))) << refused.toStdString();

    // A database object with its own name and login, so the read does not go through the
    // connection that made the change.
    db::TDatabase second;
    second.SetDatabaseName(QStringLiteral("Second"));
    second.SetParams(LoginParams(path, FullUser, DemoPassword(FullUser)));
    second.AfterConnect = PrepareModuleSession;
    db::TQuery read;
    read.SetDatabaseName(second.DatabaseName());
    read.SetSQL(QStringLiteral("SELECT NOME_MODELO_BALANCA FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = 1"));
    // Opening the query is what connects the second database, and its preparation has to be set
    // before this.
    read.Open();
    EXPECT_EQ(read.FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->AsString(), QStringLiteral("NOVO"));
}

} // namespace
} // namespace suite_engine
