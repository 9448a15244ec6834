/*
 * Checks that nested wait cursors are undone when an exception leaves their scopes, and that
 * clipboard text keeps its CR LF pairs.
 */
#include "support/UiTestFixture.h"

#include "ui/Clipboard.h"
#include "ui/WaitCursor.h"

#include "db/Exceptions.h"

#include <QApplication>
#include <QCursor>

using namespace ui;

namespace {

using WaitCursorTest = uitest::UiTest;

void failWhileWaiting()
{
    TWaitCursor wait;
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    {
        // Two cursors are active at the throw; unwinding destroys inner, then wait, and each must
        // undo its own override.
        TWaitCursor inner(crHourGlass);
        throw db::EDatabaseError(QStringLiteral("ORA-00942"));
    }
}

TEST_F(WaitCursorTest, TheCursorComesBackWhenTheWorkFails)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_THROW(failWhileWaiting(), db::EDatabaseError);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WaitCursorTest, TheClipboardKeepsTextWithItsLineBreaks)
{
    const QString text = QStringLiteral("****** Mensagem Exibida ******\r\nFalha\r\n");
    Clipboard().SetAsText(text);
    EXPECT_EQ(Clipboard().AsText(), text);
}

} // namespace
