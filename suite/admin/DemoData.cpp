#include "DemoData.h"

#include "BitmapLogo.h"
#include "PasswordHash.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QVariant>

namespace suite {
namespace {

constexpr int DemoUserPasswordLength = 16;

void InsertCompanies(SqliteDatabase& database)
{
    SqliteStatement insert(database,
                           "INSERT INTO ORVEK_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (?1, ?2, ?3)");
    insert.Bind(1, 1).Bind(2, QStringLiteral("Frigorífico Modelo Ltda")).Bind(3, MakeDemoLogo()).Run();
    insert.Bind(1, 2).Bind(2, QStringLiteral("Abatedouro São João S.A.")).Bind(3, QVariant()).Run();
}

QList<SuiteUser> InsertUsers(SqliteDatabase& database)
{
    QList<SuiteUser> users = {
        {QStringLiteral("GERENTE"), QStringLiteral("Gerente da Produção"), {}, false, false, false},
        {QStringLiteral("CONSULTA"), QStringLiteral("Consulta da Produção"), {}, false, true, true},
    };
    SqliteStatement insert(database,
                           "INSERT INTO ORVEK__USUARIO (LOGIN, NOME, SENHA_HASH, NO_INSERT, NO_UPDATE, NO_DELETE) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (SuiteUser& user : users) {
        user.Password = GeneratePassword(DemoUserPasswordLength, LettersAndDigits);
        insert.Bind(1, user.Login).Bind(2, user.Name).Bind(3, HashPassword(user.Password));
        insert.Bind(4, user.NoInsert ? 1 : 0).Bind(5, user.NoUpdate ? 1 : 0).Bind(6, user.NoDelete ? 1 : 0);
        insert.Run();
    }
    return users;
}

// One scale model in the table's column order.
struct DemoScale {
    int id;
    QString name;
    QString routine;
    QVariant startCharacter, endCharacter, stabilityPosition, stableCharacter, weightStart, weightLength;
    int decimals, usesStabilisation, checkQuantity, protocol, sendsAfterStabilisation;
    QVariant sequenceStart, sequenceLength;
};

void InsertScales(SqliteDatabase& database)
{
    const QList<DemoScale> scales = {
        {1, QStringLiteral("TRU-TEST XR5000"), QStringLiteral("G"), {}, {}, {}, {}, {}, {}, 1, 0, 0, 2, 1, 2, 5},
        {2, QStringLiteral("BALANÇA CONVENCIONAL"), QStringLiteral("F"), QStringLiteral("STX"), QStringLiteral("CR"),
         2, QStringLiteral("S"), 4, 6, 1, 1, 3, 0, 0, {}, {}},
        {3, QStringLiteral("PRIX TOLEDO PRT1"), QStringLiteral("G"), QStringLiteral("STX"), QStringLiteral("ETX"),
         {}, {}, 2, 7, 2, 0, 0, 1, 0, {}, {}},
    };
    SqliteStatement insert(database,
                           "INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, CARACTER_INICIO, "
                           "CARACTER_FIM, POSICAO_CARATER_ESTABILIZACAO, CARACTER_PESO, POSICAO_INICIO_PESO, TAMANHO_PESO, "
                           "CASAS_DECIMAIS_PESO, UTILIZA_ESTABILIZACAO_BALANCA, QUANTIDADE_VERIFICACAO_PESO, "
                           "PROTOCOLO_CAPTURA_PESO, FORMA_ENVIO_PESO, POSICAO_INICIO_SEQ_PESAGEM, TAMANHO_SEQ_PESAGEM) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    for (const DemoScale& s : scales) {
        const QVariantList values = {s.id, s.name, s.routine, s.startCharacter, s.endCharacter, s.stabilityPosition,
                                     s.stableCharacter, s.weightStart, s.weightLength, s.decimals, s.usesStabilisation,
                                     s.checkQuantity, s.protocol, s.sendsAfterStabilisation, s.sequenceStart,
                                     s.sequenceLength};
        for (int i = 0; i < values.size(); ++i)
            insert.Bind(i + 1, values[i]);
        insert.Run();
    }
    // The sequence continues after the demo models.
    SqliteStatement advance(database,
                            "UPDATE ORVEK__SEQUENCIA SET PROXIMO_VALOR = (SELECT MAX(ID_BALANCA) + 1 FROM ORVEK_PCP__BALANCA) "
                            "WHERE NOME = 'ORVEK_PCP.SQ_BALANCA'");
    advance.Run();
}

// The online accounting of the demo: a scale model whose name begins with
// a prefix of this table is refused with "CTB_ONLINE" after three
// inconsistencies were recorded, so that the whole road to the inconsistency
// window can be tried from a screen. Data of the demo, not part of the
// suite's schema; the suite's extension puts the rule to work on the
// connections that load it.
void InsertAccountingRule(SqliteDatabase& database)
{
    SqliteStatement create(database, "CREATE TABLE ORVEK_FIS__REGRA_CTB_ONLINE_DEMO (PREFIXO VARCHAR2(20) NOT NULL)");
    create.Run();
    SqliteStatement insert(database, "INSERT INTO ORVEK_FIS__REGRA_CTB_ONLINE_DEMO (PREFIXO) VALUES ('CONTABIL')");
    insert.Run();
}

} // namespace

QList<SuiteUser> InsertDemoData(SqliteDatabase& database)
{
    InsertCompanies(database);
    QList<SuiteUser> users = InsertUsers(database);
    InsertScales(database);
    InsertAccountingRule(database);
    return users;
}

} // namespace suite
