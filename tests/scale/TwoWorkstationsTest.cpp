// Two workstations on one database: the module's registration on this one,
// and another workstation's own connection that lists and saves scale
// models the way the registration does. Neither loses the other's work,
// each finds the other's committed records once it reads the list again,
// and a record the other one holds makes a save fail after the wait, in the
// suite's words, with the user's values still on the screen.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "DemoSuite.h"
#include "ScriptedPresenter.h"
#include "ui/MessagePresenter.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "errors/U_Erro.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "ui/Memo.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBText.h"
#include "ui/data/DataSetModel.h"

#include <memory>

namespace {

const QString KeyField = QStringLiteral("ID_BALANCA");
const QString ListSelect =
    QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA FROM ORVEK_PCP.BALANCA ORDER BY ID_BALANCA");

// The other workstation: a connection of its own as a demo user, prepared
// as its host prepares it.
class OtherWorkstation {
public:
    OtherWorkstation(const demo_suite::DemoDatabase& suiteDatabase, const QString& demoLogin)
        : handle_(suiteDatabase.OpenAsHost(demoLogin))
    {
        static int n = 0;
        database_.SetDatabaseName(QStringLiteral("other_workstation_%1").arg(++n));
        database_.SetHandle(handle_);
    }
    ~OtherWorkstation()
    {
        list_.reset();
        if (database_.InTransaction())
            database_.Rollback();
        database_.SetHandle(nullptr);
        db::Session().CloseConnection(handle_);
    }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // Opens the list and reads its first row only, as a screen does, and
    // leaves it open.
    void Browse()
    {
        list_ = Query(ListSelect);
        list_->Open();
    }
    // The keys of the list it has open, read to the end.
    QList<int> ListedKeys()
    {
        QList<int> keys;
        for (list_->First(); !list_->Eof(); list_->Next())
            keys << list_->FieldByName(KeyField)->AsInteger();
        return keys;
    }
    // A new model with a key drawn from the sequence, in a transaction of
    // its own; returns the key.
    int SaveNew(const QString& name)
    {
        auto next = Query(QStringLiteral("SELECT ORVEK_PCP.SQ_BALANCA.NEXTVAL SEQUENCIAL FROM DUAL"));
        next->Open();
        const int key = next->Fields(0)->AsInteger();
        database_.StartTransaction();
        auto insert = Query(
            QStringLiteral("INSERT INTO ORVEK_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (:ID, :NOME)"));
        insert->ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        insert->ParamByName(QStringLiteral("NOME")).SetAsString(name);
        insert->ExecSQL();
        database_.Commit();
        return key;
    }
    // Changes a model in a transaction it leaves open: the record stays
    // held until Release.
    void Hold(int key)
    {
        database_.StartTransaction();
        auto update = Query(QStringLiteral(
            "UPDATE ORVEK_PCP.BALANCA SET NOME_MODELO_BALANCA = 'EM OUTRA ESTACAO' WHERE ID_BALANCA = :ID"));
        update->ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        update->ExecSQL();
        ASSERT_EQ(update->RowsAffected(), 1);
    }
    void Release() { database_.Rollback(); }
    // Runs one statement on a model, in a transaction of its own that it
    // commits, as the other workstation's save does.
    void Commit(const QString& statement, int key)
    {
        database_.StartTransaction();
        auto change = Query(statement);
        change->ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        change->ExecSQL();
        database_.Commit();
        EXPECT_EQ(change->RowsAffected(), 1);
    }

private:
    std::unique_ptr<db::TQuery> Query(const QString& sql)
    {
        auto q = std::make_unique<db::TQuery>();
        q->SetDatabaseName(database_.DatabaseName());
        q->SetSQL(sql);
        return q;
    }

    db::HDBIDB handle_;
    db::TDatabase database_;
    std::unique_ptr<db::TQuery> list_;
};

QList<int> KeysOnScreen(TF_Balanca& list)
{
    QList<int> keys;
    auto* grid = list.grdBalancaDBTableView1;
    for (int row = 0; row < grid->Model()->rowCount(); ++row)
        keys << screen::CellText(grid, row, KeyField).toInt();
    return keys;
}

using TwoWorkstations = ScaleTestOn;

TEST_P(TwoWorkstations, EachSeesTheOthersCommittedRecordsAfterARefreshAndNothingIsLost)
{
    OtherWorkstation other(*suiteDatabase, demo_suite::FullUser);
    TF_Balanca& list = OpenList();
    other.Browse();

    // This workstation creates a model while the other one has its list open...
    QString mine;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        mine = d.txtCodigo->Text();
        screen::TypeInto(d.edtNome, QStringLiteral("da estacao a"));
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Novo);
    // ...the other one saves one of its own with its list still open...
    const int theirs = other.SaveNew(QStringLiteral("DA ESTACAO B"));
    EXPECT_EQ(other.ListedKeys().mid(0, 3), QList<int>({1, 2, 3})) << "an open list goes on after its own save";
    // ...and this one alters a model the other one lists.
    auto* grid = list.grdBalancaDBTableView1;
    screen::ClickRow(grid, screen::RowShowing(grid, KeyField, QStringLiteral("2")));
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtNome, QStringLiteral("alterada em a"));
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Altera);
    ASSERT_NE(mine.toInt(), theirs);

    // Reading the lists again, each finds the other's records.
    screen::Click(list.B_Sair);
    TF_Balanca& again = OpenList();
    EXPECT_EQ(KeysOnScreen(again),
              (QList<int>{1, 2, 3, std::min(mine.toInt(), theirs), std::max(mine.toInt(), theirs)}));
    EXPECT_EQ(screen::CellText(again.grdBalancaDBTableView1,
                               screen::RowShowing(again.grdBalancaDBTableView1, KeyField, QString::number(theirs)),
                               QStringLiteral("NOME_MODELO_BALANCA")),
              QStringLiteral("DA ESTACAO B"));
    other.Browse();
    EXPECT_EQ(other.ListedKeys(), KeysOnScreen(again));

    // Nothing lost: all of it is stored.
    EXPECT_EQ(StoredCount(), 5);
    EXPECT_EQ(StoredModel(mine, QStringLiteral("NOME_MODELO_BALANCA")), QStringLiteral("DA ESTACAO A"));
    EXPECT_EQ(StoredModel(QString::number(theirs), QStringLiteral("NOME_MODELO_BALANCA")),
              QStringLiteral("DA ESTACAO B"));
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")), QStringLiteral("ALTERADA EM A"));
}

TEST_P(TwoWorkstations, ARecordTheOtherHoldsFailsTheSaveAfterTheWaitAndKeepsTheValuesTyped)
{
    OtherWorkstation other(*suiteDatabase, demo_suite::FullUser);
    TF_Balanca& list = OpenList();
    auto* grid = list.grdBalancaDBTableView1;
    screen::ClickRow(grid, screen::RowShowing(grid, KeyField, QStringLiteral("2")));
    other.Hold(2);

    uitest::ScriptedPresenter dialogs; // only the error window speaks
    QString shown;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtNome, QStringLiteral("alterada em a"));
        screen::OnModal<TF_Erro>([&](TF_Erro& window) {
            shown = window.Memo1->Text();
            screen::Click(window.SpeedButton1);
        });
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);

        EXPECT_TRUE(shown.startsWith(QStringLiteral("Não foi possível gravar: o "))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(
            QStringLiteral("está em uso por outro usuário. Aguarde alguns instantes e tente novamente.")))
            << shown.toStdString();
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsEdit);
        EXPECT_EQ(d.edtNome->Text(), QStringLiteral("ALTERADA EM A"));
        EXPECT_FALSE(InTransaction());

        // Once the other workstation lets go, the same values save.
        other.Release();
        EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")),
                  QStringLiteral("BALANÇA CONVENCIONAL"))
            << "nothing of the failed save stayed";
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Altera);

    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")), QStringLiteral("ALTERADA EM A"));
    EXPECT_EQ(StoredCount(), 3);
}

const QString Rename =
    QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET NOME_MODELO_BALANCA = 'NOME EM B' WHERE ID_BALANCA = :ID");
const QString MoveWeight = QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET POSICAO_INICIO_PESO = 7 WHERE ID_BALANCA = :ID");
const QString Remove = QStringLiteral("DELETE FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = :ID");
const QString ChangedOnSave = QStringLiteral("O registro foi alterado por outro usuário depois que você o abriu e não "
                                             "foi gravado");
const QString DeletedOnSave = QStringLiteral("O registro foi excluído por outro usuário");

// The list with one model made current, as a click on its row does.
TF_Balanca& OnModel(TF_Balanca& list, int key)
{
    auto* grid = list.grdBalancaDBTableView1;
    screen::ClickRow(grid, screen::RowShowing(grid, KeyField, QString::number(key)));
    return list;
}

TEST_P(TwoWorkstations, AnotherWorkstationSavesWhileThisOnesSaveRuleWarningIsOpen)
{
    OtherWorkstation other(*suiteDatabase, demo_suite::FullUser);
    TF_Balanca& list = OnModel(OpenList(), 2);
    uitest::ScriptedPresenter dialogs;
    int theirs = 0;
    bool lockedMeanwhile = true;
    dialogs.Answer(ui::mrOk, [&] {
        lockedMeanwhile = InTransaction();
        theirs = other.SaveNew(QStringLiteral("SALVA DURANTE O AVISO"));
    });
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtQtdeVariacao, QStringLiteral("-1"));
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("É Necessário Informar a Quantidade")));
        screen::TypeInto(d.edtQtdeVariacao, QStringLiteral("0"));
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Altera);

    EXPECT_FALSE(lockedMeanwhile) << "no transaction spans the warning";
    ASSERT_NE(theirs, 0);
    EXPECT_EQ(StoredModel(QString::number(theirs), QStringLiteral("NOME_MODELO_BALANCA")),
              QStringLiteral("SALVA DURANTE O AVISO"));
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("QUANTIDADE_VERIFICACAO_PESO")), QStringLiteral("0"));
}

TEST_P(TwoWorkstations, ASaveOverTheOthersChangeIsRefusedKeepsTheValuesAndGoesThroughAfterAReload)
{
    OtherWorkstation other(*suiteDatabase, demo_suite::FullUser);
    TF_Balanca& list = OnModel(OpenList(), 2);
    uitest::ScriptedPresenter dialogs;
    dialogs.Answer(ui::mrNo).Answer(ui::mrYes); // keep my values, then see theirs
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtNome, QStringLiteral("nome em a"));
        other.Commit(MoveWeight, 2);
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);

        EXPECT_TRUE(dialogs.Last().Text.startsWith(ChangedOnSave)) << dialogs.Last().Text.toStdString();
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.edtNome->Text(), QStringLiteral("NOME EM A"));
        EXPECT_EQ(list.MainTable->State(), db::TDataSetState::dsEdit);
        EXPECT_FALSE(InTransaction());
        EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA, POSICAO_INICIO_PESO")),
                  QStringLiteral("BALANÇA CONVENCIONAL|7"));

        // Saving again without a look is refused again; the reload shows
        // the other version, and the change made on it saves.
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(d.edtPosicaoInicioPeso->Text(), QStringLiteral("7"));
        EXPECT_EQ(d.edtNome->Text(), QStringLiteral("BALANÇA CONVENCIONAL"));
        screen::TypeInto(d.edtNome, QStringLiteral("nome em a"));
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Altera);

    EXPECT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA, POSICAO_INICIO_PESO")),
              QStringLiteral("NOME EM A|7"))
        << "both users' changes are kept";
}

TEST_P(TwoWorkstations, AChangeTheOtherUndidMeanwhileDoesNotStopTheSave)
{
    OtherWorkstation other(*suiteDatabase, demo_suite::FullUser);
    TF_Balanca& list = OnModel(OpenList(), 2);
    uitest::ScriptedPresenter dialogs; // nothing to say
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtNome, QStringLiteral("nome em a"));
        other.Commit(Rename, 2);
        other.Commit(QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET NOME_MODELO_BALANCA = 'BALANÇA CONVENCIONAL' "
                                    "WHERE ID_BALANCA = :ID"),
                     2);
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);
    });
    screen::Click(list.B_Altera);
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")), QStringLiteral("NOME EM A"));
}

TEST_P(TwoWorkstations, ASaveOfARecordTheOtherDeletedSaysSoAndWritesNothing)
{
    OtherWorkstation other(*suiteDatabase, demo_suite::FullUser);
    TF_Balanca& list = OnModel(OpenList(), 2);
    uitest::ScriptedPresenter dialogs;
    dialogs.Answer(ui::mrOk).Answer(ui::mrNo); // the refusal, then leaving without saving
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        screen::TypeInto(d.edtNome, QStringLiteral("nome em a"));
        other.Commit(Remove, 2);
        screen::PressKey(d, Qt::Key_S, Qt::ControlModifier);

        EXPECT_TRUE(dialogs.Last().Text.startsWith(DeletedOnSave)) << dialogs.Last().Text.toStdString();
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.edtNome->Text(), QStringLiteral("NOME EM A"));
        screen::Click(d.B_Sair);
    });
    screen::Click(list.B_Altera);
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(StoredModel(QStringLiteral("2"), QStringLiteral("NOME_MODELO_BALANCA")), QString());
}

TEST_P(TwoWorkstations, TheListsDeleteOfARecordTheOtherChangedIsRefusedUntilReloaded)
{
    OtherWorkstation other(*suiteDatabase, demo_suite::FullUser);
    TF_Balanca& list = OnModel(OpenList(), 2);
    other.Commit(Rename, 2);
    uitest::ScriptedPresenter dialogs;
    dialogs.Answer(ui::mrYes).Answer(ui::mrYes); // delete? yes; reload? yes
    screen::Click(list.B_Exclui);
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("O registro foi alterado por outro usuário")))
        << dialogs.Last().Text.toStdString();
    EXPECT_EQ(StoredCount(), 3);
    auto* grid = list.grdBalancaDBTableView1;
    EXPECT_EQ(screen::CellText(grid, screen::RowShowing(grid, KeyField, QStringLiteral("2")),
                               QStringLiteral("NOME_MODELO_BALANCA")),
              QStringLiteral("NOME EM B"));

    dialogs.Answer(ui::mrYes); // having seen it, delete
    screen::Click(list.B_Exclui);
    EXPECT_EQ(StoredCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoWorkstations, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
