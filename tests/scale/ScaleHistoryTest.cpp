// A scale model's history through its window, on both engines: the lines,
// newest first, with the values side by side; the filter by period and
// user; printing; and Restaura, which puts a line's earlier values into the
// detail screen as an edit that the save records in its turn.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "DemoSuite.h"
#include "PreviewedText.h"
#include "ScriptedPresenter.h"
#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "scale/U_BalancaHistorico.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBEdit.h"

#include <QTest>

namespace {

// Types over what a filter's edit holds; nothing clears it.
void TypeInto(ui::TEdit* edit, const QString& text)
{
    // The focus comes first so that the keys reach this edit, and the selection makes the typed
    // text replace the old one instead of being added to it.
    edit->SetFocus();
    edit->SelectAll();
    // keyClicks with an empty text sends no key at all, so the old date would stay in the filter.
    // Delete removes the selected text instead.
    if (text.isEmpty())
        QTest::keyClick(edit->Widget(), Qt::Key_Delete);
    else
        QTest::keyClicks(edit->Widget(), text);
}

// Each line the window shows as "operation|user|changed fields", newest
// first, joined by ";".
QString Lines(TF_BalancaHistorico& h)
{
    // The cells are read through the grid, so the result is the text the user sees, while the
    // number of rows comes from the query behind it. With no rows the result is an empty string.
    QStringList lines;
    const int count = h.Q_Historico->RecordCount();
    for (int row = 0; row < count; ++row) {
        QStringList cells;
        for (const char* field : {"OPERACAO_TEXTO", "USUARIO", "CAMPOS_TEXTO"})
            cells << screen::CellText(h.tvHistorico, row, QLatin1String(field));
        lines << cells.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char(';'));
}

// One field of the values pane as "before|after", with " *" when the pane
// marks it as changed.
QString Values(TF_BalancaHistorico& h, const QString& caption)
{
    // A caption that is not in the pane gives a negative row. The text returned for it makes the
    // caller's comparison fail legibly, with no cell read at that row.
    const int row = screen::RowShowing(h.tvValores, QStringLiteral("CAMPO"), caption);
    if (row < 0)
        return QStringLiteral("(no row)");
    // The mark is a style and not part of the cell's text, so the grid's style handler is asked
    // directly, for the first column of the row. A size changed from 5 to 6 thus reads "5|6 *", an
    // unchanged one "6|6".
    const bool marked = h.tvValores->OnGetContentStyle(h.tvValores, row, h.tvValores->Columns(0)) == h.stlAlterado;
    return screen::CellText(h.tvValores, row, QStringLiteral("ANTERIOR")) + QLatin1Char('|') +
           screen::CellText(h.tvValores, row, QStringLiteral("NOVO")) + (marked ? QStringLiteral(" *") : QString());
}

// Chooses the list's row by the model's name, since F8 and B_Altera act on the chosen row. An
// unknown name fails here before a negative row reaches ClickRow.
void ChooseModel(TF_Balanca& list, const QString& name)
{
    const int row = screen::RowShowing(list.grdBalancaDBTableView1, QStringLiteral("NOME_MODELO_BALANCA"), name);
    ASSERT_GE(row, 0) << name.toStdString();
    screen::ClickRow(list.grdBalancaDBTableView1, row);
}

using ScaleHistory = ScaleTestOn;

TEST_P(ScaleHistory, F8OnTheListShowsTheModelsChangesNewestFirstWithTheValuesSideBySide)
{
    TF_Balanca& list = OpenList();
    ChooseModel(list, QStringLiteral("BALANÇA CONVENCIONAL"));
    // The checks inside the steps run only if the window opens. This flag, tested after F8, keeps
    // the test from passing when it does not.
    bool shown = false;
    screen::OnModal<TF_BalancaHistorico>([&](TF_BalancaHistorico& h) {
        shown = true;
        const QStringList lines = Lines(h).split(QLatin1Char(';'));
        ASSERT_EQ(lines.size(), 3) << Lines(h).toStdString();
        // The fields appear under their captions. The history table itself holds column names,
        // such as NOME_MODELO_BALANCA, as the restore test below reads them.
        EXPECT_EQ(lines[0], QStringLiteral("Alteração|GERENTE|Nome Balança"));
        EXPECT_EQ(lines[1], QStringLiteral("Alteração|GERENTE|Tamanho Peso, Quantidade Variação Peso"));
        // An insert lists many fields, so just the start of its line is compared.
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Inclusão|GERENTE|Código Balança, Nome Balança, Tipo Rotina")))
            << lines[2].toStdString();

        // The newest line is chosen: its values, the changed one marked.
        EXPECT_EQ(Values(h, QStringLiteral("Nome Balança")),
                  QStringLiteral("BALANCA CONVENCIONAL|BALANÇA CONVENCIONAL *"));
        EXPECT_EQ(Values(h, QStringLiteral("Tamanho Peso")), QStringLiteral("6|6"));
        // The pane follows the line chosen.
        screen::ClickRow(h.tvHistorico, 1);
        // The second line is the older change, which took the size from 5 to 6. The newest line
        // therefore had 6 on both sides.
        EXPECT_EQ(Values(h, QStringLiteral("Tamanho Peso")), QStringLiteral("5|6 *"));
        EXPECT_EQ(Values(h, QStringLiteral("Quantidade Variação Peso")), QStringLiteral("1|3 *"));
        EXPECT_EQ(Values(h, QStringLiteral("Nome Balança")),
                  QStringLiteral("BALANCA CONVENCIONAL|BALANCA CONVENCIONAL"));
        // An alteration can be restored by a user who may alter; an
        // insert has no earlier values.
        EXPECT_TRUE(h.B_Restaura->Enabled());
        screen::ClickRow(h.tvHistorico, 2);
        EXPECT_FALSE(h.B_Restaura->Enabled());

        // The print button is clicked inside the helper, which hands back the texts of the
        // previewed first page.
        const QStringList printed = uitest::PreviewedFirstPage([&] { screen::Click(h.B_Imprime); });
        // The 2 in the title is the model's key, the ID_BALANCA of BALANÇA CONVENCIONAL.
        EXPECT_TRUE(printed.contains(QStringLiteral("Histórico 2 - BALANÇA CONVENCIONAL")))
            << printed.join(QLatin1Char('|')).toStdString();
        // These literals hold accented letters in UTF-8, so they are converted with fromUtf8;
        // reading them as Latin-1 would break "Usuário" into wrong characters.
        for (const char* text : {"Data/Hora", "Usuário", "Campos Alterados", "Tamanho Peso, Quantidade Variação Peso"})
            EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
        screen::Click(h.B_Sair);
    });
    screen::PressKey(list, Qt::Key_F8);
    EXPECT_TRUE(shown);
}

TEST_P(ScaleHistory, TheLinesNarrowToAPeriodAndAUser)
{
    TF_Balanca& list = OpenList();
    ChooseModel(list, QStringLiteral("PRIX TOLEDO PRT1"));
    uitest::ScriptedPresenter dialogs;
    // The single answer is for the refused date at the end. The valid filters in the table ask
    // nothing.
    dialogs.Answer(ui::mrOk);
    screen::OnModal<TF_BalancaHistorico>([&](TF_BalancaHistorico& h) {
        // The insert's line is left open after its user, as its list of fields is not compared
        // here.
        const QString both = QStringLiteral("Alteração|GERENTE|Tamanho Peso, Casas Decimais Peso;"
                                            "Inclusão|CONSULTA|");
        EXPECT_TRUE(Lines(h).startsWith(both)) << Lines(h).toStdString();
        struct Case {
            const char* what;
            const char* from;
            const char* until;
            const char* user;
            const char* lines; // their operations
        };
        // Each case sets the two dates and the user anew, so nothing carries over from the one
        // before. The last case brings both lines back, and these are the two that the refused
        // date must leave in place.
        const Case cases[] = {
            {"from the day of the alteration", "21/03/2025", "", "(Todos)", "Alteração"},
            {"until the day of the insert, that whole day", "", "20/03/2025", "(Todos)", "Inclusão"},
            {"one day with nothing", "01/01/2025", "01/01/2025", "(Todos)", ""},
            {"one user", "", "", "CONSULTA", "Inclusão"},
            {"everything", "", "", "(Todos)", "Alteração;Inclusão"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TypeInto(h.edtDe, QString::fromLatin1(c.from));
            TypeInto(h.edtAte, QString::fromLatin1(c.until));
            screen::Choose(h.cbUsuario, QString::fromLatin1(c.user));
            screen::Click(h.B_Filtra);
            QStringList operations;
            // Keeps the part before the first bar: "Alteração|GERENTE|Tamanho Peso, Casas Decimais
            // Peso" becomes "Alteração".
            for (const QString& line : Lines(h).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                operations << line.section(QLatin1Char('|'), 0, 0);
            EXPECT_EQ(operations.join(QLatin1Char(';')), QString::fromUtf8(c.lines));
        }
        // After the entry for everyone come the users found on this model's lines: CONSULTA
        // inserted it and GERENTE altered it.
        EXPECT_EQ(h.cbUsuario->Items(),
                  (QStringList{QStringLiteral("(Todos)"), QStringLiteral("CONSULTA"), QStringLiteral("GERENTE")}));

        // A day that does not exist is refused, and the lines stay.
        TypeInto(h.edtDe, QStringLiteral("31/02/2025"));
        screen::Click(h.B_Filtra);
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("\"31/02/2025\" não é uma data: informe o dia como dd/mm/aaaa."));
        EXPECT_EQ(h.Q_Historico->RecordCount(), 2);
        screen::PressKey(h, Qt::Key_Escape);
    });
    screen::PressKey(list, Qt::Key_F8);
}

TEST_P(ScaleHistory, RestauraPutsALinesEarlierValuesIntoTheDetailScreenAndTheSaveIsRecorded)
{
    TF_Balanca& list = OpenList();
    ChooseModel(list, QStringLiteral("BALANÇA CONVENCIONAL"));
    // The steps are nested as the windows are: the outer ones run in the detail screen and prepare
    // the inner ones before F8 opens the history over it.
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::OnModal<TF_BalancaHistorico>([&](TF_BalancaHistorico& h) {
            ASSERT_TRUE(h.B_Restaura->Enabled());
            screen::Click(h.B_Restaura); // the newest line: the name's change
        });
        // F8 returns after Restaura has closed the history, so the fields read next already hold
        // the restored values.
        screen::PressKey(d, Qt::Key_F8);
        EXPECT_EQ(d.edtNome->Text(), QStringLiteral("BALANCA CONVENCIONAL"));
        // Restaura takes the values from before the chosen line's change, when the size was
        // already 6. The 5 belongs to the line below it.
        EXPECT_EQ(d.edtTamanhoPeso->Text(), QStringLiteral("6"));
        // An edit like any other: nothing is stored before the save.
        EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")),
                  QStringLiteral("BALANÇA CONVENCIONAL"));
        // Saving also closes the detail screen, which lets the click on B_Altera return.
        screen::Click(d.B_Grava);
    });
    screen::Click(list.B_Altera);

    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")),
              QStringLiteral("BALANCA CONVENCIONAL"));
    // Stored returns the first row alone, so the descending order is what makes it the newest
    // history line.
    const QString newest = Stored(QStringLiteral("SELECT OPERACAO, CAMPOS_ALTERADOS, ANTERIOR_NOME_MODELO_BALANCA, "
                                                 "NOVO_NOME_MODELO_BALANCA, USUARIO FROM ORVEK_PCP.BALANCA_HISTORICO "
                                                 "WHERE ID_BALANCA = 2 ORDER BY ID_HISTORICO DESC"));
    // Although a whole set of earlier values was put in, just the name differed from the stored
    // record, so it is the one column listed as changed. The old and new names stand the other way
    // round from the line that was restored.
    EXPECT_TRUE(newest.startsWith(QStringLiteral("A|NOME_MODELO_BALANCA|BALANÇA CONVENCIONAL|BALANCA CONVENCIONAL|")))
        << newest.toStdString();
    EXPECT_TRUE(newest.endsWith(QStringLiteral("GERENTE"))) << newest.toStdString();
}

TEST_P(ScaleHistory, FromTheListRestauraOpensTheModelForAlterationWithTheEarlierValuesIn)
{
    TF_Balanca& list = OpenList();
    ChooseModel(list, QStringLiteral("PRIX TOLEDO PRT1"));
    uitest::ScriptedPresenter dialogs;
    dialogs.Answer(ui::mrNo); // leaving the detail screen without saving
    // Both sets of steps are in place before F8, because Restaura closes the history and the
    // detail screen opens within that same key press.
    screen::OnModal<TF_BalancaHistorico>([&](TF_BalancaHistorico& h) { screen::Click(h.B_Restaura); });
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        // The model must be open for alteration through the list's table, not merely displayed,
        // for the restored values to be in it.
        EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsEdit);
        // The alteration being undone took the size from 6 to 7 and the decimals from 3 to 2, so 6
        // and 3 are the earlier values.
        EXPECT_EQ(d.edtTamanhoPeso->Text(), QStringLiteral("6"));
        EXPECT_EQ(list.MainTable->FieldByName(QStringLiteral("CASAS_DECIMAIS_PESO"))->AsString(), QStringLiteral("3"));
        screen::PressKey(d, Qt::Key_Escape);
    });
    screen::PressKey(list, Qt::Key_F8);
    // The restored values count as unsaved changes, so Esc asks once; the answer No must leave the
    // stored 7 and 2 as they were.
    EXPECT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(StoredModel(QStringLiteral("3"), QStringLiteral("TAMANHO_PESO, CASAS_DECIMAIS_PESO")),
              QStringLiteral("7|2"));
}

TEST_P(ScaleHistory, AUserWhoMayNotAlterSeesTheHistoryButCannotRestore)
{
    // The login comes before the list is opened, because it binds the module to a new connection
    // and closes the previous one.
    LogInAs(demo_suite::LimitedUser);
    TF_Balanca& list = OpenList();
    ChooseModel(list, QStringLiteral("BALANÇA CONVENCIONAL"));
    screen::OnModal<TF_BalancaHistorico>([&](TF_BalancaHistorico& h) {
        EXPECT_EQ(h.Q_Historico->RecordCount(), 3);
        // The newest line is an alteration, for which the button is enabled when GERENTE looks at
        // this same model. The missing right is therefore what disables it here.
        EXPECT_FALSE(h.B_Restaura->Enabled());
        screen::PressKey(h, Qt::Key_Escape);
    });
    screen::PressKey(list, Qt::Key_F8);
}

INSTANTIATE_TEST_SUITE_P(Engines, ScaleHistory, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
