/*
 * Drives the multiple-selection search dialog with mouse and keys and checks its answer, rows,
 * columns and colours. The helper Open fills parametrosPesquisa and shows the dialog, so a test
 * first gives WhileShown the actions that run meanwhile and end in a confirmation or a cancel. The
 * answer has no value for a cancel or a refused call, is an empty list for a confirmation without
 * a choice, and otherwise holds values of the result field. The dialog resets its parameters after
 * use but keeps the typed text, which SetUp clears. Errors that reach the error window are
 * collected in errors.
 */
#include "SearchFixture.h"

#include "db/DataSet.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DataSetModel.h"
#include "ui/data/GridTableView.h"

#include <QTest>

using uitest::ScriptedPresenter;

namespace {

TF_PesquisaGlobal5Report& dialog() { return *F_PesquisaGlobal5Report; }
db::TQuery* query() { return dialog().Query; }
ui::TcxGridDBTableView* view() { return dialog().cxGrid1DBTableView1; }

// SEL is the mark column and isn't counted by the positions a caller gives: result field 1 is ID
// with or without it. In the query it does count, so IdsOf with 1 reads ID here and with 0 the
// marks.
const QString Marked = QStringLiteral("SELECT 0 AS SEL, ID, NOME FROM ORVEK_PCP.TESTE");
const QString Unmarked = QStringLiteral("SELECT ID, NOME FROM ORVEK_PCP.TESTE");
// Rows 2 and 4 are inactive.
const QString WithActivity =
    QStringLiteral("SELECT 0 AS SEL, ID, NOME, DECODE(ID, 2, 0, 4, 0, 1) AS ATIVO FROM ORVEK_PCP.TESTE");

QRect cell(int row, int column)
{
    QAbstractItemView* table = view()->Table();
    return table->visualRect(table->model()->index(row, column));
}

// Toggles a row's mark from the keyboard, as on a check box.
void ToggleMark(int row)
{
    QAbstractItemView* table = view()->Table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(row, 1).center());
    // Just inside the right edge, so that the click only makes the mark cell current. A toggle by
    // the click and another by the space key would cancel each other.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell(row, 0).right() - 2, cell(row, 0).center().y()));
    QTest::keyClick(table, Qt::Key_Space);
}

void DoubleClick(int row)
{
    QAbstractItemView* table = view()->Table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(row, 1).center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell(row, 1).center());
}

QColor textOf(int row, bool selected = false) { return view()->ContentLook(row, 2, selected).Text; }

// The default positions are ID for the answer and NOME for the search. The four parameters are set
// on each call because the dialog doesn't keep them from one use to the next.
std::optional<QStringList> Open(const QString& sql, bool multiple, int resultField = 1, int defaultField = 2)
{
    dialog().parametrosPesquisa.Sql = sql;
    dialog().parametrosPesquisa.utilizaMultiplasSelecao = multiple;
    dialog().parametrosPesquisa.ResultField = resultField;
    dialog().parametrosPesquisa.DefaultField = defaultField;
    return dialog().Open();
}

} // namespace

class MultiSelect : public SearchTest {
protected:
    // The typed text stays between uses; each test starts without one.
    void SetUp() override
    {
        SearchTest::SetUp();
        dialog().Word_Search->SetText(QString());
    }
};

struct AnswerCase {
    const char* what;
    bool multiple;
    QString condition; // appended to the statement
    QList<int> marks;  // rows whose mark the user toggles
    int downs;         // rows moved down before confirming
    // A row number from 0; when given, the double click confirms in place of a button and confirm
    // isn't looked at.
    int doubleClicked; // -1: confirmed with OK
    bool confirm;
    std::optional<QStringList> answer;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.what; }

class MultiSelectAnswers : public MultiSelect, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MultiSelectAnswers, FollowTheSelectionRules)
{
    const AnswerCase& c = GetParam();
    WhileShown([&c](QWidget*) {
        EXPECT_EQ(dialog().pnlMultiplasSelecao->Visible(), c.multiple);
        EXPECT_EQ(dialog().grdColunSelecionado->Visible(), c.multiple);
        for (int row : c.marks)
            ToggleMark(row);
        // The list opens on its first row, so two steps down reach the third, ID 3.
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(view()->Table(), Qt::Key_Down);
        if (c.doubleClicked >= 0)
            DoubleClick(c.doubleClicked);
        else
            Click(c.confirm ? dialog().B_OK : dialog().B_Cancela);
    });
    EXPECT_EQ(Open((c.multiple ? Marked : Unmarked) + c.condition + " ORDER BY ID", c.multiple), c.answer);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(query()->Active());
    EXPECT_TRUE(dialog().parametrosPesquisa.Sql.isEmpty()) << "the parameters are reset";
    EXPECT_FALSE(dialog().parametrosPesquisa.utilizaMultiplasSelecao);
}

// With several rows only marks count, plus a double-clicked row: row 0 marked and row 3
// double-clicked give 1 and 4. A list of one row answers with it even unmarked. Toggling rows 2,
// 0, 4, 4 leaves 0 and 2 marked, answered in list order as 1 and 3. In single mode the current row
// is the answer, and an empty list gives one empty text rather than no texts.
INSTANTIATE_TEST_SUITE_P(
    ByMode, MultiSelectAnswers,
    ::testing::Values(AnswerCase{"OneRowUnmarked", true, " WHERE ID = 3", {}, 0, -1, true, QStringList{"3"}},
                      AnswerCase{"SeveralRowsNoneMarked", true, "", {}, 0, -1, true, QStringList{}},
                      AnswerCase{"MarkedRowsInOrder", true, "", {2, 0, 4, 4}, 0, -1, true, QStringList{"1", "3"}},
                      AnswerCase{"DoubleClickAddsToMarks", true, "", {0}, 0, 3, true, QStringList{"1", "4"}},
                      AnswerCase{"Cancelled", true, "", {0}, 0, -1, false, std::nullopt},
                      AnswerCase{"SingleCurrentRow", false, "", {}, 2, -1, true, QStringList{"3"}},
                      AnswerCase{"SingleDoubleClick", false, "", {}, 0, 1, true, QStringList{"2"}},
                      AnswerCase{"SingleEmptyList", false, " WHERE 1 = 0", {}, 0, -1, true, QStringList{""}}));

TEST_F(MultiSelect, MarkAllClearAllAndInvertKeepTheCurrentRow)
{
    WhileShown([](QWidget*) {
        ToggleMark(1);
        QTest::keyClick(view()->Table(), Qt::Key_Down);
        // A row in the middle: if inverting the marks left the list on its first or last row, the
        // comparison below would show it.
        const int current = query()->RecNo();
        Click(dialog().b_InverterSelecao);
        EXPECT_EQ(IdsOf(query(), 0), (QList<int>{1, 0, 1, 1, 1}));
        EXPECT_EQ(query()->RecNo(), current);
        Click(dialog().b_SelecionarTodos);
        EXPECT_EQ(IdsOf(query(), 0), (QList<int>{1, 1, 1, 1, 1}));
        Click(dialog().b_DesmarcarTodos);
        EXPECT_EQ(IdsOf(query(), 0), (QList<int>{0, 0, 0, 0, 0}));
        // Inverting a list without marks marks the five rows, which OK then answers.
        Click(dialog().b_InverterSelecao);
        Click(dialog().B_OK);
    });
    EXPECT_EQ(Open(Marked + " ORDER BY ID", true), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Sorted by a title click, each row keeps the colour of its own record, so
// an inactive model is never drawn as an active one.
TEST_F(MultiSelect, RowColoursFollowTheirRecordsAfterASort)
{
    WhileShown([](QWidget*) {
        Toggle(dialog().chkInativos);
        ClickTitle(view()->Table(), 2);
        QStringList shown;
        for (int row = 0; row < view()->Model()->rowCount(); ++row)
            shown << view()->Model()->index(row, 2).data().toString() + QLatin1Char(' ') +
                         (textOf(row) == QColor(Qt::red) ? "red" : "black");
        // Colours kept by place would stay on the second and fourth rows, which are BETA and GAMA
        // by ID but ALFABETO and GAMA by name.
        EXPECT_EQ(shown, (QStringList{"ALFA black", "ALFABETO black", "BETA red", "GAMA red", "O'BRIEN black"}));
        Click(dialog().B_Cancela);
    });
    EXPECT_EQ(Open(WithActivity + " ORDER BY ID", true), std::nullopt);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Showing lists the active rows; the check boxes choose either or both,
// inactive rows are red, and neither is refused with a message.
TEST_F(MultiSelect, ActivityFilterBothWaysWithTheRowColours)
{
    ScriptedPresenter presenter;
    presenter.Answer(ui::mrOk);
    WhileShown([&presenter](QWidget*) {
        EXPECT_TRUE(dialog().pnlAtivo->Visible());
        EXPECT_EQ(IdsOf(query(), 1), (QList<int>{1, 3, 5}));
        EXPECT_EQ(textOf(1), QColor(Qt::black));
        Toggle(dialog().chkInativos);
        EXPECT_EQ(IdsOf(query(), 1), (QList<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(textOf(0), QColor(Qt::black));
        EXPECT_EQ(textOf(1), QColor(Qt::red));
        // With both boxes ticked the filter's line stays in the statement, empty; the next toggle
        // puts the condition there.
        EXPECT_EQ(query()->SQL().last(), "");
        Toggle(dialog().chkAtivos);
        EXPECT_EQ(IdsOf(query(), 1), (QList<int>{2, 4}));
        EXPECT_EQ(query()->SQL().last(), " AND ATIVO = 0 ");
        EXPECT_EQ(textOf(1), QColor(Qt::red));
        EXPECT_EQ(view()->ContentLook(0, 2, true).Background, QColor(10, 36, 106));
        // White on the dark selection background, although row 0 is ID 2 and inactive: the colour
        // of the selection wins over the red.
        EXPECT_EQ(textOf(0, true), QColor(Qt::white));
        Toggle(dialog().chkInativos);
        ASSERT_EQ(presenter.Shown().size(), 1u);
        EXPECT_EQ(presenter.Last().Text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        EXPECT_EQ(IdsOf(query(), 1), (QList<int>{2, 4})) << "the list stays as it was";
        Click(dialog().B_Cancela);
    });
    EXPECT_EQ(Open(WithActivity + " ORDER BY ID", true), std::nullopt);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The next showing starts from "Ativos" again; the typed text stays.
    WhileShown([](QWidget*) {
        EXPECT_TRUE(dialog().chkAtivos->Checked());
        EXPECT_FALSE(dialog().chkInativos->Checked());
        Click(dialog().B_Cancela);
    });
    Open(WithActivity, true);
}

// As many value columns as the statement has; more than three listed
// columns fit their content, fewer share the grid's width.
TEST_F(MultiSelect, ColumnsFollowTheStatement)
{
    struct Case {
        const char* what;
        QString sql;
        bool multiple;
        QStringList shown; // the value columns' fields, in order
        // What ComboBox1 offers. It leaves out the activity column wherever that stands, while the
        // grid hides the last column by its place, so in the last case NOME is offered but not
        // shown.
        QStringList listed;
        // The mark column counts towards the three and the activity column doesn't: SEL, ID and
        // NOME share the width, while SEL, ID, NOME and VALOR fit their content.
        bool autoWidth;
    };
    QString wide = "SELECT ID";
    QStringList wideNames{"ID"};
    for (int i = 2; i <= 12; ++i) {
        wide += QStringLiteral(", ID AS C%1").arg(i);
        wideNames << QStringLiteral("C%1").arg(i);
    }
    const Case cases[] = {
        {"ActivityLast", WithActivity, true, {"ID", "NOME"}, {"ID", "NOME"}, true},
        {"FourListed",
         "SELECT 0 AS SEL, ID, NOME, VALOR FROM ORVEK_PCP.TESTE",
         true,
         {"ID", "NOME", "VALOR"},
         {"ID", "NOME", "VALOR"},
         false},
        {"TwelveColumns", wide + " FROM ORVEK_PCP.TESTE", false, wideNames, wideNames, false},
        // The activity column placed before the last one shows, and the last
        // column is the hidden one.
        {"ActivityInside",
         "SELECT ID, DECODE(ID, 2, 0, 1) AS ATIVO, NOME FROM ORVEK_PCP.TESTE",
         false,
         {"ID", "ATIVO"},
         {"ID", "NOME"},
         true},
    };
    for (const Case& c : cases) {
        WhileShown([&c](QWidget*) {
            QStringList shown;
            // Column 0 is the mark, whose visibility follows the mode, so the value columns start
            // at 1.
            for (int i = 1; i < view()->ColumnCount(); ++i)
                if (view()->Columns(i)->Visible() && view()->Columns(i) != dialog().grdAtivo)
                    shown << view()->Columns(i)->DataBinding().FieldName();
            EXPECT_EQ(shown, c.shown) << c.what;
            EXPECT_EQ(dialog().ComboBox1->Items(), c.listed) << c.what;
            EXPECT_EQ(view()->OptionsView().ColumnAutoWidth(), c.autoWidth) << c.what;
            EXPECT_FALSE(dialog().grdAtivo->Visible());
            Click(dialog().B_Cancela);
        });
        // Position 1 is ID in the four statements, so no case is refused for its positions.
        Open(c.sql, c.multiple, 1, 1);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(MultiSelect, KeysSearchConfirmAndCancelWithoutMarking)
{
    WhileShown([](QWidget*) {
        EXPECT_TRUE(dialog().Word_Search->Focused());
        EXPECT_FALSE(dialog().B_Localiza->Enabled());
        // The names containing A belong to 1, 2, 4 and 5; 3 is O'BRIEN.
        TypeText(dialog().Word_Search, "a");
        EXPECT_TRUE(dialog().B_Localiza->Enabled());
        // Two rows or more: the first is current and the focus stays.
        PressKey(dialog().Word_Search, Qt::Key_Return);
        EXPECT_EQ(IdsOf(query(), 1), (QList<int>{1, 2, 4, 5}));
        EXPECT_TRUE(dialog().Word_Search->Focused());
        // TypeText replaces what was typed before, or the later a would be searched as zza and
        // find nothing.
        TypeText(dialog().Word_Search, "zz");
        PressKey(dialog().Word_Search, Qt::Key_Return);
        EXPECT_TRUE(query()->IsEmpty());
        // A search without rows moves the focus to the grid, unlike the one above that keeps it in
        // the text.
        EXPECT_TRUE(view()->Table()->hasFocus());
        TypeText(dialog().Word_Search, "a");
        Choose(dialog().ComboBox2, "Iniciado");
        // F3 searches from another control as well; names beginning with A leave ALFA and
        // ALFABETO.
        PressKey(dialog().ComboBox2, Qt::Key_F3);
        EXPECT_EQ(IdsOf(query(), 1), (QList<int>{1, 5}));
        QTest::keyClick(view()->Table(), Qt::Key_Return);
    });
    EXPECT_EQ(Open(Marked + " ORDER BY ID", true), QStringList{}) << "Enter confirms without marking";
    WhileShown([](QWidget*) {
        EXPECT_EQ(dialog().Word_Search->Text(), "a") << "the typed text stays";
        QTest::keyClick(view()->Table(), Qt::Key_Escape);
    });
    EXPECT_EQ(Open(Marked, true), std::nullopt);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Kept as callers know it: "ATIVO" anywhere in the text turns the filter
// on, and a failure there reaches the error window from the showing.
TEST_F(MultiSelect, AtivoInsideAnotherNameTurnsTheFilterOn)
{
    WhileShown([this](QWidget*) {
        EXPECT_TRUE(dialog().pnlAtivo->Visible());
        // ATIVO is found inside INATIVO, but the statement has no column of that name, so the
        // condition on it fails. The error is already there when these actions start, and the
        // dialog can still be cancelled.
        EXPECT_EQ(errors.size(), 1);
        Click(dialog().B_Cancela);
    });
    EXPECT_EQ(Open("SELECT ID, NOME, 0 AS INATIVO FROM ORVEK_PCP.TESTE", false), std::nullopt);
}

TEST_F(MultiSelect, APositionOutsideTheColumnsIsAClearErrorAndNoList)
{
    // Marked has two columns to choose from, as SEL doesn't count, so 3 is too high for either
    // position and 0 too low. No actions are set because the refusal comes back without waiting
    // for the user.
    for (auto [result, field] : {std::pair{3, 1}, std::pair{0, 1}, std::pair{1, 3}}) {
        errors.clear();
        EXPECT_EQ(Open(Marked, true, result, field), std::nullopt);
        ASSERT_EQ(errors.size(), 1) << result << ", " << field;
        EXPECT_TRUE(errors.first().contains("fora das colunas")) << errors.first().toStdString();
        EXPECT_FALSE(query()->Active());
        EXPECT_TRUE(dialog().parametrosPesquisa.Sql.isEmpty());
    }
}
