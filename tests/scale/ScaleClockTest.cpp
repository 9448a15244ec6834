// The host's call that opens the scale-model list compares the server's
// clock with the local one before a modal list, and never for a non-modal
// one.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "ScriptedPresenter.h"
#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "db/Session.h"
#include "db/drivers/sqlite/SqliteConnection.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/SpeedButton.h"

#include <QApplication>
#include <sqlite3.h>

namespace {

// Compared whole with the dialog's text, so a change of wording in the module has to be made here
// too.
const QString ClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Offsets are in seconds, the unit addSecs takes, so 2 * Hour + 59 * Minute comes to 10740.
constexpr qint64 Minute = 60;
constexpr qint64 Hour = 60 * Minute;

// The local clock this many seconds away from the server's (which is the
// real time here).
void moveLocalClock(qint64 seconds)
{
    // The offset is captured by value because the function is kept in LocalClock after this call
    // returns. The real time is read afresh on every call, so the moved clock keeps running.
    // ScaleTest::TearDown puts the plain clock back for the next test.
    LocalClock = [seconds] { return QDateTime::currentDateTime().addSecs(seconds); };
}

// Makes the server's clock unreadable on the host's connection: the
// database answers its clock function with an error.
void serverClockFails(db::HDBIDB host)
{
    // Overriding the function needs SQLite's own handle, and the cast gives null for a connection
    // of another engine. That is why these tests build on plain ScaleTest, whose engine stays
    // SQLite, and not on the parameterised fixture.
    auto* connection = dynamic_cast<db::sqlite::SqliteConnection*>(&db::Session().Connection(host));
    ASSERT_NE(connection, nullptr);
    // SQLite registers functions per connection, so the override reaches the host's connection and
    // leaves others alone. The name, the zero arguments and the encoding must match those of an
    // existing function for this one to take its place.
    const int rc = sqlite3_create_function_v2(
        connection->Handle(), "ORVEK_SYSDATE", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) {
            // The length -1 lets SQLite read the message up to its terminating NUL. The test looks
            // for this same text in the exception.
            sqlite3_result_error(context, "the clock is unreadable", -1);
        },
        nullptr, nullptr, nullptr);
    ASSERT_EQ(rc, SQLITE_OK);
}

// localMinusServer is in seconds: positive when the local clock is ahead, which is the server
// being behind.
struct ClockCase {
    const char* name;
    qint64 localMinusServer;
    bool warns;
};

using ScaleClock = ScaleTest;

TEST_F(ScaleClock, TheModalListOpensOnlyWhileTheClocksAgreeWithinThreeHours)
{
    // The cases lie one minute either side of the three-hour limit, 10800 seconds: 10740 must pass
    // and 10860 must warn, in both directions. The minute of margin also absorbs the time that
    // passes between reading the two clocks.
    const ClockCase cases[] = {
        {"ServerAhead2h59", -(2 * Hour + 59 * Minute), false},
        {"ServerBehind2h59", 2 * Hour + 59 * Minute, false},
        {"ServerAhead3h01", -(3 * Hour + Minute), true},
        {"ServerBehind3h01", 3 * Hour + Minute, true},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        moveLocalClock(c.localMinusServer);
        uitest::ScriptedPresenter dialogs;
        if (c.warns)
            dialogs.Answer(ui::mrOk);
        bool listShown = false;
        // The steps must be set up before the call, which does not return while the modal list is
        // open. Clicking B_Sair is what ends it.
        if (!c.warns)
            OnModalList([&](TF_Balanca& list) {
                listShown = true;
                EXPECT_TRUE(list.MainTable->Active());
                screen::Click(list.B_Sair);
            });

        Ex_F_Balanca_Run(true);

        EXPECT_EQ(listShown, !c.warns);
        EXPECT_EQ(F_Balanca, nullptr) << "the modal list is destroyed before the call returns";
        if (!c.warns) {
            EXPECT_TRUE(dialogs.Shown().empty());
            continue;
        }
        EXPECT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Last().Text, ClockWarning);
        EXPECT_EQ(dialogs.Last().Type, ui::mtWarning);
        EXPECT_EQ(dialogs.Last().Buttons, ui::TMsgDlgButtons(ui::mbOK));
    }
}

TEST_F(ScaleClock, TheNonModalListNeverWarnsWhateverTheClocksSay)
{
    // Five hours is well past the limit at which the modal list warns.
    for (const qint64 offset : {5 * Hour, -5 * Hour}) {
        SCOPED_TRACE(offset);
        moveLocalClock(offset);
        uitest::ScriptedPresenter dialogs; // any dialog fails the test

        Ex_F_Balanca_Run(false);

        ASSERT_NE(F_Balanca, nullptr);
        EXPECT_TRUE(F_Balanca->Visible());
        EXPECT_FALSE(F_Balanca->Modal());
        EXPECT_TRUE(F_Balanca->MainTable->Active());
        EXPECT_TRUE(dialogs.Shown().empty());
        // The non-modal call leaves its list open, so it is deleted here before the next offset
        // opens another.
        delete F_Balanca;
    }
}

TEST_F(ScaleClock, AServerClockThatCannotBeReadReachesTheCallerAndLeavesNoList)
{
    // Set once for both passes, as they share the host's connection. SetUp has already logged in
    // and bound the module, so it is the opening call that meets the error.
    serverClockFails(host);
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "not modal");
        uitest::ScriptedPresenter dialogs; // nothing is asked, and no list shows
        try {
            Ex_F_Balanca_Run(modal);
            ADD_FAILURE() << "the list opened without the server's clock";
        } catch (const db::EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("the clock is unreadable"))) << e.Message().toStdString();
        }
        EXPECT_EQ(F_Balanca, nullptr);
        EXPECT_EQ(F_BalancaDetalhe, nullptr);
        // Null form pointers alone would not show that a window was left on screen, so Qt's own
        // list of top-level windows is checked as well.
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    }
}

} // namespace
