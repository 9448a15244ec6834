#include "ModuleFixture.h"
#include "support/OtherWriter.h"

#include "data/SuiteObjects.h"
#include "data/U_Datamodule_Library.h"
#include "data/U_ORVEK.h"
#include "db/Exceptions.h"

namespace {
class UtilityRoutines : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        Sync();
    }
};
} // namespace

TEST_F(UtilityRoutines, CompanyNameAndLogo)
{
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));
    // Only a to z change case; accented letters stay as stored
    // ("Frigorífico Modelo Ltda", "Abatedouro São João S.A.").
    EXPECT_EQ(NomeEmpresa(1), QStringLiteral("FRIGORíFICO MODELO LTDA"));
    EXPECT_EQ(NomeEmpresa(2), QStringLiteral("ABATEDOURO SãO JOãO S.A."));
    EXPECT_EQ(NomeEmpresa(999), QString());

    DataModule_Library->SetEmpresa(1);
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    auto logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->isNull());
    DataModule_Library->SetEmpresa(2); // a company without a logo
    EXPECT_EQ(EmpresaAtual().toInt(), 2);
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
    DataModule_Library->SetEmpresa(77); // no such company
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
}

TEST_F(UtilityRoutines, NextSequenceValueAndItsOneMessage)
{
    const double first = ProximoSequencial(QStringLiteral("  ORVEK_PCP.SQ_BALANCA  "));
    EXPECT_EQ(ProximoSequencial(QStringLiteral("ORVEK_PCP.SQ_BALANCA")), first + 1);
    try {
        ProximoSequencial(QStringLiteral(" ORVEK_PCP.SQ_NAO_EXISTE "));
        FAIL();
    } catch (const db::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Sequence ORVEK_PCP.SQ_NAO_EXISTE não existe!"));
    }
}

TEST_F(UtilityRoutines, ANextValueThatWaitsInVainSaysTheDatabaseIsInUseNotThatTheSequenceIsMissing)
{
    db::Session().CloseConnection(host);
    QStringList params = demo_suite::Params(path, demo_suite::FullUser);
    params << QStringLiteral("BUSY TIMEOUT=100");
    host = db::Session().OpenConnection(params);
    Sync();
    OtherWriter other(path);
    other.Run("BEGIN IMMEDIATE");
    try {
        ProximoSequencial(QStringLiteral("ORVEK_PCP.SQ_BALANCA"));
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_TRUE(e.IsLockConflict());
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("New key failed: database is locked")))
            << e.Message().toStdString();
    }
    other.Run("ROLLBACK");
}

TEST_F(UtilityRoutines, ServerClock)
{
    const QDateTime server = DataHoraServidor();
    EXPECT_LE(std::abs(server.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(server.time().msec(), 0);
}

TEST_F(UtilityRoutines, RegistroAlteradoFollowsStateAndValues)
{
    auto q = CreateQuery(
        {QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA, ROTINA FROM ORVEK_PCP.BALANCA ORDER BY ID_BALANCA")});
    q->SetCachedUpdates(true);
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(q.get()));
    q->Open();
    EXPECT_FALSE(RegistroAlterado(q.get()));
    q->Edit();
    const QString name = q->Fields(1)->AsString();
    q->Fields(1)->SetAsString(QStringLiteral("OUTRO"));
    EXPECT_TRUE(RegistroAlterado(q.get()));
    q->Fields(1)->SetAsString(name); // typed back as it was
    EXPECT_FALSE(RegistroAlterado(q.get()));
    q->Cancel();
    q->Insert();
    EXPECT_FALSE(RegistroAlterado(q.get()));
    q->Fields(2)->SetAsString(QStringLiteral("G")); // a default counts
    EXPECT_TRUE(RegistroAlterado(q.get()));
    q->Cancel();

    auto logo =
        CreateQuery({QStringLiteral("SELECT CODIGO_EMPRESA, LOGOTIPO FROM ORVEK_FIS.EMPRESA ORDER BY CODIGO_EMPRESA")});
    logo->SetCachedUpdates(true);
    logo->Open();
    logo->Edit();
    logo->Fields(1)->SetValue(QByteArray("BM"));
    logo->Post();
    EXPECT_EQ(logo->State(), db::TDataSetState::dsBrowse);
    EXPECT_TRUE(RegistroAlterado(logo.get())) << "a modified blob counts even while browsing";
}

TEST(IIf, ChoosesWithoutLookingAtTheOtherValue)
{
    EXPECT_EQ(IIf(true, QStringLiteral("a"), QVariant()).toString(), QStringLiteral("a"));
    EXPECT_EQ(IIf(0, QStringLiteral("a"), 7).toInt(), 7);
    EXPECT_THROW(IIf(QVariant(), 1, 2), db::EConvertError);
}
