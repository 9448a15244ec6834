// Saving scale models through the list's cached updates and update object:
// what the database keeps, and what it refuses, worded for the user, with
// nothing half-written.

#include "ScaleListFixture.h"
#include "ScaleModelStatements.h"

#include "db/Database.h"
#include "db/Exceptions.h"

namespace suite_engine {
namespace {

using ScaleModelSaveTest = ScaleListTest;

// The key replaces %1. A NULL column shows as nothing between two bars, as in 30|PRIX TOLEDO
// PRT1|F||2|1| where the start character and the last column are empty.
const QString StoredRow = QStringLiteral(
    "SELECT ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, CARACTER_INICIO, CASAS_DECIMAIS_PESO, PROTOCOLO_CAPTURA_PESO, "
    "TAMANHO_SEQ_PESAGEM FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = %1");

TEST_F(ScaleModelSaveTest, InsertUpdateAndDeleteReachTheTable)
{
    auto list = OpenList();

    NewScale(*list, QStringLiteral("NOVA BALANÇA"));
    list->FieldByName(QStringLiteral("CARACTER_INICIO"))->SetAsString(QStringLiteral("STX"));
    list->FieldByName(QStringLiteral("TAMANHO_SEQ_PESAGEM"))->SetAsString(QStringLiteral("3"));
    Save(*list);
    EXPECT_FALSE(list->UpdatesPending());
    // The demo rows use keys 1 to 3, so the sequence gives 4. The routine G, the 1 and the 0 are
    // defaults set by NewScale; the other values were set above.
    EXPECT_EQ(CommittedRows(StoredRow.arg(4)), QStringLiteral("4|NOVA BALANÇA|G|STX|1|0|3"));

    // The key itself may change: the row is found by the key as read.
    MoveToKey(*list, 3);
    list->Edit();
    // The update must look for the old key 3 while it writes 30. Searching by the new value would
    // find no row.
    list->FieldByName(QStringLiteral("ID_BALANCA"))->SetAsFloat(30);
    list->FieldByName(QStringLiteral("ROTINA"))->SetAsString(QStringLiteral("F"));
    list->FieldByName(QStringLiteral("CARACTER_INICIO"))->Clear();
    Save(*list);
    EXPECT_EQ(CommittedRows(StoredRow.arg(30)), QStringLiteral("30|PRIX TOLEDO PRT1|F||2|1|"));

    MoveToKey(*list, 1);
    list->Delete();
    // Save calls Post even though a deletion leaves no record in edit, so Post has to accept that
    // state.
    Save(*list);
    // The order is numeric; sorted as text, 30 would come before 4.
    EXPECT_EQ(CommittedKeys(), QStringLiteral("2|4|30"));

    // Read again, the list shows what was saved, described by the database.
    auto reread = Opened(scale_statements::ListSelect());
    MoveToKey(*reread, 30);
    // The edit changed only the routine letter and left the description alone, so Fixa can come
    // only from reading the row again.
    EXPECT_EQ(reread->FieldByName(QStringLiteral("DESCRICAO_ROTINA"))->AsString(), QStringLiteral("Fixa"));
}

TEST_F(ScaleModelSaveTest, ARowChangedByAnotherUserIsNotOverwritten)
{
    auto list = OpenList();
    MoveToKey(*list, 2);
    list->Edit();
    list->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(QStringLiteral("MINHA"));
    list->Post();
    // The row disappears after the edit has gone into the cache and before it is applied, so the
    // update matches no row. That has to count as a failure, or the user's change would be lost
    // without a word.
    Exec({QStringLiteral("DELETE ORVEK_PCP.BALANCA WHERE ID_BALANCA = 2")});

    const QString error = DatabaseErrorOf([&] { Save(*list); });
    EXPECT_TRUE(error.contains(QStringLiteral("another user may have changed or deleted it"))) << error.toStdString();
    EXPECT_TRUE(Wording(error).contains(QStringLiteral("o registro foi alterado ou excluído por outro usuário")));
    // The refused change stays in the cache, and the row deleted meanwhile is not brought back by
    // it.
    EXPECT_TRUE(list->UpdatesPending());
    EXPECT_EQ(CommittedKeys(), QStringLiteral("1|3"));
}

TEST_F(ScaleModelSaveTest, AListLongerThanOneFetchStaysWholeAcrossASave)
{
    database->StartTransaction();
    // Adds 150 rows to the three of the demo, 153 in all.
    for (int id = 4; id <= 153; ++id)
        Exec({QStringLiteral("INSERT INTO ORVEK_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (:ID, :NOME)")},
             {{QStringLiteral("ID"), id}, {QStringLiteral("NOME"), QStringLiteral("MODELO %1").arg(id)}});
    database->Commit();

    auto list = OpenList();
    // Guards the test itself: if the first fetch brought all the rows, nothing would be left to
    // read after the save.
    ASSERT_LT(list->FetchedCount(), 153);
    // Another user removes rows the list has already shown and adds one
    // before them.
    {
        // Lives only in this block, so the second connection is gone before the list saves.
        db::TDatabase other;
        other.SetDatabaseName(QStringLiteral("Other"));
        other.SetParams({QStringLiteral("SERVER NAME=") + path});
        db::TQuery change;
        change.SetDatabaseName(QStringLiteral("Other"));
        // With one row added in front and two removed, each row after 20 moves up by one place. A
        // list that had read 100 rows and went on by position would take 102 next and skip 101, so
        // it has to go on by key.
        change.SetSQL(QStringLiteral("DELETE ORVEK_PCP.BALANCA WHERE ID_BALANCA IN (10, 20)"));
        change.ExecSQL();
        change.SetSQL(
            QStringLiteral("INSERT INTO ORVEK_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (0, 'ZERO')"));
        change.ExecSQL();
    }

    // A refused save (rolled back), then a good one.
    list->Edit();
    // One letter more than the 60 the column takes. The rollback that follows, like the commit
    // after it, ends a transaction while the list still has rows to fetch.
    list->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(QString(61, QLatin1Char('N')));
    EXPECT_FALSE(DatabaseErrorOf([&] { Save(*list); }).isEmpty());
    list->Edit();
    list->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(QStringLiteral("PRIMEIRA"));
    Save(*list);

    // The list goes on after the rows it showed: nothing skipped, nothing
    // twice (the new row before them shows when the list is read again).
    QList<int> shown;
    for (list->First(); !list->Eof(); list->Next())
        shown << list->FieldByName(QStringLiteral("ID_BALANCA"))->AsInteger();
    const QStringList committed = CommittedKeys().split(QLatin1Char('|'));
    for (const QString& key : committed) {
        // Row 0 sorts before the rows already shown, so this list cannot come to it. Rows 10 and
        // 20 may still be listed; the loop asks only that no committed row is missing.
        if (key != QLatin1String("0")) {
            EXPECT_TRUE(shown.contains(key.toInt())) << "row " << key.toStdString() << " is missing from the list";
        }
    }
    for (int id : shown)
        EXPECT_EQ(shown.count(id), 1) << "row " << id << " is listed twice";
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT NOME_MODELO_BALANCA FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = 1")),
              QStringLiteral("PRIMEIRA"));
}

// change spoils one field of a new record. raw must appear in the database's own message and
// wording in the text made from it for the user.
struct RefusedCase {
    const char* name;
    std::function<void(db::TQuery&)> change;
    QString raw;
    QString wording;
};

TEST_F(ScaleModelSaveTest, DatabaseRulesRefuseTheSaveWithAWordedMessageAndWriteNothing)
{
    const QString tooLong = QString(61, QLatin1Char('N'));
    // Each case breaks one rule in a record that would otherwise be accepted, so the message can
    // be traced to that rule. The first case refers to tooLong by reference, which is why that
    // string is declared before the list and outlives it.
    const QList<RefusedCase> cases = {
        {"name too long",
         [&](db::TQuery& l) { l.FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(tooLong); },
         QStringLiteral("CHECK constraint failed: CK_WIDTH__NOME_MODELO_BALANCA"),
         QStringLiteral("o texto informado no campo Nome Balança é maior do que o campo permite")},
        {"routine of two letters",
         [](db::TQuery& l) { l.FieldByName(QStringLiteral("ROTINA"))->SetAsString(QStringLiteral("GF")); },
         QStringLiteral("CK_WIDTH__ROTINA"), QStringLiteral("o texto informado no campo Tipo Rotina é maior")},
        {"name null", [](db::TQuery& l) { l.FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->Clear(); },
         QStringLiteral("NOT NULL constraint failed: ORVEK_PCP__BALANCA.NOME_MODELO_BALANCA"),
         QStringLiteral("o campo Nome Balança é de preenchimento obrigatório")},
        {"name empty",
         [](db::TQuery& l) { l.FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(QString()); },
         // An empty text is bound as NULL, as Oracle has it.
         QStringLiteral("NOT NULL constraint failed: ORVEK_PCP__BALANCA.NOME_MODELO_BALANCA"),
         QStringLiteral("o campo Nome Balança é de preenchimento obrigatório")},
        {"duplicate key", [](db::TQuery& l) { l.FieldByName(QStringLiteral("ID_BALANCA"))->SetAsFloat(2); },
         QStringLiteral("UNIQUE constraint failed: ORVEK_PCP__BALANCA.ID_BALANCA"),
         QStringLiteral("já existe um registro com este código")},
        {"decimals beyond the column's digits",
         [](db::TQuery& l) { l.FieldByName(QStringLiteral("CASAS_DECIMAIS_PESO"))->SetAsFloat(100); },
         QStringLiteral("ORA-01438"), QStringLiteral("o número informado no campo Casas Decimais Peso é maior")},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused save leaves its changes pending, so each case starts with a list and a cache
        // of its own.
        auto list = OpenList();
        // A deletion in the same save shows that nothing is half-written.
        MoveToKey(*list, 1);
        list->Delete();
        NewScale(*list, QStringLiteral("BALANÇA NOVA"));
        c.change(*list);
        // Read after the change, so the cases that clear or empty the name compare against that
        // value and not against the name given to NewScale.
        const QVariant typed = list->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->Value();

        const QString error = DatabaseErrorOf([&] { Save(*list); });
        EXPECT_TRUE(error.contains(c.raw)) << error.toStdString();
        EXPECT_TRUE(Wording(error).contains(c.wording)) << Wording(error).toStdString();
        EXPECT_FALSE(database->InTransaction());
        // The cache and the typed value survive the refusal, so the user can correct the record
        // without entering it again.
        EXPECT_TRUE(list->UpdatesPending());
        EXPECT_EQ(list->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->Value(), typed);
        // Key 1 is back because the deletion was rolled back with the refused record. 2|3 would
        // mean that half of the save had been kept.
        EXPECT_EQ(CommittedKeys(), QStringLiteral("1|2|3"));
    }
}

TEST_F(ScaleModelSaveTest, ARefusedSaveSucceedsOnceCorrected)
{
    auto list = OpenList();
    MoveToKey(*list, 1);
    list->Delete();
    // The letter is Ç, which takes two bytes in UTF-8. The 60 letters accepted below are 120
    // bytes, so a limit counted in bytes would refuse them too.
    NewScale(*list, QString(61, QChar(0x00C7)));
    EXPECT_FALSE(DatabaseErrorOf([&] { Save(*list); }).isEmpty());

    // Sixty accented letters fit: the width counts characters, not bytes.
    list->Edit();
    list->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(QString(60, QChar(0x00C7)));
    Save(*list);
    EXPECT_FALSE(list->UpdatesPending());
    // The corrected record keeps the key 4 drawn by NewScale, and the deletion still in the cache
    // goes through with it.
    EXPECT_EQ(CommittedKeys(), QStringLiteral("2|3|4"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT NOME_MODELO_BALANCA FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = 4")),
              QString(60, QChar(0x00C7)));
}

TEST_F(ScaleModelSaveTest, ALetterInANumberColumnIsRefused)
{
    // Typed into the list's field, the field itself refuses it and names itself.
    auto list = OpenList();
    MoveToKey(*list, 2);
    list->Edit();
    try {
        // The conversion happens on assignment, so the error comes before anything is posted or
        // sent to the database.
        list->FieldByName(QStringLiteral("TAMANHO_PESO"))->SetAsString(QStringLiteral("12a"));
        ADD_FAILURE() << "the field took a letter";
    } catch (const db::EConvertError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TAMANHO_PESO"))) << e.Message().toStdString();
        EXPECT_EQ(
            Wording(e.Message()),
            QStringLiteral(
                "O valor informado no campo Tamanho Peso não é um número válido. Corrija o valor e tente novamente."));
    }
    // The refused text must not replace the value the field held before.
    EXPECT_EQ(list->FieldByName(QStringLiteral("TAMANHO_PESO"))->AsString(), QStringLiteral("6"));
    // Drops the open edit, so the check that follows concerns the database alone.
    list->Cancel();

    // Bound as text by any other statement, the database refuses it.
    const QString error = DatabaseErrorOf([&] {
        // A bound text passes by the field's conversion, which leaves the column's CHECK
        // constraint to stop it.
        Exec({QStringLiteral(
                 "UPDATE ORVEK_PCP.BALANCA SET TAMANHO_PESO = :TAMANHO_PESO WHERE ID_BALANCA = :OLD_ID_BALANCA")},
             {{QStringLiteral("TAMANHO_PESO"), QStringLiteral("12a")}, {QStringLiteral("OLD_ID_BALANCA"), 2}});
    });
    EXPECT_TRUE(error.contains(QStringLiteral("CHECK constraint failed: CK_NUMBER__TAMANHO_PESO")))
        << error.toStdString();
    EXPECT_TRUE(Wording(error).contains(QStringLiteral("o campo Tamanho Peso aceita somente números")));
    EXPECT_EQ(CommittedRows(StoredRow.arg(2)).section(QLatin1Char('|'), 0, 1),
              QStringLiteral("2|BALANÇA CONVENCIONAL"));
}

} // namespace
} // namespace suite_engine
