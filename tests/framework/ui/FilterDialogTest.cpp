/*
 * Fills in the filter dialog as a user would and checks what becomes of the list behind it.
 * Criteria rows are entered through the navigator, and OK turns them into the WHERE part of the
 * list's SQL and reopens the list. The accepted rows are kept in a dataset on the list, from which
 * the next use of the dialog starts. The tests therefore look at the ids shown, the SQL text and
 * the kept rows together, after OK, after leaving without it, after refused criteria and after a
 * reopening that fails.
 */
#include "FrameworkFixture.h"

#include "ModalHelper.h"

#include "db/DataSet.h"
#include "listing/C_FiltroGlobal2.h"
#include "ui/Form.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBComboBox.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBNavigator.h"

#include <QTest>
#include <QToolButton>

using uitest::ModalHelper;
using uitest::ScriptedPresenter;

namespace {

// One criteria row as the user fills it; an empty connector keeps the
// row's "E".
struct Row {
    // Everything is text, numbers and dates included, because it is typed. An empty value is not
    // typed at all, as for NULO, which needs none.
    QString conector, campo, operador, valor1, valor2;
};

TF_FiltroGlobal2& DialogOf(QWidget* window)
{
    // The modal hook hands over a Qt window. FromWindow leads back from it to the form that owns
    // the controls.
    auto* dialog = dynamic_cast<TF_FiltroGlobal2*>(ui::TForm::FromWindow(window));
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

// Picks an item with the keyboard, as a user does in a drop-down list.
void Choose(ui::TDBComboBox* box, const QString& item)
{
    const int index = box->Items().indexOf(item);
    ASSERT_GE(index, 0) << item.toStdString();
    // Home gives a known starting point whatever was selected before. The item at index 2 then
    // takes two Downs, and the final check confirms that the box really arrived there.
    QTest::keyClick(box->Widget(), Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box->Widget(), Qt::Key_Down);
    ASSERT_EQ(box->Text(), item);
}

void TypeValue(ui::TDBEdit* edit, const QString& value)
{
    // The click gives the field the focus. Nothing is cleared first, so this is meant for the
    // empty fields of a row just inserted.
    QTest::mouseClick(edit->Widget(), Qt::LeftButton);
    QTest::keyClicks(edit->Widget(), value);
}

// The navigator inserts before the current row, so the rows are entered
// from the last one up, leaving them in the order given.
void EnterRows(TF_FiltroGlobal2& dialog, const QList<Row>& rows)
{
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        QTest::mouseClick(dialog.DBNavigator1->Button(ui::nbInsert), Qt::LeftButton);
        if (!row->conector.isEmpty())
            Choose(dialog.DBComboBox3, row->conector);
        Choose(dialog.DBComboBox1, row->campo);
        Choose(dialog.DBComboBox2, row->operador);
        if (!row->valor1.isEmpty())
            TypeValue(dialog.DBEdit1, row->valor1);
        if (!row->valor2.isEmpty())
            TypeValue(dialog.DBEdit2, row->valor2);
    }
}

void ClickOk(TF_FiltroGlobal2& dialog) { QTest::mouseClick(dialog.B_OK->Widget(), Qt::LeftButton); }

// The name also becomes the test's name, so it has to be unique and made of letters and digits.
// The ids are compared in order, as the list shows them.
struct FilterCase {
    const char* what;
    QList<Row> rows;
    QList<int> ids;
};

// GoogleTest finds this through the type's namespace and prints the case by name instead of
// dumping its bytes.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.what; }

} // namespace

class FilterDialog : public FrameworkTest {
protected:
    // Opens the filter dialog from the list's button and lets `act` drive it.
    void Filter(const std::function<void(TF_FiltroGlobal2&)>& act)
    {
        // Registered before the click, since the dialog is driven while the click is still being
        // handled.
        ModalHelper::OnNextModal([&act](QWidget* window) {
            Activate(window);
            act(DialogOf(window));
        });
        Click(list->B_Filtro);
    }

    void FilterWith(const QList<Row>& rows)
    {
        Filter([&rows](TF_FiltroGlobal2& dialog) {
            EnterRows(dialog, rows);
            ClickOk(dialog);
        });
    }

    // The -1 keeps a criteria dataset that is not open apart from one that is open and empty,
    // which gives 0.
    int KeptCriteria() { return list->Q_Criterio_Filtro2->Active() ? list->Q_Criterio_Filtro2->RecordCount() : -1; }
};

class FilterOperators : public FilterDialog, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterOperators, NarrowTheListToTheMatchingRecords)
{
    OpenList();
    FilterWith(GetParam().rows);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(list->MainTable->Active());
    // The SQL is printed on a mismatch, because a wrong id list alone does not tell which
    // condition was built.
    EXPECT_EQ(Ids(list->MainTable), GetParam().ids) << list->MainTable->Text().toStdString();
    EXPECT_EQ(KeptCriteria(), GetParam().rows.size());
    // Reopening recomputed the commands.
    EXPECT_EQ(list->B_Altera->Enabled(), !GetParam().ids.isEmpty());
    EXPECT_EQ(list->MainTable->SQL().last(), QStringLiteral("ORDER BY T.ID")) << "the ORDER BY part stays last";
}

// The expected ids follow from the five rows. VALOR is 10.5, 20, 30, empty and 15 for ids 1 to 5,
// so MAIOR 15 gives 2 and 3, MAIOR IGUAL adds 5, and row 4 matches only NULO. AndBindsBeforeOr
// takes 1 and 5 from the range above 10 and below 20, then adds 4 by its name. Were OU bound
// first, row 4 would drop out, as its empty VALOR is not above 10. The last argument turns each
// case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    ListScreen, FilterOperators,
    ::testing::Values(FilterCase{"TextEqual", {{"", "NOME", "IGUAL", "BETA", ""}}, {2}},
                      FilterCase{"TextDifferent", {{"", "NOME", "DIFERENTE", "BETA", ""}}, {1, 3, 4, 5}},
                      FilterCase{"TextStartsWith", {{"", "NOME", "INICIADO", "ALFA", ""}}, {1, 5}},
                      FilterCase{"TextEndsWith", {{"", "NOME", "FINALIZADO", "ETO", ""}}, {5}},
                      FilterCase{"TextContainsAQuote", {{"", "NOME", "CONTENDO", "'B", ""}}, {3}},
                      FilterCase{"TextInListQuotedOrNot", {{"", "NOME", "DENTRO", "ALFA, 'GAMA'", ""}}, {1, 4}},
                      FilterCase{"TextBetween", {{"", "NOME", "ENTRE", "A", "B"}}, {1, 5}},
                      FilterCase{"TextBetweenAnEmptySecondValue", {{"", "NOME", "ENTRE", "A", ""}}, {}},
                      FilterCase{"NumberGreater", {{"", "VALOR", "MAIOR", "15", ""}}, {2, 3}},
                      FilterCase{"NumberGreaterOrEqual", {{"", "VALOR", "MAIOR IGUAL", "15", ""}}, {2, 3, 5}},
                      FilterCase{"NumberLess", {{"", "VALOR", "MENOR", "15", ""}}, {1}},
                      FilterCase{"NumberLessOrEqual", {{"", "VALOR", "MENOR IGUAL", "15", ""}}, {1, 5}},
                      FilterCase{"NumberBetween", {{"", "VALOR", "ENTRE", "10", "20"}}, {1, 2, 5}},
                      FilterCase{"NumberInList", {{"", "VALOR", "DENTRO", "10.5, 30", ""}}, {1, 3}},
                      FilterCase{"NumberNull", {{"", "VALOR", "NULO", "", ""}}, {4}},
                      FilterCase{"DateEqual", {{"", "DATA", "IGUAL", "15/02/2024", ""}}, {2}},
                      FilterCase{"DateGreater", {{"", "DATA", "MAIOR", "31/01/2024", ""}}, {2, 4}},
                      FilterCase{"DateBetween", {{"", "DATA", "ENTRE", "01/01/2024", "31/01/2024"}}, {1, 5}},
                      FilterCase{"DateNull", {{"", "DATA", "NULO", "", ""}}, {3}},
                      FilterCase{"FirstConnectorIgnored", {{"OU", "NOME", "IGUAL", "ALFA", ""}}, {1}},
                      FilterCase{"OrJoinsTwoConditions",
                                 {{"", "NOME", "IGUAL", "ALFA", ""}, {"OU", "NOME", "IGUAL", "BETA", ""}},
                                 {1, 2}},
                      FilterCase{"AndBindsBeforeOr",
                                 {{"", "VALOR", "MAIOR", "10", ""},
                                  {"E", "VALOR", "MENOR", "20", ""},
                                  {"OU", "NOME", "IGUAL", "GAMA", ""}},
                                 {1, 4, 5}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.what); });

TEST_F(FilterDialog, NoRowsRemoveTheFilterAndKeepTheOrder)
{
    OpenList();
    const QString caption = list->Caption();
    FilterWith({{"", "NOME", "IGUAL", "BETA", ""}});
    ASSERT_EQ(Ids(list->MainTable), QList<int>{2});
    EXPECT_EQ(list->Caption(), caption + " (filtrado)") << "the list says it is narrowed";

    Filter([](TF_FiltroGlobal2& dialog) {
        // The dialog opens with the one accepted row, so a single delete leaves it empty before
        // OK.
        EXPECT_EQ(dialog.Q_Criterio->RecordCount(), 1) << "the kept criteria come back";
        QTest::mouseClick(dialog.DBNavigator1->Button(ui::nbDelete), Qt::LeftButton);
        ClickOk(dialog);
    });
    // Only the first two lines of the query and its ORDER BY part are left, with no condition
    // between them.
    EXPECT_EQ(list->MainTable->SQL(), test_screens::SelectWithMarkers().mid(0, 2)
                                          << QStringLiteral("/* Clausula ORDER BY */")
                                          << QStringLiteral("ORDER BY T.ID"));
    EXPECT_EQ(Ids(list->MainTable), (QList<int>{1, 2, 3, 4, 5}));
    // Zero and not -1: the criteria dataset is open but holds no rows.
    EXPECT_EQ(KeptCriteria(), 0);
    EXPECT_EQ(list->Caption(), caption);
}

TEST_F(FilterDialog, CancelOrTheCloseBoxKeepTheQueryItsParametersAndTheKeptCriteria)
{
    const QStringList withParameter = {QStringLiteral("SELECT T.ID, T.NOME, T.VALOR, T.DATA"),
                                       QStringLiteral("  FROM (SELECT * FROM ORVEK_PCP.TESTE WHERE ID >= :PRIMEIRO) T"),
                                       QStringLiteral("/* Clausula WHERE */"),
                                       QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY T.ID")};
    // Built by hand because the parameter needs its value before the list is shown.
    list.reset(ui::CreateForm<TF_TesteLista>(nullptr));
    list->MainTable->SetSQL(withParameter);
    list->MainTable->ParamByName(QStringLiteral("PRIMEIRO")).SetAsFloat(2);
    ASSERT_TRUE(uitest::ShowAndActivate(*list));
    FilterWith({{"", "NOME", "CONTENDO", "A", ""}});
    // The parameter leaves out row 1, although ALFA contains an A, and the filter leaves out row
    // 3. Losing either of them would change this result.
    ASSERT_EQ(Ids(list->MainTable), (QList<int>{2, 4, 5})) << "the parameter keeps its value through the rewrite";
    const QStringList filtered = list->MainTable->SQL();

    // The button, the window's close box and the Escape key are separate ways out, and each has to
    // count as a cancel.
    const std::function<void(TF_FiltroGlobal2&)> ways[] = {
        [](TF_FiltroGlobal2& dialog) { QTest::mouseClick(dialog.B_Cancela->Widget(), Qt::LeftButton); },
        [](TF_FiltroGlobal2& dialog) { dialog.Dialog()->close(); },
        [](TF_FiltroGlobal2& dialog) { uitest::PressKey(dialog, Qt::Key_Escape); },
    };
    for (const auto& leave : ways) {
        Filter([&leave](TF_FiltroGlobal2& dialog) {
            // Had this row been accepted, the query and the kept count would both differ, so a
            // cancel that lets it through is noticed.
            EnterRows(dialog, {{"", "NOME", "IGUAL", "GAMA", ""}});
            leave(dialog);
        });
        EXPECT_EQ(list->MainTable->SQL(), filtered);
        EXPECT_EQ(list->MainTable->ParamByName(QStringLiteral("PRIMEIRO")).AsFloat(), 2);
        EXPECT_EQ(Ids(list->MainTable), (QList<int>{2, 4, 5}));
        // Still the one row accepted at the start. The row added in each round goes away with its
        // dialog.
        EXPECT_EQ(KeptCriteria(), 1);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FilterDialog, CriteriaTheDatabaseOrTheRulesRefuseShowTheCriteriaErrorAndKeepTheQuery)
{
    // The condition is put in at the marker with a WHERE of its own, so this query would end up
    // with two. Its own condition excludes none of the rows, which lets all the cases expect the
    // same five ids.
    const QStringList ownWhere = {QStringLiteral("SELECT T.ID, T.NOME, T.VALOR, T.DATA"),
                                  QStringLiteral("  FROM ORVEK_PCP.TESTE T WHERE T.ID > 0"),
                                  QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                                  QStringLiteral("ORDER BY T.ID")};
    const QStringList ownOrderBy = test_screens::SelectWithoutMarkers() << QStringLiteral("ORDER BY T.ID");
    struct Case {
        const char* what;
        QStringList sql;
        Row row;
    };
    // The first two cases fail because of how the list's query is laid out, the last two because
    // the value given is not a number. The user gets the same message for both kinds.
    const Case cases[] = {
        {"a WHERE clause outside the markers", ownWhere, {"", "NOME", "IGUAL", "ALFA", ""}},
        {"an ORDER BY without its marker", ownOrderBy, {"", "NOME", "IGUAL", "ALFA", ""}},
        {"a number field given text", test_screens::SelectWithMarkers(), {"", "VALOR", "IGUAL", "1; DROP", ""}},
        {"a number list with text", test_screens::SelectWithMarkers(), {"", "ID", "DENTRO", "1, 2 OR 1=1", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenList(TF_TesteLista::GridKind::Plain, c.sql);
        // A fresh presenter for each case, so that exactly one message can be expected every time.
        ScriptedPresenter presenter;
        presenter.Answer(ui::mrOk);
        FilterWith({c.row});
        ASSERT_EQ(presenter.Shown().size(), 1u);
        EXPECT_EQ(presenter.Last().Text, QStringLiteral("Erro no Critério de Seleção!"));
        EXPECT_EQ(presenter.Last().Type, ui::mtError);
        EXPECT_EQ(list->MainTable->SQL(), c.sql);
        EXPECT_TRUE(list->MainTable->Active());
        EXPECT_EQ(Ids(list->MainTable), (QList<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(KeptCriteria(), 0);
        // The refusal is told by the dialog's message alone and must not reach the error window as
        // well.
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        CloseList();
    }
}

TEST_F(FilterDialog, AnUnreadableDateShowsTheDateMessageAndKeepsTheQuery)
{
    // Three different reasons lead to one message: a day that February does not have, an operator
    // that is not accepted for a date although the date itself is good, and an unreadable second
    // value.
    const Row rows[] = {
        {"", "DATA", "IGUAL", "31/02/2024", ""},
        {"", "DATA", "INICIADO", "15/02/2024", ""},
        {"", "DATA", "ENTRE", "01/01/2024", "amanha"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operador.toStdString() + " " + row.valor1.toStdString());
        OpenList();
        ScriptedPresenter presenter;
        presenter.Answer(ui::mrOk);
        FilterWith({row});
        ASSERT_EQ(presenter.Shown().size(), 1u);
        // Compared character by character, including the unusual order of the line break, \n
        // before \r.
        EXPECT_EQ(presenter.Last().Text, QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
        EXPECT_EQ(list->MainTable->SQL(), test_screens::SelectWithMarkers());
        EXPECT_EQ(Ids(list->MainTable), (QList<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(KeptCriteria(), 0);
        EXPECT_TRUE(errors.isEmpty()) << "the call ends silently: " << errors.join('\n').toStdString();
        CloseList();
    }
}

TEST_F(FilterDialog, CriteriaAreKeptBetweenUsesAndForgottenWhenTheScreenCloses)
{
    OpenList();
    FilterWith({{"", "NOME", "IGUAL", "ALFA", ""}, {"OU", "VALOR", "MAIOR", "25", ""}});
    // Row 1 matches by its name and row 3 by its value of 30. Row 5 also begins with ALFA, but
    // IGUAL wants the whole name.
    ASSERT_EQ(Ids(list->MainTable), (QList<int>{1, 3}));

    Filter([](TF_FiltroGlobal2& dialog) {
        // The first row was entered without a connector and comes back with the E that the dialog
        // gave it.
        const QList<Row> expected = {{"E", "NOME", "IGUAL", "ALFA", ""}, {"OU", "VALOR", "MAIOR", "25", ""}};
        ASSERT_EQ(dialog.Q_Criterio->RecordCount(), 2);
        dialog.Q_Criterio->First();
        for (const Row& row : expected) {
            // The values are trimmed because only the text matters here, not any padding around
            // it.
            EXPECT_EQ(dialog.Q_Criterio->FieldByName("CONECTOR")->AsString().trimmed(), row.conector);
            EXPECT_EQ(dialog.Q_Criterio->FieldByName("CAMPO")->AsString().trimmed(), row.campo);
            EXPECT_EQ(dialog.Q_Criterio->FieldByName("OPERADOR")->AsString().trimmed(), row.operador);
            EXPECT_EQ(dialog.Q_Criterio->FieldByName("VALOR1")->AsString().trimmed(), row.valor1);
            dialog.Q_Criterio->Next();
        }
        dialog.Q_Criterio->First();
        QTest::mouseClick(dialog.B_Cancela->Widget(), Qt::LeftButton);
    });

    CloseList();
    // The same list object is shown again, so the criteria must have been dropped by the closing
    // and not by destroying the list.
    ASSERT_TRUE(uitest::ShowAndActivate(*list));
    Filter([](TF_FiltroGlobal2& dialog) {
        EXPECT_EQ(dialog.Q_Criterio->RecordCount(), 0) << "closing the screen forgot the criteria";
        QTest::mouseClick(dialog.B_Cancela->Widget(), Qt::LeftButton);
    });
}

TEST_F(FilterDialog, AReopenThatFailsAfterAGoodTrialGoesToTheErrorWindowAndLeavesTheQueryClosed)
{
    // Row 4 holds no number where the list reads one. The list's own WHERE
    // part hides it; a filter that lets it through passes the trial, which
    // reads no rows, and fails only once the reopened list fetches it.
    const QString W = QStringLiteral("/* Clausula WHERE */");
    const QString O = QStringLiteral("/* Clausula ORDER BY */");
    // DECODE gives 'x' for id 4 and '1' for the others, so TO_NUMBER fails only when row 4 is
    // fetched.
    const QStringList select = {
        QStringLiteral("SELECT T.ID, T.NOME, T.VALOR, T.DATA, TO_NUMBER(DECODE(T.ID, 4, 'x', '1')) NUMERO"),
        QStringLiteral("  FROM ORVEK_PCP.TESTE T"),
        W,
        QStringLiteral("WHERE T.ID <> 4"),
        O,
        QStringLiteral("ORDER BY T.ID")};
    OpenList(TF_TesteLista::GridKind::Plain, select);
    ASSERT_EQ(Ids(list->MainTable), (QList<int>{1, 2, 3, 5}));

    // No row is named ZETA, so the condition lets every row through. It replaces the list's own
    // WHERE part instead of joining it, and that brings row 4 back.
    FilterWith({{"", "NOME", "DIFERENTE", "ZETA", ""}});

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("ORA-01722"))) << errors.first().toStdString();
    // Unlike criteria that are refused at the trial, this failure comes after the SQL was
    // replaced. The list keeps the new text and stays closed.
    EXPECT_FALSE(list->MainTable->Active());
    EXPECT_EQ(list->MainTable->SQL(),
              (QStringList(select.mid(0, 2)) << W << QStringLiteral("WHERE ") << QStringLiteral("  \"NOME\" <> 'ZETA'")
                                             << O << QStringLiteral("ORDER BY T.ID")));
    EXPECT_EQ(KeptCriteria(), 0) << "the dialog did not end with OK, so its criteria are not kept";
}
