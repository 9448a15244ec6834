// Printing the scale-model list, whose tool band hides the Print button: the
// menu item and Ctrl+P still print what the grid shows.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "DemoSuite.h"
#include "PreviewedText.h"
#include "db/DataSet.h"
#include "scale/U_Balanca.h"
#include "ui/MenuItem.h"
#include "ui/SpeedButton.h"

#include <QAction>
#include <functional>

namespace {

using ScalePrint = ScaleTest;

TEST_F(ScalePrint, TheMenuItemAndCtrlPPreviewTheRowsTheListShows)
{
    struct Way {
        const char* name;
        std::function<void(TF_Balanca&)> print;
    };
    const Way ways[] = {
        {"Ctrl+P", [](TF_Balanca& list) { screen::PressKey(list, Qt::Key_P, Qt::ControlModifier); }},
        {"menu item", [](TF_Balanca& list) { list.Imprime1->Action()->trigger(); }},
    };
    TF_Balanca& list = OpenList();
    EXPECT_FALSE(list.B_Print->Visible());
    ASSERT_TRUE(list.Imprime1->Enabled());
    // Another workstation saves a model after the list read its rows: the
    // list does not show it, so its listing does not print it.
    const db::HDBIDB other = demo_suite::OpenAs(path, demo_suite::FullUser);
    demo_suite::Exec(other, QStringLiteral("INSERT INTO ORVEK_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) "
                                           "VALUES (900, 'SALVA POR OUTRO POSTO')"));
    db::Session().CloseConnection(other);
    ASSERT_EQ(StoredModel(QStringLiteral("900"), QStringLiteral("NOME_MODELO_BALANCA")),
              QStringLiteral("SALVA POR OUTRO POSTO"));

    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const QStringList text = uitest::PreviewedFirstPage([&] { way.print(list); });
        EXPECT_TRUE(text.contains(QStringLiteral("Listagem Balança"))) << text.join(QLatin1Char('|')).toStdString();
        for (const char* heading : {"Código", "Nome", "Rotina"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
        EXPECT_TRUE(text.contains(QStringLiteral("BALANÇA CONVENCIONAL")));
        EXPECT_TRUE(text.contains(QStringLiteral("TRU-TEST XR5000")));
        EXPECT_FALSE(text.contains(QStringLiteral("SALVA POR OUTRO POSTO")));
    }
}

} // namespace
