#include "ModuleFixture.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_ORVEK.h"
#include "db/Database.h"
#include "db/Exceptions.h"
#include "module/ModuleLifecycle.h"
#include "scale/U_Balanca.h"
#include "ui/Form.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The module's own login: its settings come from the environment, read when
// the data module is created at load.
class SelfLogin : public ModuleTest {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ModuleTest::SetUp();
    }
    void TearDown() override
    {
        ModuleTest::TearDown();
        for (const char* v :
             {"ORVEK_SERVER_NAME", "ORVEK_USER_NAME", "ORVEK_PASSWORD", "ORVEK_ROLE_PASSWORD", "XDG_CONFIG_HOME"})
            qunsetenv(v);
    }
    // Reloads the module so that its data module reads these settings.
    void Reload(const QString& rolePassword)
    {
        qputenv("ORVEK_SERVER_NAME", path.toUtf8());
        qputenv("ORVEK_USER_NAME", demo_suite::FullUser.toUtf8());
        qputenv("ORVEK_PASSWORD", demo_suite::Password(demo_suite::FullUser).toUtf8());
        qputenv("ORVEK_ROLE_PASSWORD", rolePassword.toUtf8());
        module_lifecycle::LibExit();
        uitest::EnsureHostApplication();
        module_lifecycle::Load();
    }
    QTemporaryDir config;
};

} // namespace

TEST_F(SelfLogin, PreparesTheSessionWithRoleNlsAndTheDefaultCompany)
{
    Reload(demo_suite::RolePassword());
    EXPECT_EQ(EmpresaAtual().toInt(), 1); // logs in by itself first
    EXPECT_TRUE(DataModule_Library->Database1->Connected());

    struct Case {
        const char* company;
        int expected;
    };
    for (const Case& c : {Case{"2", 2}, Case{"abc", 1}, Case{"", 1}}) {
        db::TDatabase& database = *DataModule_Library->Database1;
        database.Close();
        QStringList params = database.Params();
        params.removeIf([](const QString& l) { return l.startsWith(QLatin1String("DEFAULT COMPANY")); });
        params << QStringLiteral("DEFAULT COMPANY=") + QString::fromLatin1(c.company);
        database.SetParams(params);
        EXPECT_EQ(EmpresaAtual().toInt(), c.expected) << c.company;
    }
}

TEST_F(SelfLogin, AFailingRoleStopsTheLoginAndTheQueryThatAskedForIt)
{
    Reload(QStringLiteral("WRONGPASSWORD1"));
    try {
        EmpresaAtual();
        FAIL() << "the query ran without its session being prepared";
    } catch (const db::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ORA-01979"))) << e.what();
    }
    EXPECT_FALSE(DataModule_Library->Database1->Connected());
}

TEST_F(ModuleTest, ASecondDBSyncClosesAnOpenListsQueryAndKeepsTheScreen)
{
    Sync();
    Ex_F_Balanca_Run(false);
    ASSERT_NE(F_Balanca, nullptr);
    TF_Balanca* list = F_Balanca;
    ASSERT_TRUE(list->MainTable->Active());
    Sync();
    EXPECT_FALSE(list->MainTable->Active());
    EXPECT_TRUE(list->Visible());
    list->Close();
}

TEST_F(SelfLogin, ASettingsFileOthersCanReadIsNamedWhenTheRolePasswordIsMissing)
{
    // The role password sits in a file that others can read: it is not
    // used, and the message says which file and why.
    QDir(config.path()).mkpath(QStringLiteral("orvek"));
    const QString file = config.filePath(QStringLiteral("orvek/orvek.conf"));
    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("ROLE PASSWORD=" + demo_suite::RolePassword().toUtf8() + "\n");
    settings.close();
    settings.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    Reload(QString());
    qunsetenv("ORVEK_ROLE_PASSWORD");
    try {
        EmpresaAtual();
        FAIL() << "the login went on without a role password";
    } catch (const db::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(file)) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("chmod 600"))) << e.what();
    }
}
