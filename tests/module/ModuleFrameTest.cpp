#include "ModuleFixture.h"
#include "ModalHelper.h"

#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Exceptions.h"
#include "errors/U_Erro.h"
#include "module/ModuleLifecycle.h"
#include "ui/Application.h"
#include "ui/LangDispatcher.h"

#include <QProcess>

using demo_suite::Scalar;

namespace {
int language() { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }
QStringList params() { return DataModule_Library->Database1->Params(); }
} // namespace

TEST_F(ModuleTest, LoadCreatesTheModuleObjectsAndLibExitReleasesThemWithoutTouchingTheConnection)
{
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(DataModule_Library->Database1->DatabaseName(), QStringLiteral("Data_Base"));
    EXPECT_EQ(language(), 1);
    module_lifecycle::LibExit();
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    ASSERT_TRUE(db::Session().Issued(host));
    EXPECT_EQ(Scalar(host, QStringLiteral("select 1 from dual")), QStringLiteral("1"));
}

TEST_F(ModuleTest, DBSyncTakesTheHostsRowsAndLanguage)
{
    struct Case {
        QList<QPair<QString, QString>> rows;
        QStringList expectedParams;
        int expectedLanguage;
    };
    const Case cases[] = {
        {{{"*BDE*LANGUAGE", "2"}, {"*BDE*USER NAME", "GERENTE"}}, {"LANGUAGE=2", "USER NAME=GERENTE"}, 2},
        {{{"*BDE*LANGUAGE", "3"}}, {"LANGUAGE=3"}, 3},
        {{{"*BDE*LANGUAGE", "x"}}, {"LANGUAGE=x"}, 1},
        {{{"*BDE*DEFAULT COMPANY", "2"}}, {"DEFAULT COMPANY=2"}, 1},
        {{}, {}, 1},
        {{{"*BDE*X*BDE*Y", "v"}}, {"XY=v"}, 1},
        {{{"*BDE*A", "first"}, {"*BDE*A", "second"}}, {"A=first", "A=second"}, 1},
    };
    for (const Case& c : cases) {
        WriteRows(c.rows);
        Sync();
        EXPECT_EQ(params(), c.expectedParams);
        EXPECT_EQ(language(), c.expectedLanguage);
        EXPECT_EQ(RowsLeft(), 0) << "the rows are consumed";
    }
    // A lookup by name takes the first of two equal names.
    WriteRows({{"*BDE*A", "first"}, {"*BDE*A", "second"}});
    Sync();
    EXPECT_EQ(DataModule_Library->Database1->ParamValue(QStringLiteral("A")), QStringLiteral("first"));
}

TEST_F(ModuleTest, RowsThatOnlyContainThePrefixLaterStay)
{
    WriteRows({{"X*BDE*LANGUAGE", "3"}, {"*BDE*LANGUAGE", "2"}});
    Sync();
    EXPECT_EQ(params(), QStringList{QStringLiteral("LANGUAGE=2")});
    EXPECT_EQ(RowsLeft(), 1);
}

TEST_F(ModuleTest, AForeignHandleIsRefusedAndPropagates)
{
    int notAHandle = 0;
    EXPECT_THROW(module_lifecycle::DBSync(reinterpret_cast<db::HDBIDB>(&notAHandle)), db::EDatabaseError);
    // The host's own connection is untouched and a later DBSync works.
    WriteRows({{"*BDE*LANGUAGE", "3"}});
    Sync();
    EXPECT_EQ(language(), 3);
}

TEST_F(ModuleTest, TheErrorWindowIsTheExceptionHandlerAfterDBSync)
{
    Sync();
    // A failure of any window of the module reaches the error window.
    QString shown;
    uitest::ModalHelper::OnNextModal([&shown](QWidget*) {
        shown = F_Erro->sMensagemTecnica;
        F_Erro->SpeedButton1Click(nullptr);
    });
    ui::Application()->HandleException(nullptr, db::EDatabaseError(QStringLiteral("falha de teste")));
    EXPECT_EQ(shown, QStringLiteral("falha de teste"));
}
