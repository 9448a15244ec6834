/*
 * Drives a detail window over a list screen with clicks and keys, then compares the window, the
 * list's dataset and the database rows. WithDetail registers a test's steps for the next modal
 * window before it triggers the command, so the steps run while the window is up and the test goes
 * on after it has closed. The list, the collected errors and the database helpers come from the
 * fixture. Answers to questions go through the test's one presenter and are queued before the key
 * or click that raises the question. The read-only tests compare the window control by control
 * with a snapshot taken before its first opening.
 */
#include "FrameworkFixture.h"

#include "ModalHelper.h"

#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "ui/MenuItem.h"
#include "ui/PopupMenu.h"
#include "ui/Memo.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBGrid.h"
#include "ui/data/GridTableView.h"

#include <QMap>
#include <QTest>

using demo_suite::LimitedUser;
using uitest::ModalHelper;
using uitest::PressKey;
using uitest::ScriptedPresenter;

namespace {

// Reads the dataset's current record, so the list must stand on the wanted row first. An edit not
// yet saved shows here while NameInDatabase still gives the old name, and tests use the pair to
// tell the two apart.
QString NameOnList(TF_TesteLista& list) { return list.MainTable->FieldByName(QStringLiteral("NOME"))->AsString(); }

// An entry can be open in either state: a new record starts in dsInsert, an altered one in dsEdit.
bool Editing(db::TDataSet* dataSet)
{
    return dataSet->State() == db::TDataSetState::dsEdit || dataSet->State() == db::TDataSetState::dsInsert;
}

// Makes the record with this id the list's current one.
void GoTo(TF_TesteLista& list, int id)
{
    list.MainTable->First();
    // Eof is tested before the field is read, so the scan stops behind the last record instead of
    // comparing its id again.
    while (!list.MainTable->Eof() && list.MainTable->FieldByName(QStringLiteral("ID"))->AsFloat() != id)
        list.MainTable->Next();
    // A fatal assertion leaves only this helper. The failure is recorded, but the calling test
    // goes on with the dataset at its end.
    ASSERT_FALSE(list.MainTable->Eof()) << id;
}

} // namespace

class DetailScreen : public FrameworkTest {
protected:
    // Opens the detail window with a list command and lets `act` drive it
    // while it is shown.
    void WithDetail(ui::TSpeedButton* command, const std::function<void(TF_TesteDetalhe&)>& act)
    {
        // Wrapping the click in a lambda selects the overload that takes an action, where the real
        // work is done.
        WithDetail([command] { Click(command); }, act);
    }
    // The same, opened with a key on the list's grid.
    void WithDetail(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::function<void(TF_TesteDetalhe&)>& act)
    {
        WithDetail([this, key, modifiers] { QTest::keyClick(list->grdItens->Table(), key, modifiers); }, act);
    }
    // The other two overloads end here. The modal callback has to be registered before open()
    // runs, because the steps are needed while open() is still busy showing the window. Both
    // references it captures live until this method returns, and the final check confirms that the
    // window has closed by then, whether through a save or through Escape.
    void WithDetail(const std::function<void()>& open, const std::function<void(TF_TesteDetalhe&)>& act)
    {
        TF_TesteDetalhe& detail = *list->Detalhe;
        ModalHelper::OnNextModal([&detail, &act](QWidget* window) {
            Activate(window);
            act(detail);
        });
        open();
        EXPECT_FALSE(detail.Visible());
    }

    // Every message dialog of the test; one it was not told of fails it.
    ScriptedPresenter presenter;
};

TEST_F(DetailScreen, CtrlSSavesANewRecordClosesAndTheListRecomputesItsCommands)
{
    // TESTE_FILHO is emptied first, so none of its rows can still refer to a TESTE row when that
    // table is emptied.
    demo_suite::Exec(host, QStringLiteral("DELETE FROM ORVEK_PCP.TESTE_FILHO"));
    demo_suite::Exec(host, QStringLiteral("DELETE FROM ORVEK_PCP.TESTE"));
    OpenList();
    // With no record to alter the command must be off. Without this starting point the check at
    // the end would not show that saving switched it on.
    ASSERT_FALSE(list->B_Altera->Enabled());
    WithDetail(list->B_Novo, [](TF_TesteDetalhe& detail) {
        EXPECT_EQ(detail.edtId->Text(), QStringLiteral("1")) << "the list's defaults";
        EXPECT_TRUE(detail.edtNome->Focused());
        TypeInto(detail.edtNome, QStringLiteral("DELTA"));
        TypeInto(detail.edtValor, QStringLiteral("7"));
        // No Escape follows, so the closed window that WithDetail expects can only be the work of
        // the save itself.
        PressKey(detail, Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(RowsInDatabase(), 1);
    EXPECT_EQ(NameInDatabase(1), QStringLiteral("DELTA"));
    EXPECT_FALSE(list->MainTable->UpdatesPending()) << "the cache forgot the applied insert";
    EXPECT_FALSE(DataBaseInTransaction());
    EXPECT_TRUE(list->B_Altera->Enabled() && list->Altera1->Enabled());
    EXPECT_TRUE(list->B_Exclui->Enabled() && list->B_Print->Enabled());
}

TEST_F(DetailScreen, InsSavesWhileEnteringStartsTheNextRecordAndPreparesTheWindowAgain)
{
    OpenList();
    WithDetail(Qt::Key_Insert, Qt::NoModifier, [this](TF_TesteDetalhe& detail) {
        // Read after the first showing, so the later difference of one belongs to the second
        // preparation alone.
        const int showsBefore = detail.Shows;
        TypeInto(detail.edtNome, QStringLiteral("DELTA"));
        PressKey(detail, Qt::Key_Insert);
        // The fixture's rows have ids 1 to 5. The new record therefore gets 6, and the entry
        // started right after it gets 7.
        EXPECT_EQ(NameInDatabase(6), QStringLiteral("DELTA"));
        EXPECT_EQ(list->MainTable->State(), db::TDataSetState::dsInsert);
        EXPECT_EQ(detail.edtId->Text(), QStringLiteral("7"));
        EXPECT_TRUE(detail.edtNome->Text().isEmpty());
        EXPECT_EQ(detail.Shows, showsBefore + 1);
        // The window never closes between the two records, yet its show handler runs again, with
        // the New button as sender although a key was pressed.
        EXPECT_EQ(detail.LastShowSender, detail.B_Novo);
        EXPECT_TRUE(detail.Visible());

        // Leaving the next record unsaved: its default counts as a change.
        presenter.Answer(ui::mrNo);
        PressKey(detail, Qt::Key_Escape);
    });
    EXPECT_EQ(presenter.Last().Text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    // Five starting rows plus DELTA make 6. The abandoned record 7 must be in neither the database
    // nor the list.
    EXPECT_EQ(RowsInDatabase(), 6);
    EXPECT_EQ(Ids(list->MainTable).size(), 6);
}

TEST_F(DetailScreen, AltEnterOpensTheRecordAndEscClosesItUnchangedWithoutAsking)
{
    OpenList();
    GoTo(*list, 2);
    WithDetail(Qt::Key_Return, Qt::AltModifier, [](TF_TesteDetalhe& detail) {
        EXPECT_EQ(detail.edtNome->Text(), QStringLiteral("BETA"));
        // No answer is queued, so a close question at this point would fail the test through the
        // presenter.
        PressKey(detail, Qt::Key_Escape);
    });
    EXPECT_EQ(list->MainTable->State(), db::TDataSetState::dsBrowse);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailScreen, TheCloseQuestionSavesCancelsOrKeepsTheWindowOpen)
{
    struct Case {
        ui::TModalResult answer;
        QString nameInDatabase;
        QString nameOnList;
    };
    const Case cases[] = {
        {ui::mrYes, "BETA II", "BETA II"},
        {ui::mrNo, "BETA", "BETA"},
        {ui::mrCancel, "BETA", "BETA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        OpenList();
        GoTo(*list, 2);
        // The presenter lives through all three rounds, so each round counts its questions from
        // where the previous one stopped.
        const size_t questionsBefore = presenter.Shown().size();
        WithDetail(list->B_Altera, [&c, this](TF_TesteDetalhe& detail) {
            TypeInto(detail.edtNome, QStringLiteral("BETA II"));
            presenter.Answer(c.answer);
            PressKey(detail, Qt::Key_Escape);
            EXPECT_EQ(ScriptedPresenter::Words(presenter.Last()), (QStringList{"&Sim", "&Não", "Cancela"}));
            // After Yes or No the window is already closed and there is nothing left to drive.
            // Only Cancel needs the steps below, which end with a No so that the window can close.
            if (c.answer != ui::mrCancel)
                return;
            // Cancel: still open, the change still there.
            EXPECT_TRUE(detail.Visible());
            EXPECT_EQ(detail.edtNome->Text(), QStringLiteral("BETA II"));
            // Window and list share one dataset record, so the list shows the typed name although
            // nothing has been written.
            EXPECT_EQ(NameOnList(*list), QStringLiteral("BETA II"));
            EXPECT_TRUE(Editing(list->MainTable));
            presenter.Answer(ui::mrNo);
            PressKey(detail, Qt::Key_Escape);
        });
        // Cancel leads to two questions, the cancelled one and the No that finally closes the
        // window. The other answers settle it with one.
        EXPECT_EQ(presenter.Shown().size() - questionsBefore, c.answer == ui::mrCancel ? 2u : 1u);
        EXPECT_EQ(NameInDatabase(2), c.nameInDatabase);
        EXPECT_EQ(NameOnList(*list), c.nameOnList);
        EXPECT_EQ(list->MainTable->State(), db::TDataSetState::dsBrowse);
        EXPECT_FALSE(list->MainTable->UpdatesPending());
        EXPECT_FALSE(DataBaseInTransaction());
        // Only the Yes round changed the row, but resetting it each time lets every round start
        // from BETA whatever the order of the cases.
        demo_suite::Exec(host, QStringLiteral("UPDATE ORVEK_PCP.TESTE SET NOME = 'BETA' WHERE ID = 2"));
        CloseList();
    }
}

TEST_F(DetailScreen, AFailingSaveKeepsTheWindowOpenWithTheRecordInEditAndWritesNothing)
{
    struct Case {
        const char* what;
        bool newRecord;
        // Holds just the keystrokes that try to save, so that one body can check every way of
        // saving. The case that goes through the close question must queue its answer before
        // pressing Escape.
        std::function<void(TF_TesteDetalhe&, ScriptedPresenter&)> save;
    };
    const Case cases[] = {
        {"new record, Ctrl+S", true,
         [](TF_TesteDetalhe& d, ScriptedPresenter&) { PressKey(d, Qt::Key_S, Qt::ControlModifier); }},
        {"new record, Ins", true, [](TF_TesteDetalhe& d, ScriptedPresenter&) { PressKey(d, Qt::Key_Insert); }},
        {"altered record, Ctrl+S", false,
         [](TF_TesteDetalhe& d, ScriptedPresenter&) { PressKey(d, Qt::Key_S, Qt::ControlModifier); }},
        {"altered record, the close question's Yes", false,
         [](TF_TesteDetalhe& d, ScriptedPresenter& presenter) {
             presenter.Answer(ui::mrYes);
             PressKey(d, Qt::Key_Escape);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenList();
        GoTo(*list, 2);
        WithDetail(c.newRecord ? list->B_Novo : list->B_Altera, [&c, this](TF_TesteDetalhe& detail) {
            // Id 1 is taken: the insert or update statement fails.
            TypeInto(detail.edtId, QStringLiteral("1"));
            TypeInto(detail.edtNome, QStringLiteral("REPETIDO"));
            c.save(detail, presenter);
            // This leaves only the lambda when it fails. Exactly one error also means that the
            // failed save is not reported twice.
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(detail.Visible());
            // Expected for the new record too, although its entry began in dsInsert: after the
            // failed save it is open again as an edit.
            EXPECT_EQ(list->MainTable->State(), db::TDataSetState::dsEdit);
            EXPECT_EQ(detail.edtId->Text(), QStringLiteral("1"));
            EXPECT_EQ(detail.edtNome->Text(), QStringLiteral("REPETIDO"));
            EXPECT_EQ(NameOnList(*list), QStringLiteral("REPETIDO"));
            EXPECT_EQ(RowsInDatabase(), 5);
            EXPECT_EQ(NameInDatabase(1), QStringLiteral("ALFA"));
            EXPECT_EQ(NameInDatabase(2), QStringLiteral("BETA"));
            EXPECT_FALSE(DataBaseInTransaction());

            // Corrected, the same record saves.
            TypeInto(detail.edtId, QStringLiteral("9"));
            PressKey(detail, Qt::Key_S, Qt::ControlModifier);
        });
        // Still the one error from the first attempt, so the corrected save added none.
        EXPECT_EQ(errors.size(), 1);
        EXPECT_EQ(NameInDatabase(9), QStringLiteral("REPETIDO"));
        // A new record adds a row, 5 + 1 = 6. An altered one only moves from id 2 to id 9, so the
        // count stays at 5.
        EXPECT_EQ(RowsInDatabase(), c.newRecord ? 6 : 5);
        EXPECT_FALSE(DataBaseInTransaction());
        // Back to the starting point for the next case.
        demo_suite::Exec(host, c.newRecord
                                   ? QStringLiteral("DELETE FROM ORVEK_PCP.TESTE WHERE ID = 9")
                                   : QStringLiteral("UPDATE ORVEK_PCP.TESTE SET ID = 2, NOME = 'BETA' WHERE ID = 9"));
        // The list of errors outlives the round, and the next case again expects to find exactly
        // one.
        errors.clear();
        CloseList();
    }
}

TEST_F(DetailScreen, DeleteAsksFirstAndCommitsOrRollsBack)
{
    struct Case {
        const char* what;
        int id;
        ui::TModalResult answer;
        bool deleted;
        int errorsReported;
    };
    // The cases share one open list and run in this order. The first really removes row 2, so the
    // later ones must use other ids.
    const Case cases[] = {
        {"Yes deletes", 2, ui::mrYes, true, 0},
        {"No deletes nothing", 4, ui::mrNo, false, 0},
        {"a refused delete brings the record back", 3, ui::mrYes, false, 1},
    };
    OpenList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoTo(*list, c.id);
        // Counted anew for each case because the deletions last: 5 falls to 4 in the first case
        // and stays at 4 in the next two.
        const int rowsBefore = RowsInDatabase();
        presenter.Answer(c.answer);
        Click(list->B_Exclui);
        EXPECT_EQ(presenter.Last().Text, QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(ScriptedPresenter::Words(presenter.Last()), (QStringList{"&Sim", "&Não"}));
        EXPECT_EQ(errors.size(), c.errorsReported);
        EXPECT_EQ(RowsInDatabase(), rowsBefore - (c.deleted ? 1 : 0));
        // Ids reads the list's dataset, not the database. For row 3 this shows that the record
        // taken out for the delete was put back when the database refused it.
        EXPECT_EQ(Ids(list->MainTable).contains(c.id), !c.deleted);
        EXPECT_FALSE(list->MainTable->UpdatesPending());
        EXPECT_FALSE(DataBaseInTransaction());
        errors.clear();
    }
}

TEST_F(DetailScreen, EnterMovesOnExceptInAMemoAndWrapsAGridsColumns)
{
    OpenList();
    GoTo(*list, 1);
    WithDetail(list->B_Altera, [](TF_TesteDetalhe& detail) {
        detail.edtNome->SetFocus();
        PressKey(detail, Qt::Key_Return);
        EXPECT_TRUE(detail.edtValor->Focused());
        EXPECT_EQ(detail.edtNome->Text(), QStringLiteral("ALFA")) << "no character is left behind";

        detail.memObservacao->SetFocus();
        // The keys go to whichever widget has the focus. Had Enter moved on from the memo, the b
        // would land elsewhere and the two expected lines would not come out.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
        PressKey(detail, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
        EXPECT_TRUE(detail.memObservacao->Focused());
        EXPECT_EQ(detail.memObservacao->Lines(), (QStringList{"a", "b"}));

        detail.grdLista->SetFocus();
        const int last = detail.grdLista->Columns().Count() - 1;
        // Wrapping can only be seen with at least two columns. With three, last is 2: the
        // selection starts at 1, Return moves it to 2 and the next Enter takes it to 0.
        ASSERT_GT(last, 0);
        detail.grdLista->SetSelectedIndex(last - 1);
        PressKey(detail, Qt::Key_Return);
        EXPECT_EQ(detail.grdLista->SelectedIndex(), last);
        // Qt reports the keypad's Enter as a key of its own, distinct from Return, so both need to
        // be tried.
        PressKey(detail, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(detail.grdLista->SelectedIndex(), 0);
        EXPECT_TRUE(detail.grdLista->Focused());

        // No answer is queued: the text typed into the memo must not count as a change to the
        // record.
        PressKey(detail, Qt::Key_Escape);
    });
    EXPECT_EQ(NameInDatabase(1), QStringLiteral("ALFA"));
}

// ------------------------------------------------------------------ the read-only mode

namespace {

// Every speed button, menu item, data grid and data-aware edit of the
// window, as the read-only mode walks them.
struct CommandStates {
    // Both maps are keyed by component name, so two snapshots can be compared whole and a failure
    // can name the control. Controls that can be switched off go into this map, those that can
    // refuse typing into the other.
    QMap<QString, bool> enabled;
    QMap<QString, bool> readOnly;
};

CommandStates StatesOf(TF_TesteDetalhe& detail)
{
    CommandStates states;
    // Walks the components the window owns. Each lands in the first branch that fits its type, and
    // other kinds are left out of the snapshot.
    for (int i = 0; i < detail.ComponentCount(); ++i) {
        db::TComponent* c = detail.Components(i);
        if (auto* button = dynamic_cast<ui::TSpeedButton*>(c))
            states.enabled[c->Name()] = button->Enabled();
        else if (auto* item = dynamic_cast<ui::TMenuItem*>(c))
            states.enabled[c->Name()] = item->Enabled();
        else if (auto* grid = dynamic_cast<ui::TDBGrid*>(c))
            states.readOnly[c->Name()] = grid->ReadOnly();
        else if (auto* edit = dynamic_cast<ui::TDBEdit*>(c))
            states.readOnly[c->Name()] = edit->ReadOnly();
    }
    return states;
}

void ExpectReadOnly(const CommandStates& states)
{
    // The expected value is worked out from the name: true for B_Sair and Sair1, false for the
    // rest. A Save button left on fails, and so does an Exit that was shut with the others.
    for (auto it = states.enabled.begin(); it != states.enabled.end(); ++it)
        EXPECT_EQ(it.value(), it.key() == QLatin1String("B_Sair") || it.key() == QLatin1String("Sair1"))
            << it.key().toStdString();
    for (auto it = states.readOnly.begin(); it != states.readOnly.end(); ++it)
        EXPECT_TRUE(it.value()) << it.key().toStdString();
}

} // namespace

// Runs the detail window as a user with limited rights. Its tests first go through AlterReadOnly
// and then check what the next opening finds.
class ReadOnlyMode : public DetailScreen {
protected:
    void SetUp() override
    {
        DetailScreen::SetUp();
        // The connection changes before the list opens, so that the list is opened under the
        // limited user's rights.
        ConnectAs(LimitedUser);
        OpenList();
        // Must be taken before the detail window is first shown, since a read-only opening changes
        // the very states recorded here.
        designed = StatesOf(*list->Detalhe);
    }

    // An alteration without the update right: everything but Exit is shut,
    // Ctrl+S saves nothing, and closing asks nothing and drops the typing.
    void AlterReadOnly()
    {
        GoTo(*list, 2);
        WithDetail(list->B_Altera, [this](TF_TesteDetalhe& detail) {
            ExpectReadOnly(StatesOf(detail));
            TypeInto(detail.edtNome, QStringLiteral("OUTRO"));
            EXPECT_EQ(detail.edtNome->Text(), QStringLiteral("BETA")) << "typing is not taken";
            PressKey(detail, Qt::Key_S, Qt::ControlModifier);
            // An ordinary Ctrl+S closes the window after saving, so a window still open means that
            // the key did nothing.
            EXPECT_TRUE(detail.Visible());
            PressKey(detail, Qt::Key_Escape);
        });
        // Looks at every dialog of the test so far, so this helper can only be called before a
        // test has raised a question.
        EXPECT_TRUE(presenter.Shown().empty()) << "closing asks nothing";
        EXPECT_EQ(NameInDatabase(2), QStringLiteral("BETA"));
        EXPECT_EQ(NameOnList(*list), QStringLiteral("BETA"));
        EXPECT_EQ(list->MainTable->State(), db::TDataSetState::dsBrowse);
        EXPECT_FALSE(list->MainTable->UpdatesPending());
    }

    CommandStates designed;
};

TEST_F(ReadOnlyMode, AlterWithoutTheUpdateRightShowsTheRecordReadOnly)
{
    // The list does not hold the command back from this user. The missing right only shows once
    // the window is open.
    ASSERT_TRUE(list->B_Altera->Enabled());
    AlterReadOnly();
    AlterReadOnly(); // a second time finds the same window
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ReadOnlyMode, TheNextNewPutsEveryCommandBack)
{
    AlterReadOnly();
    // Read after the read-only round, so the increase of one below comes from the New command's
    // opening.
    const int shows = list->Detalhe->Shows;
    WithDetail(list->B_Novo, [this, shows](TF_TesteDetalhe& detail) {
        const CommandStates now = StatesOf(detail);
        EXPECT_EQ(now.enabled, designed.enabled);
        EXPECT_EQ(now.readOnly, designed.readOnly);
        EXPECT_EQ(detail.Shows, shows + 1) << "the show handler is back";
        TypeInto(detail.edtNome, QStringLiteral("NOVO"));
        PressKey(detail, Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(NameInDatabase(6), QStringLiteral("NOVO"));
}

TEST_F(ReadOnlyMode, TheNextAlterByAUserWithTheRightFindsEveryCommandBack)
{
    AlterReadOnly();
    // The rights change while the list stays open and connected, so the next opening has to look
    // at them again instead of reusing the earlier result.
    SetRights(LimitedUser, false, false, true);
    // No GoTo is needed, since AlterReadOnly leaves the list on record 2.
    WithDetail(list->B_Altera, [this](TF_TesteDetalhe& detail) {
        const CommandStates now = StatesOf(detail);
        EXPECT_EQ(now.enabled, designed.enabled);
        EXPECT_EQ(now.readOnly, designed.readOnly);
        TypeInto(detail.edtNome, QStringLiteral("BETA II"));
        PressKey(detail, Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(NameInDatabase(2), QStringLiteral("BETA II"));
}

TEST_F(DetailScreen, ItsContextMenuPutsTheSeparatorBeforeSair)
{
    OpenList();
    ui::TPopupMenu* menu = list->Detalhe->PopupMenu1;
    QStringList names;
    for (int i = 0; i < menu->Count(); ++i)
        names << menu->Items(i)->Name();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Novo1"), QStringLiteral("Grava1"), QStringLiteral("N1"),
                                  QStringLiteral("Sair1")}));
}

TEST_F(DetailScreen, ATitleClickOnAGridWithoutDataIsAClearErrorOnBothScreens)
{
    OpenList();
    // This grid has no owner and no data source. Its column names a field, but there is no dataset
    // behind it to sort.
    ui::TDBGrid grid(nullptr);
    ui::TColumn* column = grid.Columns().Add();
    column->SetFieldName(QStringLiteral("NOME"));
    EXPECT_THROW(list->CliqueTitulo(column), db::EDatabaseError);
    EXPECT_THROW(list->Detalhe->CliqueTitulo(column), db::EDatabaseError);
}

TEST_F(DetailScreen, TheCommitHookRunsInsideTheTransactionAndItsFailureUndoesTheSave)
{
    OpenList();
    QList<QPair<bool, bool>> calls; // (deleting, in a transaction)
    bool refuse = false;
    // The hook captures both locals by reference, so setting refuse later changes the behaviour of
    // the hook already installed.
    list->Detalhe->OnCommit = [&](bool deleting) {
        // Recorded before the throw, so refused commits are counted as well.
        calls << qMakePair(deleting, DataBaseInTransaction());
        if (refuse)
            throw db::EDatabaseError(QStringLiteral("the commit hook refused"));
    };
    GoTo(*list, 2);
    WithDetail(list->B_Altera, [](TF_TesteDetalhe& detail) {
        TypeInto(detail.edtNome, QStringLiteral("BETA II"));
        PressKey(detail, Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(NameInDatabase(2), QStringLiteral("BETA II"));

    GoTo(*list, 4);
    presenter.Answer(ui::mrYes);
    Click(list->B_Exclui);
    // The first pair is the save and the second the delete. Both found a transaction open.
    EXPECT_EQ(calls, (QList<QPair<bool, bool>>{{false, true}, {true, true}}));

    refuse = true;
    GoTo(*list, 2);
    WithDetail(list->B_Altera, [this](TF_TesteDetalhe& detail) {
        TypeInto(detail.edtNome, QStringLiteral("BETA III"));
        PressKey(detail, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(detail.Visible());
        // The refused save left the record in edit with its change, so Escape asks, and No is what
        // drops BETA III.
        presenter.Answer(ui::mrNo); // leaving without saving
        PressKey(detail, Qt::Key_Escape);
    });
    EXPECT_EQ(NameInDatabase(2), QStringLiteral("BETA II"));
    EXPECT_FALSE(DataBaseInTransaction());

    // A refused delete is rolled back too, and the record comes back.
    GoTo(*list, 5);
    presenter.Answer(ui::mrYes);
    Click(list->B_Exclui);
    EXPECT_EQ(errors.size(), 2);
    // One save and one delete went through, then one of each was refused, which makes four calls
    // and two errors. Of the five rows only row 4 is gone.
    EXPECT_EQ(calls.size(), 4);
    EXPECT_EQ(calls.last(), qMakePair(true, true));
    EXPECT_EQ(RowsInDatabase(), 4);
    EXPECT_TRUE(Ids(list->MainTable).contains(5));
    EXPECT_FALSE(list->MainTable->UpdatesPending());
    EXPECT_FALSE(DataBaseInTransaction());
}

TEST_F(DetailScreen, DeletingWithoutAskingTakesTheCallersAnswer)
{
    OpenList();
    struct Case {
        const char* what;
        int id;
        // A plain number rather than a modal result, so that 0 can stand for a caller who gives no
        // answer.
        int answer;
        bool deleted;
    };
    // Row 3 is the one whose deletion the database refuses in the asking test. With No here, no
    // delete may be tried, so the error list stays empty.
    const Case cases[] = {
        {"Yes deletes", 2, ui::mrYes, true},
        {"No deletes nothing", 3, ui::mrNo, false},
        {"no answer deletes nothing", 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoTo(*list, c.id);
        const int rowsBefore = RowsInDatabase();
        // The false turns the question off and the last argument takes the place of the user's
        // answer. The window itself is never shown.
        list->Detalhe->ExcluiRegistro(list->MainTable, false, c.answer);
        EXPECT_TRUE(presenter.Shown().empty()) << "nothing is asked";
        EXPECT_FALSE(list->Detalhe->Visible());
        EXPECT_EQ(RowsInDatabase(), rowsBefore - (c.deleted ? 1 : 0));
        EXPECT_EQ(Ids(list->MainTable).contains(c.id), !c.deleted);
        EXPECT_FALSE(list->MainTable->UpdatesPending());
        EXPECT_FALSE(DataBaseInTransaction());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailScreen, ConsultingShowsTheRecordWithoutSavingAndPutsEachCommandBack)
{
    OpenList();
    GoTo(*list, 2);
    TF_TesteDetalhe& detail = *list->Detalhe;
    // Each command gets its own state back, a disabled one included.
    detail.Novo1->SetEnabled(false);
    // Called on the detail window directly instead of through a list command, hence the overload
    // that takes an action.
    WithDetail([this] { list->Detalhe->ConsultaRegistro(list->MainTable); },
               [this](TF_TesteDetalhe& shown) {
                   EXPECT_FALSE(shown.B_Grava->Enabled());
                   EXPECT_FALSE(shown.B_Novo->Enabled());
                   EXPECT_FALSE(shown.Grava1->Enabled());
                   EXPECT_FALSE(shown.Novo1->Enabled());
                   EXPECT_TRUE(shown.B_Sair->Enabled());
                   EXPECT_EQ(shown.edtNome->Text(), QStringLiteral("BETA"));
                   EXPECT_EQ(list->MainTable->State(), db::TDataSetState::dsBrowse) << "the record is left alone";
                   PressKey(shown, Qt::Key_S, Qt::ControlModifier);
                   EXPECT_TRUE(shown.Visible()) << "Ctrl+S saves nothing";
                   PressKey(shown, Qt::Key_Escape);
               });
    EXPECT_TRUE(detail.B_Grava->Enabled());
    EXPECT_TRUE(detail.B_Novo->Enabled());
    EXPECT_TRUE(detail.Grava1->Enabled());
    // Simply switching every command on at closing would pass the three checks above and fail
    // here, because this item was already off before the record was shown.
    EXPECT_FALSE(detail.Novo1->Enabled());
    EXPECT_EQ(NameInDatabase(2), QStringLiteral("BETA"));
    EXPECT_EQ(RowsInDatabase(), 5);
    EXPECT_FALSE(list->MainTable->UpdatesPending());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
