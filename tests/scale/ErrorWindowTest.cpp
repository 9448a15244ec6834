// The error window: every failure that escapes a window of the module is
// shown in the wording the suite's database gives it, with the raw message
// kept as technical information to copy.

#include "support/OtherWriter.h"
#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "ScriptedPresenter.h"
#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "db/drivers/sqlite/SqliteConnection.h"
#include "errors/U_Erro.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/Application.h"
#include "ui/Clipboard.h"
#include "ui/Memo.h"
#include "ui/MenuItem.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBText.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <sqlite3.h>

namespace {

// SQLite's own text for a violated unique key; raised as the raw message, it is shown as
// DuplicateKeyWording while the wording function answers.
const QString DuplicateKey = QStringLiteral("UNIQUE constraint failed: ORVEK_PCP__BALANCA.ID_BALANCA");
const QString DuplicateKeyWording = QStringLiteral(
    "Não foi possível gravar: já existe um registro com este código. Verifique os dados informados e tente novamente.");
const QString LockedWording = QStringLiteral(
    "Não foi possível gravar: o banco de dados está em uso por outro usuário. Aguarde alguns instantes e tente novamente.");

// The way every failure of an event handler reaches the error window.
void fail(const QString& raw) { ui::Application()->HandleException(nullptr, db::EDatabaseError(raw)); }

// Makes the suite's wording function answer null on the host's connection.
void wordingAnswersNull(db::HDBIDB host)
{
    auto* connection = dynamic_cast<db::sqlite::SqliteConnection*>(&db::Session().Connection(host));
    ASSERT_NE(connection, nullptr);
    // Registering a function with the same name, argument count and encoding replaces the earlier
    // one, on this connection only. The replacement lasts until the connection closes.
    const int rc = sqlite3_create_function_v2(
        connection->Handle(), "ORVEK__PKG_ERRO__MENSAGEM_ERRO", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); }, nullptr, nullptr,
        nullptr);
    ASSERT_EQ(rc, SQLITE_OK);
}

// One failure with the state it happens in: prepare runs, raw is raised, and the window and the
// clipboard are compared with the other two texts. What prepare changes is not undone, so the
// order of the cases counts.
struct WordingCase {
    const char* name;
    std::function<void()> prepare;
    QString raw;
    QString shown;     // the memo's text
    QString clipboard; // what "Copiar informações técnicas" copies
};

using ErrorWindow = ScaleTest;

TEST_F(ErrorWindow, ShowsTheSuitesWordingAndCopiesBothMessages)
{
    // The copied text holds the shown message and the raw one under their headings. Line breaks in
    // the shown part become CR LF, while the raw part keeps its own, as the two-line case tells. A
    // null wording leaves the memo empty, but a failing wording query falls back to the raw
    // message.
    const WordingCase cases[] = {
        {"WordedByTheDatabase", [] {}, DuplicateKey, DuplicateKeyWording,
         QStringLiteral("****** Mensagem Exibida ******\r\n") + DuplicateKeyWording +
             QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n") + DuplicateKey + QStringLiteral("\r\n")},
        {"SeveralLinesWithoutWording", [] {}, QStringLiteral("Balança sem resposta.\nPorta COM1 fechada."),
         QStringLiteral("Balança sem resposta.\nPorta COM1 fechada."),
         QStringLiteral("****** Mensagem Exibida ******\r\nBalança sem resposta.\r\nPorta COM1 fechada.\r\n\r\n"
                        "****** Mensagem Técnica ******\r\nBalança sem resposta.\nPorta COM1 fechada.\r\n")},
        {"NullWording", [this] { wordingAnswersNull(host); }, QStringLiteral("ORA-20001: falha sem texto"), QString(),
         QStringLiteral("****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n"
                        "ORA-20001: falha sem texto\r\n")},
        // Last: the connection stays closed.
        {"TheWordingQueryFails", [this] { db::Session().CloseConnection(host); }, DuplicateKey, DuplicateKey,
         QStringLiteral("****** Mensagem Exibida ******\r\n") + DuplicateKey +
             QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n") + DuplicateKey + QStringLiteral("\r\n")},
    };
    for (const WordingCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // If nothing were copied, this text would stay and differ from what each case expects.
        ui::Clipboard().SetAsText(QStringLiteral("antes"));
        bool shown = false;
        screen::OnModal<TF_Erro>([&](TF_Erro& window) {
            shown = true;
            EXPECT_EQ(window.Memo1->Text(), c.shown);
            window.Copiarinformaestcnicas1->Action()->trigger();
            EXPECT_EQ(ui::Clipboard().AsText(), c.clipboard);
            screen::Click(window.SpeedButton1);
        });
        fail(c.raw);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(F_Erro->Visible());
    }
}

struct CloseWay {
    const char* name;
    std::function<void(TF_Erro&)> close;
};

TEST_F(ErrorWindow, EnterClosesItAsOkDoes)
{
    // Qt has separate key codes for the main Enter key and the one on the keypad, so both are
    // tried. The same outcome is expected from each way: a hidden window with mrOk as its result.
    const CloseWay ways[] = {
        {"OkButton", [](TF_Erro& w) { screen::Click(w.SpeedButton1); }},
        {"Enter", [](TF_Erro& w) { screen::PressKey(w, Qt::Key_Return); }},
        {"KeypadEnter", [](TF_Erro& w) { screen::PressKey(w, Qt::Key_Enter, Qt::KeypadModifier); }},
    };
    for (const CloseWay& way : ways) {
        SCOPED_TRACE(way.name);
        screen::OnModal<TF_Erro>([&](TF_Erro& window) {
            // The memo has the focus, so the key presses must close the window even though a text
            // control could take them.
            EXPECT_TRUE(window.Memo1->Focused());
            way.close(window);
        });
        fail(DuplicateKey);
        EXPECT_FALSE(F_Erro->Visible());
        EXPECT_EQ(F_Erro->ModalResult(), ui::mrOk);
    }
}

TEST_F(ErrorWindow, ASaveOnALockedDatabaseIsWordedAndLosesNothing)
{
    TF_Balanca& list = OpenList();
    const int before = StoredCount();
    OtherWriter other(path);
    uitest::ScriptedPresenter dialogs; // only the error window speaks
    // Taken from the open window, to find the stored record once the window is gone.
    QString key;
    QString shown;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        key = d.txtCodigo->Text();
        screen::TypeInto(d.edtNome, QStringLiteral("balanca travada"));
        // BEGIN IMMEDIATE takes the write lock at once without changing any data, so the save that
        // follows meets a locked database.
        other.Run("BEGIN IMMEDIATE");
        screen::OnModal<TF_Erro>([&](TF_Erro& window) {
            shown = window.Memo1->Text();
            screen::Click(window.SpeedButton1);
        });
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);

        EXPECT_EQ(shown, LockedWording);
        EXPECT_TRUE(d.Visible());
        // Either state means the record is still being edited, so a second save can try again with
        // the same values.
        const db::TDataSetState state = list.MainTable->State();
        EXPECT_TRUE(state == db::TDataSetState::dsInsert || state == db::TDataSetState::dsEdit);
        EXPECT_EQ(d.edtNome->Text(), QStringLiteral("BALANCA TRAVADA"));
        EXPECT_FALSE(InTransaction());
        EXPECT_EQ(StoredCount(), before);

        // Once the other program lets go, the same record saves.
        other.Run("ROLLBACK");
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Novo);

    // One row for two attempts: the failed save left nothing behind.
    EXPECT_EQ(StoredCount(), before + 1);
    EXPECT_EQ(StoredModel(key, QStringLiteral("NOME_MODELO_BALANCA")), QStringLiteral("BALANCA TRAVADA"));
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ErrorWindow, WhileASaveWaitsForALockTheWindowsShowTheWaitCursorAndKeepPainting)
{
    TF_Balanca& list = OpenList();
    const int before = StoredCount();
    OtherWriter other(path);
    uitest::ScriptedPresenter dialogs;
    int paintedDuringWait = 0;
    Qt::CursorShape cursorDuringWait = Qt::ArrowCursor;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtNome, QStringLiteral("balanca esperando"));
        other.Run("BEGIN IMMEDIATE");
        // Runs only once the waiting save lets the event loop turn; it
        // looks, lets a repaint through, and lets the other program go.
        QTimer::singleShot(0, [&] {
            // overrideCursor is null while no override is set; the arrow set above would then
            // remain and fail the check.
            if (QApplication::overrideCursor())
                cursorDuringWait = QApplication::overrideCursor()->shape();
            // repaint draws at once, where update would only queue the drawing for later.
            d.Dialog()->repaint();
            ++paintedDuringWait;
            // Nothing else in the test releases the lock, so the save can finish only after this.
            other.Run("ROLLBACK");
        });
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Novo);

    EXPECT_EQ(paintedDuringWait, 1);
    EXPECT_EQ(cursorDuringWait, Qt::BusyCursor);
    EXPECT_EQ(StoredCount(), before + 1);
    EXPECT_TRUE(dialogs.Shown().empty());
    // The cursor goes back once the wait is over.
    QElapsedTimer waited;
    waited.start();
    // The cursor may be restored a little later by the event loop, so events are processed for up
    // to two seconds. The limit makes a stuck cursor fail the check below instead of hanging the
    // test.
    while (QApplication::overrideCursor() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ErrorWindow, ADeleteOnALockedDatabaseSaysTheDeleteFailed)
{
    TF_Balanca& list = OpenList();
    const int before = StoredCount();
    OtherWriter other(path);
    other.Run("BEGIN IMMEDIATE");
    uitest::ScriptedPresenter dialogs;
    // Agrees to the question asked before deleting.
    dialogs.Answer(ui::mrYes);
    QString shown;
    screen::OnModal<TF_Erro>([&](TF_Erro& window) {
        shown = window.Memo1->Text();
        screen::Click(window.SpeedButton1);
    });
    screen::Click(list.B_Exclui);
    // The lock is the same but the verb differs: "excluir" here and "gravar" in LockedWording, so
    // the wording depends on the operation that failed.
    EXPECT_EQ(shown, QStringLiteral("Não foi possível excluir: o banco de dados está em uso por outro usuário. "
                                    "Aguarde alguns instantes e tente novamente."));
    other.Run("ROLLBACK");
    EXPECT_EQ(StoredCount(), before);
    EXPECT_FALSE(InTransaction());
}

TEST_F(ErrorWindow, AnErrorRaisedWhileTheWindowIsOpenIsShownAfterIt)
{
    OpenList();
    QStringList shown;
    // While one error window is open, a second failure neither replaces its text nor opens another
    // window; it waits until the first is closed.
    screen::OnModal<TF_Erro>([&](TF_Erro& window) {
        shown << window.sMensagemTecnica;
        // Something the open window's loop ran fails too.
        fail(QStringLiteral("segundo erro"));
        EXPECT_EQ(window.sMensagemTecnica, QStringLiteral("primeiro erro")) << "the first stays on screen";
        // The handler for the second window is set before the first is closed, since closing it
        // brings up the next one.
        screen::OnModal<TF_Erro>([&](TF_Erro& again) {
            shown << again.sMensagemTecnica;
            screen::Click(again.SpeedButton1);
        });
        screen::Click(window.SpeedButton1);
    });
    fail(QStringLiteral("primeiro erro"));
    // Both windows have come and gone by the time the outer fail returns, in the order of the
    // failures.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("primeiro erro"), QStringLiteral("segundo erro")}));
    EXPECT_FALSE(F_Erro->Visible());
}

} // namespace
