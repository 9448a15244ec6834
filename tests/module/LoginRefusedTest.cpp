// The module's own login refused: a wrong password, a user the database
// does not know, a wrong role password. Each stops the query that asked for
// the login with the database's words, shows no password, and leaves the
// module's database closed; the right settings then log in.

#include "DemoDatabase.h"
#include "DemoSuite.h"
#include "UiTestFixture.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_ORVEK.h"
#include "db/Database.h"
#include "db/Exceptions.h"
#include "module/ModuleLifecycle.h"

#include <QTemporaryDir>

#include <memory>

namespace {

class LoginRefused : public uitest::UiTest, public ::testing::WithParamInterface<test_engine::Engine> {
protected:
    static void SetUpTestSuite() { uitest::EnsureHostApplication(); }
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        suiteDatabase = std::make_unique<demo_suite::DemoDatabase>(GetParam());
    }
    void TearDown() override
    {
        if (module_lifecycle::Loaded())
            module_lifecycle::LibExit();
        for (const char* v :
             {"ORVEK_SERVER_NAME", "ORVEK_USER_NAME", "ORVEK_PASSWORD", "ORVEK_ROLE_PASSWORD", "XDG_CONFIG_HOME"})
            qunsetenv(v);
        suiteDatabase.reset();
        uitest::UiTest::TearDown();
    }
    // Loads the module afresh, so that its data module reads these settings.
    void Reload(const QString& user, const QString& password, const QString& rolePassword)
    {
        qputenv("ORVEK_SERVER_NAME", suiteDatabase->ServerName().toUtf8());
        qputenv("ORVEK_USER_NAME", user.toUtf8());
        qputenv("ORVEK_PASSWORD", password.toUtf8());
        qputenv("ORVEK_ROLE_PASSWORD", rolePassword.toUtf8());
        if (module_lifecycle::Loaded())
            module_lifecycle::LibExit();
        uitest::EnsureHostApplication();
        module_lifecycle::Load();
    }

    QTemporaryDir config;
    std::unique_ptr<demo_suite::DemoDatabase> suiteDatabase;
};

TEST_P(LoginRefused, StopsTheQueryThatAskedForItAndTheRightSettingsThenLogIn)
{
    const QString user = suiteDatabase->Login(demo_suite::FullUser);
    const QString password = suiteDatabase->Password(demo_suite::FullUser);
    const QString rolePassword = suiteDatabase->RolePassword();
    struct Case {
        const char* name;
        QString user;
        QString password;
        QString rolePassword;
        QString refusal; // the start of the message; empty: logs in
    };
    const Case cases[] = {
        {"wrong password", user, QStringLiteral("Wrong") + password, rolePassword, QStringLiteral("ORA-01017")},
        {"unknown user", QStringLiteral("NINGUEM"), password, rolePassword, QStringLiteral("ORA-01017")},
        {"wrong role password", user, password, QStringLiteral("WRONGROLEPASSWORD0123456789AB"),
         QStringLiteral("ORA-01979")},
        {"right settings", user, password, rolePassword, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload(c.user, c.password, c.rolePassword);
        QString error;
        QVariant company;
        try {
            company = EmpresaAtual();
        } catch (const db::EDatabaseError& e) {
            error = e.Message();
        }
        EXPECT_EQ(error.left(9), c.refusal) << error.toStdString();
        EXPECT_FALSE(error.contains(c.password)) << error.toStdString();
        EXPECT_FALSE(error.contains(c.rolePassword)) << error.toStdString();
        EXPECT_EQ(DataModule_Library->Database1->Connected(), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(company.toInt(), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginRefused, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
