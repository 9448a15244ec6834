#include "ModuleFixture.h"

#include "data/U_Datamodule_Library.h"
#include "errors/U_Erro.h"
#include "module/ModuleLifecycle.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "ui/Application.h"

#include <QDialog>

// The lookup dialogs are the first four module-wide objects, before the
// error window and the data module, and all six go first to last at
// LibExit, each variable cleared before its object goes.
TEST_F(ModuleTest, TheLookupDialogsAreCreatedFirstAndReleasedInTheSameOrder)
{
    const QList<db::TComponent*> expected{
        F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report, F_Erro, DataModule_Library};
    QList<db::TComponent*> owned;
    for (int i = 0; i < ui::Application()->ComponentCount(); ++i)
        if (expected.contains(ui::Application()->Components(i)))
            owned << ui::Application()->Components(i);
    EXPECT_EQ(owned, expected);
    for (db::TComponent* dialog : expected.mid(0, 4))
        EXPECT_FALSE(static_cast<ui::TForm*>(dialog)->Visible()) << "created hidden";

    // What each variable held when each dialog's window went.
    QStringList seen;
    auto variables = [] {
        return QStringLiteral("%1%2%3%4%5%6")
            .arg(F_PesquisaGlobal ? 1 : 0)
            .arg(F_PesquisaGlobal2 ? 1 : 0)
            .arg(F_PesquisaGlobal5 ? 1 : 0)
            .arg(F_PesquisaGlobal5Report ? 1 : 0)
            .arg(F_Erro ? 1 : 0)
            .arg(DataModule_Library ? 1 : 0);
    };
    for (ui::TForm* form : std::initializer_list<ui::TForm*>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                                             F_PesquisaGlobal5Report, F_Erro})
        QObject::connect(form->Dialog(), &QObject::destroyed, [&seen, &variables] { seen << variables(); });
    module_lifecycle::LibExit();
    // The data module goes last: every window is gone before its database.
    EXPECT_EQ(seen, (QStringList{"011111", "001111", "000111", "000011", "000001"}));
    EXPECT_EQ(DataModule_Library, nullptr);
}
