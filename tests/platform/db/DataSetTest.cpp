#include "EngineFixture.h"

#include "db/Exceptions.h"
#include "db/Format.h"

using namespace db;

TEST_P(EachEngineTest, FieldClassesFollowDeclaredTypesThenFirstValue)
{
    auto q = Query(QStringLiteral("SELECT ID, NAME, QTY, WHEN_, PIC, 'abc' LIT, 2.5 NUM, "
                                  "'2026-03-04 05:06:07' STAMP FROM T ORDER BY ID"));
    q->Open();
    struct Expect {
        const char* field;
        const char* cls;
        TFieldType type;
        int size;
    };
    const Expect table[] = {
        {"ID", "TFloatField", TFieldType::ftFloat, 0},
        {"NAME", "TStringField", TFieldType::ftString, 30},
        {"QTY", "TIntegerField", TFieldType::ftInteger, 0},
        {"WHEN_", "TDateTimeField", TFieldType::ftDateTime, 0},
        {"PIC", "TBlobField", TFieldType::ftBlob, 0},
        {"LIT", "TStringField", TFieldType::ftString, 3},
        {"NUM", "TFloatField", TFieldType::ftFloat, 0},
        // A literal is a text whatever its form, though the embedded engine
        // keeps dates as text of that form.
        {"STAMP", "TStringField", TFieldType::ftString, 19},
    };
    for (const auto& e : table) {
        TField* f = q->FieldByName(QString::fromLatin1(e.field).toLower());
        EXPECT_EQ(f->ClassName(), QLatin1String(e.cls)) << e.field;
        EXPECT_EQ(f->DataType(), e.type) << e.field;
        EXPECT_EQ(f->Size(), e.size) << e.field;
    }
    // Text forms in the module's settings.
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID"))->AsString(), QStringLiteral("1"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("WHEN_"))->AsString(), QStringLiteral("02/01/2026 03:04:05"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("NUM"))->AsString(), QStringLiteral("2,5"));

    auto empty = Query(QStringLiteral("SELECT 'x' A, 1 B FROM T WHERE 1 = 0"));
    empty->Open();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->FieldByName(QStringLiteral("B"))->ClassName(), QStringLiteral("TStringField"));
}

TEST_P(EachEngineTest, MissingFieldAndParameterAreClearErrors)
{
    auto q = Query(QStringLiteral("SELECT NAME FROM T WHERE ID = :id"));
    try {
        q->Open();
        FAIL() << "opened without its parameter";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("No value for parameter 'id'"))) << e.what();
    }
    EXPECT_FALSE(q->Active());
    q->ParamByName(QStringLiteral("ID")).SetAsFloat(2);
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("two"));
    try {
        q->FieldByName(QStringLiteral("NOPE"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Field 'NOPE' not found"))) << e.what();
    }
    EXPECT_THROW(q->ParamByName(QStringLiteral("other")), EDatabaseError);
}

TEST_P(EachEngineTest, MalformedSqlFailsCleanly)
{
    for (const char* text : {"SELECT 'unterminated FROM T", "SELECT /* open comment FROM T", "SELEKT * FROM T",
                             "SELECT * FROM NO_SUCH_TABLE", "SELECT \"NOPE\" FROM T"}) {
        auto q = Query(QString::fromLatin1(text));
        EXPECT_THROW(q->Open(), EDatabaseError) << text;
        EXPECT_FALSE(q->Active()) << text;
    }
}

TEST_P(EachEngineTest, NavigationAndBookmarks)
{
    auto q = Query(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    q->Open();
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    QList<qint64> seen;
    for (q->First(); !q->Eof(); q->Next())
        seen << q->Fields(0)->AsInteger();
    EXPECT_EQ(seen, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(q->RecNo(), 3);
    q->Prior();
    const TBookmark mark = q->GetBookmark();
    q->First();
    q->GotoBookmark(mark);
    EXPECT_EQ(q->Fields(0)->AsInteger(), 2);
    q->Last();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_P(EachEngineTest, CachedUpdatesApplyInATransactionAndKeepOldValues)
{
    auto q = EditableList();
    q->Edit();
    q->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("uno"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("NAME"))->OldValue().toString(), QStringLiteral("one"));
    q->Post();
    q->Insert();
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    q->FieldByName(QStringLiteral("ID"))->SetAsFloat(9);
    q->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("O'Brien \"quoted\""));
    q->Post();
    q->Last();
    q->Delete(); // the row with ID 3, as read
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(CountRows(), 3); // nothing written yet

    database->StartTransaction();
    q->ApplyUpdates();
    database->Commit();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(CountRows(QStringLiteral("WHERE NAME = 'uno'")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("WHERE NAME = 'O''Brien \"quoted\"'")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("WHERE ID = 3")), 0);
    // The record as it is now is the record as read.
    for (q->First(); q->FieldByName(QStringLiteral("ID"))->AsInteger() != 1; q->Next()) {
    }
    EXPECT_EQ(q->FieldByName(QStringLiteral("NAME"))->OldValue().toString(), QStringLiteral("uno"));
}

TEST_P(EachEngineTest, CancelUpdatesBringsBackTheRowsAsRead)
{
    auto q = EditableList();
    q->Edit();
    q->Fields(1)->SetAsString(QStringLiteral("changed"));
    q->Post();
    q->Next();
    q->Delete();
    q->Append();
    q->Fields(0)->SetAsFloat(7);
    q->Fields(1)->SetAsString(QStringLiteral("seven"));
    q->Post();
    q->CancelUpdates();
    QStringList names;
    for (q->First(); !q->Eof(); q->Next())
        names << q->Fields(1)->AsString();
    EXPECT_EQ(names, (QStringList{"one", "two", "three"}));
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_P(EachEngineTest, FailedApplyRollsBackAndKeepsTheCache)
{
    auto q = EditableList();
    q->Insert();
    q->Fields(0)->SetAsFloat(1); // duplicate key
    q->Fields(1)->SetAsString(QStringLiteral("dup"));
    q->Post();
    database->StartTransaction();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    database->Rollback();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(CountRows(), 3);
    // The user corrects the key and saves again.
    q->Edit();
    q->Fields(0)->SetAsFloat(4);
    q->Post();
    database->StartTransaction();
    q->ApplyUpdates();
    database->Commit();
    q->CommitUpdates();
    EXPECT_EQ(CountRows(), 4);
}

TEST_P(EachEngineTest, UpdateThatFindsNoRowFails)
{
    auto q = EditableList();
    Raw("DELETE FROM T WHERE ID = 1");
    q->Edit();
    q->Fields(1)->SetAsString(QStringLiteral("ghost"));
    q->Post();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
}

// The fields an update statement's parameters name are looked up once per
// open: a reopened query with its columns in another order, or without one,
// saves by the fields it has now.
TEST_P(EachEngineTest, UpdateParametersFollowTheFieldsOfEachOpen)
{
    auto q = EditableList();
    const auto saveNew = [&](int id, const QString& name, int qty) {
        q->Insert();
        q->FieldByName(QStringLiteral("ID"))->SetAsFloat(id);
        q->FieldByName(QStringLiteral("NAME"))->SetAsString(name);
        if (TField* f = q->FindField(QStringLiteral("QTY")))
            f->SetAsFloat(qty);
        q->Post();
        database->StartTransaction();
        try {
            q->ApplyUpdates();
        } catch (...) {
            database->Rollback();
            throw;
        }
        database->Commit();
        q->CommitUpdates();
    };
    saveNew(10, QStringLiteral("ten"), 100);
    q->SetSQL(QStringLiteral("SELECT QTY, NAME, ID FROM T ORDER BY ID"));
    q->Open();
    saveNew(11, QStringLiteral("eleven"), 110);
    EXPECT_EQ(OtherConnectionScalar(QStringLiteral("SELECT NAME || '/' || QTY FROM T WHERE ID = 10")),
              QStringLiteral("ten/100"));
    EXPECT_EQ(OtherConnectionScalar(QStringLiteral("SELECT NAME || '/' || QTY FROM T WHERE ID = 11")),
              QStringLiteral("eleven/110"));

    q->SetSQL(QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    q->Open();
    try {
        saveNew(12, QStringLiteral("twelve"), 0);
        FAIL() << "saved without a field for :QTY";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("parameter 'QTY' names no field"))) << e.what();
    }
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(CountRows(QStringLiteral("WHERE ID = 12")), 0);
}

TEST_P(EachEngineTest, CommentOnlyUpdateStatementsMakeADatasetEditableInMemory)
{
    TUpdateSQL comments;
    comments.ModifySQL = {QStringLiteral("/* inserido para permitir alterar */")};
    comments.InsertSQL = {QStringLiteral("/* inserido para permitir inserir */")};
    comments.DeleteSQL = {QStringLiteral("/* inserido para permitir excluir */")};
    auto q = Query(QStringLiteral("select '  ' conector, '   ' campo from T where 1 = 0"));
    q->SetCachedUpdates(true);
    q->SetUpdateObject(&comments);
    q->Open();
    q->Append();
    q->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("conector"))->AsString(), QStringLiteral("E"));
}

TEST_P(EachEngineTest, CancelOfAnInsertRemovesTheRecordAndEditRestoresValues)
{
    auto q = EditableList();
    q->Insert();
    q->Fields(1)->SetAsString(QStringLiteral("temp"));
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 3);
    q->First();
    q->Edit();
    q->Fields(1)->SetAsString(QStringLiteral("temp"));
    q->Cancel();
    EXPECT_EQ(q->Fields(1)->AsString(), QStringLiteral("one"));
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usUnmodified);
}

TEST_P(EachEngineTest, WritingOutsideEditStateAndBadNumbersAreRefused)
{
    auto q = EditableList();
    EXPECT_THROW(q->Fields(1)->SetAsString(QStringLiteral("x")), EDatabaseError);
    q->Edit();
    EXPECT_THROW(q->FieldByName(QStringLiteral("ID"))->SetAsString(QStringLiteral("12a")), EConvertError);
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    auto readOnly = Query(QStringLiteral("SELECT ID FROM T"));
    readOnly->Open();
    EXPECT_THROW(readOnly->Edit(), EDatabaseError);
}

TEST_P(EachEngineTest, BlobModifiedFlag)
{
    auto q = Query(QStringLiteral("SELECT ID, PIC FROM T ORDER BY ID"));
    q->SetCachedUpdates(true);
    q->Open();
    auto* pic = dynamic_cast<TBlobField*>(q->FieldByName(QStringLiteral("PIC")));
    ASSERT_NE(pic, nullptr);
    EXPECT_FALSE(pic->Modified());
    q->Edit();
    pic->SetValue(QByteArray("\x01\x02\x03", 3));
    q->Post();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(pic->Modified());
    q->CancelUpdates();
    EXPECT_FALSE(pic->Modified());
}

TEST_P(EachEngineTest, RowsAreFetchedLazily)
{
    Raw("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO T (ID, NAME) SELECT i, 'row' || i FROM n;");
    auto q = Query(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    q->Open();
    EXPECT_EQ(q->FetchedCount(), TDataSet::FirstFetch);
    EXPECT_TRUE(q->CanFetchMore());
    q->MoveBy(100);
    EXPECT_LT(q->FetchedCount(), 300);
    EXPECT_EQ(q->RecordCount(), 5000);
    EXPECT_FALSE(q->CanFetchMore());
}

TEST_P(EachEngineTest, AForwardOnlyDatasetReadsEverythingOnceAndKeepsNothing)
{
    Raw("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO T (ID, NAME) SELECT i, 'row' || i FROM n;");
    auto q = Query(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    q->SetUniDirectional(true);
    q->Open();
    qint64 sum = 0;
    int count = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        sum += q->Fields(0)->AsInteger();
        ++count;
        EXPECT_LE(q->FetchedCount(), 1);
    }
    EXPECT_EQ(count, 500);
    EXPECT_EQ(sum, 500 * 501 / 2);
    EXPECT_THROW(q->Prior(), EDatabaseError);
    EXPECT_THROW(q->Edit(), EDatabaseError);
}

// Moving by several records counts them; what needs the rows already gone
// is refused as Prior is, never answered from what happens to be kept.
TEST_P(EachEngineTest, AForwardOnlyDatasetMovesByRecordsAndRefusesToCount)
{
    Raw("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
        "INSERT INTO T (ID, NAME) SELECT i, 'row' || i FROM n;");
    auto q = Query(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    q->SetUniDirectional(true);
    q->Open();
    EXPECT_EQ(q->MoveBy(3), 3);
    EXPECT_EQ(q->Fields(0)->AsInteger(), 4);
    EXPECT_THROW(q->RecordCount(), EDatabaseError);
    EXPECT_THROW(q->MoveBy(-1), EDatabaseError);
    EXPECT_LE(q->FetchedCount(), 1);
    EXPECT_EQ(q->MoveBy(100), 16) << "only the records that were left";
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->Fields(0)->AsInteger(), 20);
}

TEST_P(EachEngineTest, RollbackKeepsAPartlyFetchedListUsable)
{
    Raw("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO T (ID, NAME) SELECT i, 'row' || i FROM n;");
    auto list = Query(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    list->Open();
    list->MoveBy(10);
    ASSERT_TRUE(list->CanFetchMore());

    auto q = EditableList();
    q->Insert();
    q->Fields(0)->SetAsFloat(1); // duplicate: the save fails
    q->Fields(1)->SetAsString(QStringLiteral("dup"));
    q->Post();
    database->StartTransaction();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    database->Rollback();

    qint64 last = 0;
    int count = 0;
    for (list->First(); !list->Eof(); list->Next()) {
        EXPECT_GT(list->Fields(0)->AsInteger(), last);
        last = list->Fields(0)->AsInteger();
        ++count;
    }
    EXPECT_EQ(count, 1000);
}

TEST_P(EachEngineTest, RowsOfAnyWidthAreKeptWholeInEveryWayOfReading)
{
    // Widths around the row store's chunks: a first row wider than the
    // first chunk, rows between it and the large ones, and narrow rows
    // after each, so that a row written past its room shows on a neighbour.
    const int widths[] = {102400, 20, 17000, 300 * 1024, 5, 600 * 1024, 40000, 3};
    Raw("CREATE TABLE W (ID INTEGER PRIMARY KEY, BODY TEXT)");
    for (int i = 0; i < int(std::size(widths)); ++i) {
        const QString fill = QString(QChar(u'a' + i));
        const QString body = OnPostgres() ? QStringLiteral("repeat('%1', %2)").arg(fill).arg(widths[i])
                                          : QStringLiteral("substr(replace(hex(zeroblob(%2)), '0', '%1'), 1, %2)")
                                                .arg(fill)
                                                .arg(widths[i]);
        Raw(QStringLiteral("INSERT INTO W VALUES (%1, %2)").arg(i + 1).arg(body).toUtf8().constData());
    }
    for (const bool forwardOnly : {false, true}) {
        SCOPED_TRACE(forwardOnly ? "forward only" : "kept rows");
        auto q = Query(QStringLiteral("SELECT ID, BODY, ID * 2 TWICE FROM W ORDER BY ID"));
        q->SetUniDirectional(forwardOnly);
        q->Open();
        int i = 0;
        for (q->First(); !q->Eof(); q->Next(), ++i) {
            ASSERT_LT(i, int(std::size(widths)));
            EXPECT_EQ(q->FieldByName(QStringLiteral("BODY"))->AsString(), QString(widths[i], QChar(u'a' + i))) << i;
            EXPECT_EQ(q->FieldByName(QStringLiteral("TWICE"))->AsInteger(), 2 * (i + 1));
        }
        EXPECT_EQ(i, int(std::size(widths)));
        if (!forwardOnly) {
            // Read again from the kept rows, backwards.
            for (int row = q->FetchedCount() - 1; row >= 0; --row)
                EXPECT_EQ(q->ValueAt(row, 1).toString().size(), widths[row]) << row;
        }
    }
}

TEST_P(EachEngineTest, ParametersKeepQuotesAndDatesExactly)
{
    auto ins = Query(QStringLiteral("INSERT INTO T (ID, NAME, WHEN_) VALUES (:1, :name, :when)"));
    ins->ParamByName(QStringLiteral("1")).SetAsFloat(50);
    ins->ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("it's a \"test\" -- /* no */ :x"));
    ins->ParamByName(QStringLiteral("when")).SetAsDateTime(QDateTime(QDate(2026, 12, 15), QTime(8, 30)));
    ins->ExecSQL();
    EXPECT_EQ(ins->RowsAffected(), 1);
    auto q = Query(QStringLiteral("SELECT NAME, WHEN_ FROM T WHERE ID = 50"));
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsString(), QStringLiteral("it's a \"test\" -- /* no */ :x"));
    EXPECT_EQ(q->Fields(1)->AsDateTime(), QDateTime(QDate(2026, 12, 15), QTime(8, 30)));
}

INSTANTIATE_TEST_SUITE_P(Engines, EachEngineTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), EngineName);
