#include "DemoData.h"

#include "DemoSet.h"
#include "PasswordHash.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QVariant>

namespace suite {
namespace {

void InsertCompanies(SqliteDatabase& database)
{
    SqliteStatement insert(
        database, "INSERT INTO ORVEK_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (?1, ?2, ?3)");
    for (const DemoCompany& company : DemoCompanies())
        insert.Bind(1, company.Code).Bind(2, company.Name).Bind(3, company.Logo).Run();
}

QList<SuiteUser> InsertUsers(SqliteDatabase& database)
{
    QList<SuiteUser> users = DemoUsers();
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

void InsertRows(SqliteDatabase& database, const QString& table, const QString& columns, int columnCount,
                const QList<QVariantList>& rows)
{
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns, NumberedParameters(QLatin1Char('?'), columnCount))
                               .toUtf8();
    SqliteStatement insert(database, sql.constData());
    for (const QVariantList& values : rows) {
        for (int i = 0; i < values.size(); ++i)
            insert.Bind(i + 1, values[i]);
        insert.Run();
    }
}

void InsertScales(SqliteDatabase& database)
{
    InsertRows(database, QStringLiteral("ORVEK_PCP__BALANCA"), QString::fromLatin1(DemoScaleColumns),
               DemoScaleColumnCount, DemoScaleRows());
    // The sequence continues after the demo models.
    SqliteStatement advance(
        database, "UPDATE ORVEK__SEQUENCIA SET PROXIMO_VALOR = (SELECT MAX(ID_BALANCA) + 1 FROM ORVEK_PCP__BALANCA) "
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
    InsertRows(database, QStringLiteral("ORVEK_PCP__BALANCA_HISTORICO"), DemoHistoryColumns(), DemoHistoryColumnCount,
               DemoHistoryRows());
    InsertAccountingRule(database);
    return users;
}

} // namespace suite
