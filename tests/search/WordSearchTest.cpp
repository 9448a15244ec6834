/*
 * Runs the two word search dialogs against the test table with a user's keys and clicks, and
 * checks the query text as well as the rows. An action is registered with WhileShown before a
 * dialog opens; the opening call then lasts while the action works the controls, and returns the
 * chosen value, or null after a cancel. The dialogs are global and keep typed text and choices
 * between uses, so a test has to set or restore what it depends on. Database errors raised while a
 * dialog is up collect in the fixture's errors list.
 */
#include "SearchFixture.h"

#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "framework/ClauseMarkers.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "ui/ComboBox.h"
#include "ui/RadioButton.h"
#include "ui/Edit.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBGrid.h"

#include <QTableView>

namespace {

const QString Teste = QStringLiteral("SELECT ID, NOME, VALOR FROM ORVEK_PCP.TESTE");

// The twins behind one face, so that one table of cases drives both.
struct Twin {
    const char* name;
    TWordSearchDialog* (*dialog)();
    // Positions count from 1: with the statement above, result 1 returns the ID and field 2
    // preselects NOME. The operator position refers to the twin's own list, where 1 is Contendo in
    // PesquisaGlobal2 but Iniciado in PesquisaGlobal5. Only the latter takes an order.
    QVariant (*open)(const QString& sql, int result, int field, int op, pgStyle style, const QString& order);
    ui::TSpeedButton* (*button)();
};

// The lambdas read the global dialog pointer when they are called, so these constants can be built
// before the dialogs exist. They capture nothing, which lets them convert to the plain function
// pointers of Twin.
const Twin Plain{"PesquisaGlobal2", [] { return static_cast<TWordSearchDialog*>(F_PesquisaGlobal2); },
                 [](const QString& sql, int r, int f, int o, pgStyle s, const QString&) {
                     return F_PesquisaGlobal2->Open(sql, r, f, o, s);
                 },
                 [] { return F_PesquisaGlobal2->B_Pesquisa; }};
const Twin Full{"PesquisaGlobal5", [] { return static_cast<TWordSearchDialog*>(F_PesquisaGlobal5); },
                [](const QString& sql, int r, int f, int o, pgStyle s, const QString& order) {
                    return F_PesquisaGlobal5->Open(sql, r, f, o, s, order);
                },
                [] { return F_PesquisaGlobal5->B_Localiza; }};

// GoogleTest calls this to show a parameter in its messages; without it the twin would appear as
// raw bytes.
void PrintTo(const Twin& twin, std::ostream* out) { *out << twin.name; }

// A line counts only when it begins with WHERE and a blank. The statements used here have no such
// line of their own, so an empty result means that no search has been made.
QStringList conditionLines(db::TQuery* query) { return query->SQL().filter(QRegularExpression("^WHERE ")); }

} // namespace

class WordSearch : public SearchTest {
protected:
    // The typed text stays between uses; each test starts without one.
    void SetUp() override
    {
        SearchTest::SetUp();
        F_PesquisaGlobal2->Word_Search->SetText(QString());
        F_PesquisaGlobal5->Word_Search->SetText(QString());
    }

    // Searches as a user does: column, operator, case button, text, Enter.
    static void Search(TWordSearchDialog& d, const QString& column, const QString& op, ui::TRadioButton* letterCase,
                       const QString& text)
    {
        Choose(d.ComboBox1, column);
        Choose(d.ComboBox2, op);
        Check(letterCase);
        // The text comes last so that the focus is in its field when Enter is pressed. In the
        // fuller twin Enter on either list, a case button or the grid confirms the current row
        // instead of searching.
        TypeText(d.Word_Search, text);
        PressKey(d.Word_Search, Qt::Key_Return);
    }
};

// One search and what it must leave behind: the exact condition line, with its closing blank, and
// the matching IDs in the order of the opening statement.
struct ConditionCase {
    const char* what;
    QString column, op;
    int letterCase; // 0 upper, 1 lower, 2 as typed
    QString text;
    QString line;
    QList<int> ids;
};
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.what; }

// Every case runs once for each twin, so the twelve cases below make 24 tests.
class WordSearchConditions : public WordSearch,
                             public ::testing::WithParamInterface<std::tuple<Twin, ConditionCase>> {};

// Typed text reaches the database only inside the condition's literal:
// whatever it holds, the list is narrowed by that condition alone.
TEST_P(WordSearchConditions, NarrowTheListByOneConditionLine)
{
    const auto& [twin, c] = GetParam();
    TWordSearchDialog& d = *twin.dialog();
    // The action runs inside the open call further down, while the locals it refers to are still
    // alive.
    WhileShown([&](QWidget*) {
        ui::TRadioButton* cases[] = {d.RadioMaiuscula, d.RadioMinuscula, d.RadioIdentico};
        Search(d, c.column, c.op, cases[c.letterCase], c.text);
        ASSERT_TRUE(d.Visible());
        EXPECT_EQ(conditionLines(d.Query), QStringList{c.line});
        EXPECT_EQ(IdsOf(d.Query), c.ids);
        // Puts the case choice back to upper, which ALongTextIsOneLiteral expects without choosing
        // it.
        Check(d.RadioMaiuscula);
        Click(d.B_Cancela);
    });
    EXPECT_TRUE(twin.open(Teste + " ORDER BY ID", 1, 2, 1, pgWordSearch, QString()).isNull());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The IDs follow from the five rows of the test table. VALOR >= '15' keeps 20, 30 and 15, thus
// rows 2, 3 and 5; row 4 has no value and drops out. In QuoteTrick the doubled quotes keep the
// whole text one literal that equals no name, so the list is empty instead of showing all five
// rows. The typed _eta% gets a further % and still matches BETA alone.
INSTANTIATE_TEST_SUITE_P(
    BothTwins, WordSearchConditions,
    ::testing::Combine(
        ::testing::Values(Plain, Full),
        ::testing::Values(
            ConditionCase{
                "UpperStartsWith", "NOME", "Iniciado", 0, "alf", "WHERE Upper(\"NOME\") LIKE Upper('alf%') ", {1, 5}},
            ConditionCase{"LowerContains", "NOME", "Contendo", 1, "LF", "WHERE Lower(\"NOME\") LIKE Lower('%LF%') ", {1, 5}},
            ConditionCase{"ExactEndsWith", "NOME", "Finalizado", 2, "ETO", "WHERE \"NOME\" LIKE '%ETO' ", {5}},
            ConditionCase{
                "ExactEndsWithLowerFindsNothing", "NOME", "Finalizado", 2, "eto", "WHERE \"NOME\" LIKE '%eto' ", {}},
            ConditionCase{"NumberGreaterOrEqual", "VALOR", ">=", 2, "15", "WHERE \"VALOR\" >= '15' ", {2, 3, 5}},
            ConditionCase{"Different", "NOME", "<>", 0, "beta", "WHERE Upper(\"NOME\") <> Upper('beta') ", {1, 3, 4, 5}},
            ConditionCase{"Quote", "NOME", "Contendo", 0, "o'b", "WHERE Upper(\"NOME\") LIKE Upper('%o''b%') ", {3}},
            ConditionCase{
                "QuoteTrick", "NOME", "=", 0, "x' or '1'='1", "WHERE Upper(\"NOME\") = Upper('x'' or ''1''=''1') ", {}},
            ConditionCase{"DoubleQuote", "NOME", "Contendo", 0, "a\"b", "WHERE Upper(\"NOME\") LIKE Upper('%a\"b%') ", {}},
            ConditionCase{
                "WildcardsStayWildcards", "NOME", "Iniciado", 0, "_eta%", "WHERE Upper(\"NOME\") LIKE Upper('_eta%%') ", {2}},
            ConditionCase{
                "CommentMarks", "NOME", "Contendo", 0, "-- /* x", "WHERE Upper(\"NOME\") LIKE Upper('%-- /* x%') ", {}},
            ConditionCase{"LettersOnANumber", "ID", "=", 0, "abc", "WHERE Upper(\"ID\") = Upper('abc') ", {}})));

TEST_F(WordSearch, ALongTextIsOneLiteral)
{
    const QString text(10000, QLatin1Char('a'));
    WhileShown([&](QWidget*) {
        // The text is set directly to spare ten thousand key presses. The lists are left alone,
        // because opening with field 2 and operator 3 has already chosen NOME and Contendo.
        F_PesquisaGlobal5->Word_Search->SetText(text);
        PressKey(F_PesquisaGlobal5->Word_Search, Qt::Key_Return);
        EXPECT_EQ(conditionLines(F_PesquisaGlobal5->Query),
                  QStringList{"WHERE Upper(\"NOME\") LIKE Upper('%" + text + "%') "});
        EXPECT_TRUE(F_PesquisaGlobal5->Query->IsEmpty());
        Click(F_PesquisaGlobal5->B_Cancela);
    });
    F_PesquisaGlobal5->Open(Teste, 1, 2, 3, pgWordSearch, QString());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A second search replaces the first condition, a title click keeps it and
// replaces any order, the initial one included.
TEST_F(WordSearch, SearchesReplaceTheConditionAndTitleClicksTheOrder)
{
    TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
    WhileShown([&d](QWidget*) {
        // The order was passed with blanks around it; it arrives trimmed and quoted.
        EXPECT_EQ(d.Query->SQL().last(), "ORDER BY \"NOME\"");
        EXPECT_EQ(IdsOf(d.Query), (QList<int>{1, 5, 2, 4, 3}));
        Search(d, "NOME", "Contendo", d.RadioMaiuscula, "alfa");
        EXPECT_EQ(IdsOf(d.Query), (QList<int>{1, 5}));
        Search(d, "NOME", "Contendo", d.RadioMaiuscula, "a");
        EXPECT_EQ(conditionLines(d.Query), QStringList{"WHERE Upper(\"NOME\") LIKE Upper('%a%') "});
        // Of the five names only O'BRIEN has no A, so row 3 is missing. The rest still follow the
        // initial order by name: ALFA, ALFABETO, BETA, GAMA.
        EXPECT_EQ(IdsOf(d.Query), (QList<int>{1, 5, 2, 4}));
        // Table columns count from 0, unlike the positions given to Open, so this is the title of
        // ID.
        ClickTitle(d.DBGrid1->Table(), 0);
        EXPECT_EQ(IdsOf(d.Query), (QList<int>{1, 2, 4, 5}));
        EXPECT_EQ(conditionLines(d.Query), QStringList{"WHERE Upper(\"NOME\") LIKE Upper('%a%') "});
        EXPECT_EQ(d.Query->SQL().filter("ORDER BY").size(), 2) << "the marker and one order line";
        EXPECT_EQ(d.Query->SQL().last(), "ORDER BY \"ID\"");
        Click(d.B_Cancela);
    });
    d.Open(Teste, 1, 2, 3, pgWordSearch, "  NOME ");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The fuller twin confirms a search that finds one row at once; with two
// it stays on the first, with none the list is empty.
TEST_F(WordSearch, TheFullerTwinConfirmsASingleMatch)
{
    TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
    // Nothing here closes the dialog: the single match, BETA, has to do it, or the Open call below
    // would not return.
    WhileShown([&d](QWidget*) { Search(d, "NOME", "Iniciado", d.RadioMaiuscula, "bet"); });
    EXPECT_EQ(d.Open(Teste, 2, 2, 1, pgWordSearch, QString()).toString(), "BETA");

    WhileShown([&d](QWidget*) {
        // Leaves the first row before searching, so that record 1 afterwards is the work of the
        // search and not just where the list opened.
        PressKey(d.DBGrid1, Qt::Key_Down);
        Search(d, "NOME", "Iniciado", d.RadioMaiuscula, "alfa");
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.Query->RecNo(), 1);
        EXPECT_TRUE(d.Word_Search->Focused()) << "the silent abort leaves the focus";
        Search(d, "NOME", "Iniciado", d.RadioMaiuscula, "zz");
        EXPECT_TRUE(d.Visible());
        EXPECT_TRUE(d.Query->IsEmpty());
        EXPECT_TRUE(d.DBGrid1->Focused());
        // With no row to take, Enter on the empty grid ends in a null answer.
        PressKey(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_TRUE(d.Open(Teste, 2, 2, 1, pgWordSearch, QString()).isNull());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(WordSearch, ListsPreselectionsAndTheRowIdentifier)
{
    const QString withRowId = "SELECT ROWID, ID, NOME FROM ORVEK_PCP.TESTE";
    WhileShown([](QWidget*) {
        TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
        // This twin leaves ROWID out of the column list and hides it in the grid, yet the
        // positions given to Open still count it: 3 is NOME, both as the result and as the
        // preselected field.
        EXPECT_EQ(d.ComboBox1->Items(), (QStringList{"ID", "NOME"}));
        EXPECT_EQ(d.ComboBox1->Text(), "NOME");
        EXPECT_EQ(d.ComboBox2->Text(), "Iniciado");
        const auto* table = d.DBGrid1->Table();
        EXPECT_TRUE(table->isColumnHidden(0));
        Search(d, "NOME", "Contendo", d.RadioMaiuscula, "a");
        EXPECT_TRUE(table->isColumnHidden(0)) << "after every opening";
        // Only BETA starts with B, so this search confirms itself and closes the dialog.
        Search(d, "NOME", "Iniciado", d.RadioMaiuscula, "b");
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(withRowId, 3, 3, 1, pgWordSearch, QString()).toString(), "BETA");

    WhileShown([](QWidget*) {
        TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
        // The plain twin offers ROWID like any other column, and position 2 is therefore ID.
        EXPECT_EQ(d.ComboBox1->Items(), (QStringList{"ROWID", "ID", "NOME"}));
        EXPECT_EQ(d.ComboBox1->Text(), "ID");
        EXPECT_EQ(d.ComboBox2->Text(), "Contendo");
        EXPECT_TRUE(d.Word_Search->Focused());
        Click(d.B_Cancela);
    });
    F_PesquisaGlobal2->Open(withRowId, 1, 2, 1, pgWordSearch);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(WordSearch, TheListOnlyStyleHidesThePanelAndF3DoesNothing)
{
    for (const Twin& twin : {Plain, Full}) {
        WhileShown([&twin](QWidget*) {
            TWordSearchDialog& d = *twin.dialog();
            EXPECT_FALSE(d.Panel1->Visible());
            EXPECT_FALSE(twin.button()->Visible());
            EXPECT_TRUE(d.DBGrid1->Focused()) << twin.name;
            // A search would add a condition line, so an unchanged statement shows that F3 had no
            // effect.
            const QStringList before = d.Query->SQL();
            PressKey(d.DBGrid1, Qt::Key_F3);
            EXPECT_EQ(d.Query->SQL(), before);
            // One step down from ID 1 reaches ID 2, the value expected from the call below.
            PressKey(d.DBGrid1, Qt::Key_Down);
            PressKey(d.DBGrid1, Qt::Key_Return);
        });
        EXPECT_EQ(twin.open(Teste + " ORDER BY ID", 1, 2, 1, pgSingle, QString()).toInt(), 2) << twin.name;
    }
}

// What Enter, Esc and F3 do, by twin and by where the focus is.
TEST_F(WordSearch, KeysByFocus)
{
    enum Effect { Searched, Confirmed, Cancelled };
    struct Case {
        const Twin* twin;
        int focus; // 0 text, 1 column list, 2 operator list, 3 case button, 4 grid
        Qt::Key key;
        Effect effect;
    };
    const Case cases[] = {
        {&Plain, 0, Qt::Key_Return, Searched},  {&Plain, 1, Qt::Key_Return, Searched},
        {&Plain, 3, Qt::Key_Return, Searched},  {&Plain, 4, Qt::Key_Return, Confirmed},
        {&Plain, 0, Qt::Key_Escape, Cancelled}, {&Plain, 2, Qt::Key_Escape, Cancelled},
        {&Plain, 4, Qt::Key_Escape, Cancelled}, {&Plain, 0, Qt::Key_F3, Searched},
        {&Plain, 4, Qt::Key_F3, Searched},      {&Full, 0, Qt::Key_Return, Searched},
        {&Full, 1, Qt::Key_Return, Confirmed},  {&Full, 2, Qt::Key_Return, Confirmed},
        {&Full, 3, Qt::Key_Return, Confirmed},  {&Full, 4, Qt::Key_Return, Confirmed},
        {&Full, 0, Qt::Key_Escape, Cancelled},  {&Full, 3, Qt::Key_Escape, Cancelled},
        {&Full, 4, Qt::Key_Escape, Cancelled},  {&Full, 1, Qt::Key_F3, Searched},
        {&Full, 4, Qt::Key_F3, Searched},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.twin->name) + " focus " + std::to_string(c.focus) + " key " +
                                 QKeySequence(c.key).toString().toStdString();
        bool searched = false;
        bool gridFocused = false;
        WhileShown([&](QWidget*) {
            TWordSearchDialog& d = *c.twin->dialog();
            // No name contains zz. A search therefore empties the list and cannot close the fuller
            // twin through a single match, while a plain confirmation still returns ID 1 from the
            // untouched list.
            TypeText(d.Word_Search, "zz");
            ui::TWinControl* targets[] = {d.Word_Search, d.ComboBox1, d.ComboBox2, d.RadioIdentico, d.DBGrid1};
            PressKey(targets[c.focus], c.key);
            // The key has already settled the result; a click on Cancel now could replace it.
            if (d.ModalResult() != ui::mrNone)
                return;
            searched = !conditionLines(d.Query).isEmpty();
            gridFocused = d.DBGrid1->Focused();
            Click(d.B_Cancela);
        });
        const QVariant answer = c.twin->open(Teste + " ORDER BY ID", 1, 2, 3, pgWordSearch, QString());
        switch (c.effect) {
        case Searched:
            EXPECT_TRUE(searched) << what;
            // Enter moves the focus to the grid after a search, F3 leaves it where it was. After
            // F3 the grid thus has it only if it was the starting point, focus 4.
            EXPECT_EQ(gridFocused, c.key == Qt::Key_Return || c.focus == 4) << what;
            break;
        // ID 1 also shows that no search came first, as the list would then have been empty.
        case Confirmed: EXPECT_EQ(answer.toInt(), 1) << what; break;
        case Cancelled:
            EXPECT_TRUE(answer.isNull()) << what;
            EXPECT_FALSE(searched) << what;
            break;
        }
        Check(c.twin->dialog()->RadioMaiuscula);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Failures reach the error window; the dialog stays, and the next search
// or sort rebuilds its part from the markers.
TEST_F(WordSearch, FailuresReachTheErrorWindowAndTheDialogStaysUsable)
{
    TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
    // The unknown column makes the opening itself fail, and the exception goes to the caller
    // rather than to the error window. No dialog shows, so no action is registered.
    EXPECT_THROW(d.Open("SELECT NADA FROM ORVEK_PCP.TESTE", 1, 1, 1, pgWordSearch, QString()), db::EDatabaseError);
    EXPECT_FALSE(d.Query->Active());

    // No operator preselected: the condition is malformed and the
    // database says so.
    WhileShown([&](QWidget*) {
        EXPECT_EQ(d.ComboBox2->ItemIndex(), -1);
        TypeText(d.Word_Search, "a");
        PressKey(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(d.Visible());
        // A valid search after the failed one must replace the malformed condition, not add to it.
        // The marker has to survive exactly once, since later searches find their place by it.
        Search(d, "ID", "Iniciado", d.RadioMaiuscula, "3");
        EXPECT_EQ(conditionLines(d.Query), QStringList{"WHERE Upper(\"ID\") LIKE Upper('3%') "});
        EXPECT_EQ(d.Query->SQL().filter(clause_markers::WhereMarker()).size(), 1);
    });
    // Only ID 3 starts with 3, so the search above confirms itself. The error count still being 1
    // shows that it raised nothing new.
    EXPECT_EQ(d.Open(Teste, 1, 1, 0, pgWordSearch, QString()).toInt(), 3);
    EXPECT_EQ(errors.size(), 1);
    // Cleared so that the check after the next dialog sees only errors of its own.
    errors.clear();

    // A default column outside the list is taken as an operator outside its
    // list is: the dialog opens with nothing preselected.
    TF_PesquisaGlobal2& plain = *F_PesquisaGlobal2;
    WhileShown([&plain](QWidget*) {
        EXPECT_EQ(plain.ComboBox1->ItemIndex(), -1);
        EXPECT_EQ(plain.ComboBox2->ItemIndex(), 0);
        Click(plain.B_Cancela);
    });
    EXPECT_TRUE(plain.Open(Teste, 1, 4, 1, pgWordSearch).isNull());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // The statement has three columns, so 0 and 4 are the nearest positions on either side of the
    // valid ones. A result column out of range is refused before any dialog shows, unlike a field
    // out of range, which opens with nothing chosen.
    for (auto [result, field] : {std::pair{0, 1}, std::pair{4, 1}}) {
        try {
            d.Open(Teste, result, field, 1, pgWordSearch, QString());
            ADD_FAILURE() << "no error for " << result << ", " << field;
        } catch (const db::Exception& e) {
            EXPECT_TRUE(e.Message().contains("fora das colunas")) << e.what();
        }
        EXPECT_FALSE(d.Query->Active());
    }
}

TEST_F(WordSearch, AColumnNameWithADoubleQuote)
{
    TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
    WhileShown([&d](QWidget*) {
        Search(d, "A\"B", "Iniciado", d.RadioMaiuscula, "g");
        EXPECT_EQ(IdsOf(d.Query), QList<int>{4});
        // An empty text with Contendo becomes '%%', which matches every name and brings back all
        // five rows for the sort.
        Search(d, "A\"B", "Contendo", d.RadioMaiuscula, "");
        ClickTitle(d.DBGrid1->Table(), 1);
        EXPECT_EQ(d.Query->SQL().last(), "ORDER BY \"A\"\"B\"");
        EXPECT_EQ(IdsOf(d.Query), (QList<int>{1, 5, 2, 4, 3}));
        // ALFA comes first by name, so Enter returns its ID, 1.
        PressKey(d.DBGrid1, Qt::Key_Return);
    });
    // The alias is written with its quote doubled, while the column list shows the plain name A"B;
    // conditions and orders have to double the quote again.
    EXPECT_EQ(d.Open("SELECT ID, NOME AS \"A\"\"B\" FROM ORVEK_PCP.TESTE", 1, 2, 1, pgWordSearch).toInt(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
