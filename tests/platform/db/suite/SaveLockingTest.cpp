// A save while another connection holds a write transaction on the same
// database file: it waits for the busy timeout, fails with a message the
// user understands, loses nothing, and succeeds once the other one is done.

#include "support/OtherWriter.h"
#include "ScaleListFixture.h"
#include "ScaleModelStatements.h"

#include "db/Database.h"

#include <sqlite3.h>

namespace suite_engine {
namespace {

using SaveLockingTest = ScaleListTest;

TEST_F(SaveLockingTest, ASaveWaitsForTheOtherWriterAndThenSucceeds)
{
    QStringList params = LoginParams(path, FullUser, DemoPassword(FullUser));
    params << QStringLiteral("BUSY TIMEOUT=200");
    database->SetParams(params);
    auto list = OpenList();

    OtherWriter other(path);
    other.Run("BEGIN IMMEDIATE; "
              "INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (50, 'OUTRO USUARIO')");

    // Reading is not blocked by the other writer.
    EXPECT_EQ(Opened(scale_statements::ListSelect())->RecordCount(), 3);

    MoveToKey(*list, 2);
    list->Edit();
    list->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(QStringLiteral("ALTERADA"));
    const QString error = DatabaseErrorOf([&] { Save(*list); });
    EXPECT_TRUE(error.contains(QStringLiteral("database is locked"))) << error.toStdString();
    EXPECT_EQ(Wording(error), QStringLiteral("Não foi possível concluir a operação: o banco de dados está em uso por "
                                             "outro usuário. Aguarde alguns instantes e tente novamente."));
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(list->State(), db::TDataSetState::dsEdit);
    EXPECT_EQ(list->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->AsString(), QStringLiteral("ALTERADA"));

    other.Run("COMMIT");
    Save(*list);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA FROM ORVEK_PCP.BALANCA "
                                           "WHERE ID_BALANCA IN (2, 50) ORDER BY ID_BALANCA")),
              QStringLiteral("2|ALTERADA\n50|OUTRO USUARIO"));
}

TEST_F(SaveLockingTest, AStartedSaveHoldsTheWriteLockSoItNeverStopsHalfWay)
{
    auto list = OpenList();
    MoveToKey(*list, 1);
    list->Delete();
    MoveToKey(*list, 2);
    list->Edit();
    list->FieldByName(QStringLiteral("ROTINA"))->SetAsString(QStringLiteral("G"));
    list->Post();

    database->StartTransaction();
    // From here on another writer waits for us, not the other way round.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close_v2(other);

    list->ApplyUpdates();
    database->Commit();
    list->CommitUpdates();
    EXPECT_EQ(CommittedKeys(), QStringLiteral("2|3"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT ROTINA FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = 2")),
              QStringLiteral("G"));
}

} // namespace
} // namespace suite_engine
