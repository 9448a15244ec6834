// The error window's accounting road: a refusal of the online accounting
// ("CTB_ONLINE") shows the inconsistencies the database recorded, in their
// own window, and clears them again; the error window itself stays hidden.
// The demo database refuses a scale model named "CONTABIL...".

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "PdfText.h"
#include "ScriptedPresenter.h"
#include "ScriptedPrintDialogs.h"
#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "db/Session.h"
#include "db/drivers/sqlite/SqliteConnection.h"
#include "errors/U_Erro.h"
#include "listing/U_ProcessarContabilizacaoInconsistencia.h"
#include "report/PreviewWindow.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/Application.h"
#include "ui/Memo.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGridFooter.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBEdit.h"

#include <QAction>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// Hands the error straight to the application's handler instead of throwing it, so control comes
// back to the test once the handler is done.
void fail(const QString& raw) { ui::Application()->HandleException(nullptr, db::EDatabaseError(raw)); }

// Gives the raw handle of the host's own connection, or null when that is not a SQLite one. The
// connection keeps ownership, so callers must not close the handle. Application-defined SQL
// functions exist only on the connection that registered them, which is why the tests run their
// set-up statements here.
sqlite3* HostHandle(db::HDBIDB host)
{
    auto* connection = dynamic_cast<db::sqlite::SqliteConnection*>(&db::Session().Connection(host));
    return connection ? connection->Handle() : nullptr;
}

// The statements the host's connection runs, in order, while it lives.
class StatementLog {
public:
    explicit StatementLog(sqlite3* db) : db_(db)
    {
        // SQLite calls Record when a statement starts to run. A connection holds one trace
        // callback, so a second log on the same connection would replace this one.
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementLog::Record, this);
    }
    // An empty mask removes the callback, which would otherwise be called with a pointer to a
    // destroyed log. The connection must therefore still be open here.
    ~StatementLog() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    // Indexes of the statements that hold `text`.
    QList<int> Find(const QString& text) const
    {
        // Positions follow the order of execution, so comparing two of them tells which statement
        // ran first.
        QList<int> at;
        for (int i = 0; i < statements_.size(); ++i)
            if (statements_[i].contains(text, Qt::CaseInsensitive))
                at << i;
        return at;
    }

private:
    static int Record(unsigned, void* self, void* stmt, void*)
    {
        // For this kind of trace event the third argument is the prepared statement. sqlite3_sql
        // gives its text with the parameters unexpanded, so Find sees names and literals but not
        // bound values.
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        static_cast<StatementLog*>(self)->statements_ << QString::fromUtf8(sql ? sql : "");
        return 0;
    }
    sqlite3* db_;
    QStringList statements_;
};

class AccountingRoad : public ScaleTest {
protected:
    int RecordedRows() const
    {
        return Stored(QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt();
    }
};

// Handlers are set before the action that opens their window, because that action returns only
// after the modal window has closed. Clicking B_Novo therefore runs the whole nested sequence, and
// what it saw is kept in locals for the checks at the end.
TEST_F(AccountingRoad, ARefusedSaveShowsTheInconsistenciesAndClearsThemOnClosing)
{
    TF_Balanca& list = OpenList();
    const int before = StoredCount();
    uitest::ScriptedPresenter dialogs;
    dialogs.Answer(ui::mrNo); // leaving the refused record unsaved
    // Stays -1 if the window never opens, which tells that case from an empty list.
    int rows = -1;
    QString total, longest, period, company;
    bool errorWindowShown = false;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtNome, QStringLiteral("contabil teste"));
        screen::OnModal<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia& w) {
            db::TQuery* q = w.Q_Inconsistencia;
            rows = q->RecordCount();
            for (q->First(); !q->Eof(); q->Next())
                if (q->FieldByName(QStringLiteral("DESCRICAO"))->AsString().size() > longest.size())
                    longest = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
            total = w.cxGrid1DBTableView1->Footer().Text(0);
            period = w.sPeriodoContabil;
            company = w.sEmpresaContabil;
            // Read while the inconsistencies window is open, the moment at which both windows
            // could be on screen together.
            errorWindowShown = F_Erro->Visible();
            screen::Click(w.B_Sair);
        });
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
        // The refused save leaves the screen open with the user's values.
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.edtNome->Text(), QStringLiteral("CONTABIL TESTE"));
        screen::Click(d.B_Sair);
    });
    screen::Click(list.B_Novo);

    EXPECT_EQ(rows, 3);
    EXPECT_EQ(total, QStringLiteral("Total:3"));
    // DESCRICAO stops at 250 characters here, while the report test finds a DESCRICAO_ERRO longer
    // than that, so the two fields cannot stand in for each other.
    EXPECT_EQ(longest.size(), 250);
    EXPECT_FALSE(errorWindowShown);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(period, today + QStringLiteral(" a ") + today);
    EXPECT_EQ(company, QStringLiteral("<Todas>")); // the host chose no company
    // Closing the window removed the recorded rows, and the refused insert left neither a new
    // record nor an open transaction.
    EXPECT_EQ(RecordedRows(), 0);
    EXPECT_EQ(StoredCount(), before);
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(dialogs.Shown().size(), 1u); // only the question on leaving
}

TEST_F(AccountingRoad, ThePrintedReportIsPreviewedAndSavedAsPdfWithNoPrinterAndHoldsEachDescriptionWhole)
{
    TF_Balanca& list = OpenList();
    uitest::ScriptedPresenter dialogs;
    dialogs.Answer(ui::mrOk).Answer(ui::mrNo); // no printer; then leaving the refused record
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("inconsistencias.pdf"));
    QString longest;
    QString suggested;
    bool previewed = false;
    bool stayedOpen = false;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtNome, QStringLiteral("contabil impresso"));
        screen::OnModal<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia& w) {
            for (w.Q_Inconsistencia->First(); !w.Q_Inconsistencia->Eof(); w.Q_Inconsistencia->Next()) {
                const QString whole = w.Q_Inconsistencia->FieldByName(QStringLiteral("DESCRICAO_ERRO"))->AsString();
                if (whole.size() > longest.size())
                    longest = whole;
            }
            // A machine without printers: the preview still shows the
            // report, printing says there is no printer, saving writes the PDF.
            uitest::ScriptedPrintDialogs none;
            none.SaveAs = pdf;
            // The preview is modal as well, so its handler must be in place before B_Imprime is
            // clicked. Printing and saving are triggered from within it, and reject then lets the
            // click return.
            uitest::ModalHelper::OnNextModal([&](QWidget* window) {
                auto* preview = dynamic_cast<report::PreviewWindow*>(window);
                ASSERT_TRUE(preview);
                previewed = preview->ShownPage() != nullptr;
                preview->findChild<QAction*>(QStringLiteral("Print"))->trigger();
                preview->findChild<QAction*>(QStringLiteral("Save"))->trigger();
                preview->reject();
            });
            screen::Click(w.B_Imprime);
            suggested = none.Suggested.value(0);
            EXPECT_EQ(none.PrintDialogsShown, 0);
            stayedOpen = w.Visible();
            screen::Click(w.B_Sair);
        });
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
        screen::Click(d.B_Sair);
    });
    screen::Click(list.B_Novo);

    EXPECT_TRUE(previewed);
    EXPECT_TRUE(stayedOpen);
    // front() needs at least one message, so the test stops here if there is none. The first one
    // shown is the answer to Print, ahead of the question on leaving.
    ASSERT_FALSE(dialogs.Shown().empty());
    // The message names the way that is left, which the preview offers.
    EXPECT_TRUE(dialogs.Shown().front().Text.contains(QStringLiteral("impressora")));
    EXPECT_TRUE(dialogs.Shown().front().Text.contains(QStringLiteral("Salvar")));
    EXPECT_EQ(suggested, QStringLiteral("Relação Inconsistências Contabilização.pdf"));
    ASSERT_GT(longest.size(), 250);
    const QString printed = uitest::PdfPages(pdf).join(QLatin1Char('\n'));
    // Runs of white space, line breaks included, become single spaces. A description wrapped over
    // several lines can then be found as one piece, and longest is flattened the same way.
    const QString flat = printed.simplified();
    for (const QString& expected :
         {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa: <Todas>"),
          QStringLiteral("Orvek - Sistemas Corporativos - RB"), QStringLiteral("Emissão:"), QStringLiteral("Pag.: 1"),
          longest.simplified()})
        EXPECT_TRUE(flat.contains(expected)) << expected.toStdString() << "\nin:\n" << printed.toStdString();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(flat.contains(QStringLiteral("Período: ") + today + QStringLiteral(" a ") + today))
        << printed.toStdString();
    EXPECT_EQ(uitest::PdfTitle(pdf), QStringLiteral("Relação Inconsistências Contabilização"));
}

TEST_F(AccountingRoad, NothingRecordedShowsNothingAndStillRunsBothBlocksInOrder)
{
    OpenList();
    // The log starts after the list has opened, so it holds only what the failure sets off.
    StatementLog log(HostHandle(host));
    fail(QStringLiteral("ORA-20001: CTB_ONLINE: nada a contabilizar"));
    const QList<int> recorded = log.Find(QStringLiteral("GRAVA_INCONSISTENCIA"));
    const QList<int> cleared = log.Find(QStringLiteral("ZERA_INCONSISTENCIA"));
    // first() needs a non-empty list, and the exact count also catches a block that ran twice.
    ASSERT_EQ(recorded.size(), 1);
    ASSERT_EQ(cleared.size(), 1);
    EXPECT_LT(recorded.first(), cleared.first());
    EXPECT_FALSE(F_Erro->Visible());
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// The marker in small letters does not match, so the failure takes the ordinary way to the error
// window, with the raw text unchanged.
TEST_F(AccountingRoad, TheSearchIsCaseSensitive)
{
    OpenList();
    QString shown;
    screen::OnModal<TF_Erro>([&](TF_Erro& window) {
        shown = window.sMensagemTecnica;
        screen::Click(window.SpeedButton1);
    });
    fail(QStringLiteral("ctb_online: minúsculas"));
    EXPECT_EQ(shown, QStringLiteral("ctb_online: minúsculas"));
}

TEST_F(AccountingRoad, AFailureWhileFillingTheWindowStillClearsAndIsShown)
{
    OpenList();
    // The company's name cannot be read: the window fails while it is made.
    StatementLog log(HostHandle(host));
    // Sets up recorded inconsistencies and a current company, then renames the table that the
    // company's name is read from, so making the window fails with "no such table".
    sqlite3_exec(HostHandle(host), "SELECT ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__SIMULA_CTB_ONLINE(2)", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(HostHandle(host), "SELECT ORVEK__PKG_ORVEK__SET_EMPRESA(1)", nullptr, nullptr, nullptr);
    sqlite3_exec(HostHandle(host), "ALTER TABLE ORVEK_FIS__EMPRESA RENAME TO EMPRESA_FORA", nullptr, nullptr, nullptr);
    QString shown;
    screen::OnModal<TF_Erro>([&](TF_Erro& window) {
        shown = window.sMensagemTecnica;
        screen::Click(window.SpeedButton1);
    });
    fail(QStringLiteral("ORA-20001: CTB_ONLINE: duas inconsistências"));
    EXPECT_TRUE(shown.contains(QStringLiteral("no such table"))) << shown.toStdString();
    EXPECT_EQ(log.Find(QStringLiteral("ZERA_INCONSISTENCIA")).size(), 1);
    EXPECT_EQ(RecordedRows(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// When the inconsistencies cannot even be recorded, the user reads what the
// accounting refused and the technical details keep both failures.
TEST_F(AccountingRoad, AFailingRecordingKeepsItsOwnTextInTheDetails)
{
    OpenList();
    // With the table renamed, the recording itself fails before there is anything to show.
    sqlite3_exec(HostHandle(host), "ALTER TABLE ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO RENAME TO FORA", nullptr,
                 nullptr, nullptr);
    QString technical;
    screen::OnModal<TF_Erro>([&](TF_Erro& window) {
        technical = window.sMensagemTecnica;
        screen::Click(window.SpeedButton1);
    });
    fail(QStringLiteral("ORA-20001: CTB_ONLINE: recusado"));
    // The refusal comes first and the recording's error follows it; the table name can come only
    // from the latter.
    EXPECT_TRUE(technical.startsWith(QStringLiteral("ORA-20001: CTB_ONLINE: recusado"))) << technical.toStdString();
    EXPECT_TRUE(technical.contains(QStringLiteral("INCONSISTENCIA_CONTABILIZACAO"))) << technical.toStdString();
}

TEST_F(AccountingRoad, WithoutACurrentCompanyTheWindowNamesAllCompanies)
{
    OpenList();
    // Company 0 means that none is current.
    sqlite3_exec(HostHandle(host), "SELECT ORVEK__PKG_ORVEK__SET_EMPRESA(0)", nullptr, nullptr, nullptr);
    // Made directly and never shown, as the name is already set on creation; the test owns the
    // window and deletes it.
    TF_ProcessarContabilizacaoInconsistencia* window =
        ui::Application()->CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
    EXPECT_EQ(window->sEmpresaContabil, QStringLiteral("<Todas>"));
    delete window;
}

} // namespace
