// Several users on one database file: new keys drawn while others write or
// while a list reads, open lists that go on exactly where they were after
// others' commits, and a write-ahead log that stays small while a list sits
// open. Another user is a plain SQLite connection to the same file; where a
// test must let it go on during a wait, it does so from the engine's report
// of the wait, so no sleep decides anything.

#include "support/OtherWriter.h"
#include "ScaleListFixture.h"
#include "ScaleModelStatements.h"

#include "db/BusyWait.h"
#include "db/Database.h"
#include "db/Exceptions.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace suite_engine {
namespace {

const QStringList NextKey{QStringLiteral("SELECT ORVEK_PCP.SQ_BALANCA.NEXTVAL SEQUENCIAL FROM DUAL")};

// Installs a report of lock waits for the life of the test.
class WaitReports {
public:
    explicit WaitReports(std::function<void()> onWait)
        : replaced(db::SetBusyWaitObserver([this, onWait] {
              ++count;
              onWait();
          }))
    {
    }
    ~WaitReports() { db::SetBusyWaitObserver(replaced); }
    db::BusyWaitObserver replaced;
    int count = 0;
};

class ConcurrencyTest : public ScaleListTest {
protected:
    void SetUp() override
    {
        ScaleListTest::SetUp();
        Seed();
        // The engine's first login turns the file's write-ahead log on, as
        // the host's does before anyone else works on it.
        Value({QStringLiteral("SELECT 1 FROM DUAL")});
    }

    // Keys 10, 12, ..., 308 beside the demo's 1 to 3: more than one fetch of
    // a list, with room for others' keys in between.
    void Seed()
    {
        OtherWriter seed(path);
        seed.Run("DELETE FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA > 3; "
                 "WITH RECURSIVE K(N) AS (SELECT 10 UNION ALL SELECT N + 2 FROM K WHERE N < 308) "
                 "INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) "
                 "SELECT N, 'MODELO ' || N FROM K");
    }

    qint64 DrawKey() { return Value(NextKey).toLongLong(); }

    void UseBusyTimeout(int ms)
    {
        database->Close();
        QStringList params = LoginParams(path, FullUser, DemoPassword(FullUser));
        params << QStringLiteral("BUSY TIMEOUT=%1").arg(ms);
        database->SetParams(params);
    }

    static QList<qint64> Keys(db::TDataSet& list)
    {
        QList<qint64> keys;
        for (list.First(); !list.Eof(); list.Next())
            keys << list.FieldByName(QStringLiteral("ID_BALANCA"))->AsInteger();
        return keys;
    }

    QList<qint64> CommittedKeyList()
    {
        QList<qint64> keys;
        for (const QString& k : CommittedKeys().split(QLatin1Char('|')))
            keys << k.toLongLong();
        return keys;
    }
};

TEST_F(ConcurrencyTest, AKeyWaitsForAnotherWriterAndIsDrawnOnceItLetsGo)
{
    OtherWriter other(path);
    other.Run("BEGIN IMMEDIATE; UPDATE ORVEK_PCP__BALANCA SET ROTINA = 'G' WHERE ID_BALANCA = 1");
    WaitReports waits([&] {
        if (waits.count == 1)
            other.Run("COMMIT");
    });
    EXPECT_EQ(DrawKey(), 4);
    EXPECT_GE(waits.count, 1);
}

TEST_F(ConcurrencyTest, AKeyThatWaitsInVainIsALockConflictAndCostsNoValue)
{
    UseBusyTimeout(100);
    OtherWriter other(path);
    other.Run("BEGIN IMMEDIATE");
    try {
        DrawKey();
        ADD_FAILURE() << "the key was drawn under another writer's lock";
    } catch (const db::EDatabaseError& error) {
        EXPECT_TRUE(error.IsLockConflict()) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("database is locked"))) << error.Message().toStdString();
    }
    other.Run("COMMIT");
    EXPECT_EQ(DrawKey(), 4);
}

TEST_F(ConcurrencyTest, AKeyIsDrawnWhileAListReadsPartWayAndOthersHaveCommitted)
{
    // One list goes on by key, the other (a DISTINCT select) keeps its read
    // open between fetches: neither keeps a key from being drawn.
    auto list = OpenList();
    auto held = Opened({QStringLiteral("SELECT DISTINCT ID_BALANCA FROM ORVEK_PCP.BALANCA ORDER BY ID_BALANCA")});
    ASSERT_EQ(held->FetchedCount(), db::TDataSet::FirstFetch);
    OtherWriter other(path);
    other.Run("INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (11, 'OUTRO USUARIO')");
    EXPECT_EQ(DrawKey(), 4);
    NewScale(*list, QStringLiteral("NOVA"));
    Save(*list);
    EXPECT_TRUE(CommittedKeys().startsWith(QStringLiteral("1|2|3|5|10|11|12")));
    // Read from where it was: the rows after its place, each once.
    EXPECT_EQ(Keys(*held).size(), 153);
}

TEST_F(ConcurrencyTest, ARolledBackSaveDoesNotGiveItsKeyBack)
{
    auto list = OpenList();
    NewScale(*list, QString()); // a name is required: the save fails
    EXPECT_EQ(list->FieldByName(QStringLiteral("ID_BALANCA"))->AsInteger(), 4);
    EXPECT_FALSE(DatabaseErrorOf([&] { Save(*list); }).isEmpty());
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(DrawKey(), 5);
    EXPECT_EQ(
        CommittedRows(QStringLiteral("SELECT PROXIMO_VALOR FROM ORVEK__SEQUENCIA WHERE NOME = 'ORVEK_PCP.SQ_BALANCA'")),
        QStringLiteral("6"));
}

struct OthersChange {
    const char* name;
    // Run by the other user while the list has read its first rows; %1 is
    // the key of the last row given.
    const char* sql;
};

TEST_F(ConcurrencyTest, AnOpenListShowsEveryRowOnceInOrderWhateverOthersCommitAroundItsPlace)
{
    // The module's list reads its first rows on opening: keys 1, 2, 3, 10,
    // 12, ... up to the last row given, with the next key two after it.
    const OthersChange changes[] = {
        {"the last row given deleted", "DELETE FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA = %1"},
        {"the last row given edited",
         "UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = 'EDITADA' WHERE ID_BALANCA = %1"},
        {"the next row deleted", "DELETE FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA = %1 + 2"},
        {"a row inserted right after",
         "INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (%1 + 1, 'NOVA')"},
        {"a row inserted before",
         "INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (%1 - 1, 'ANTES')"},
        {"rows on both sides deleted", "DELETE FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA BETWEEN %1 - 30 AND %1 + 70"},
    };
    const qint64 lastGiven = 10 + 2 * (db::TDataSet::FirstFetch - 4);
    for (const OthersChange& change : changes) {
        SCOPED_TRACE(change.name);
        Seed();
        auto list = OpenList();
        ASSERT_EQ(list->FetchedCount(), db::TDataSet::FirstFetch);
        QList<qint64> given;
        for (int i = 0; i < list->FetchedCount(); ++i) {
            list->MoveToIndex(i);
            given << list->FieldByName(QStringLiteral("ID_BALANCA"))->AsInteger();
        }
        ASSERT_EQ(given.last(), lastGiven);

        OtherWriter other(path);
        other.Run(QString::fromLatin1(change.sql).arg(lastGiven).toUtf8().constData());
        // A save of this user's own while the list is part-way.
        database->StartTransaction();
        Exec({QStringLiteral("INSERT INTO ORVEK_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (400, 'MINHA')")});
        database->Commit();

        QList<qint64> expected = given;
        for (qint64 key : CommittedKeyList())
            if (key > lastGiven)
                expected << key;
        EXPECT_EQ(Keys(*list), expected);
    }
}

TEST_F(ConcurrencyTest, AListInAnyOrderGoesOnAfterItsLastRowThroughTiesAndNulls)
{
    OtherWriter(path).Run("UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = 'MODELO ' || (ID_BALANCA % 7), "
                          "CARACTER_PESO = CASE WHEN ID_BALANCA % 3 = 0 THEN NULL ELSE 'R' || (ID_BALANCA % 5) END");
    const char* orders[] = {
        "NOME_MODELO_BALANCA",
        "NOME_MODELO_BALANCA DESC",
        "CARACTER_PESO, ID_BALANCA",
        "CARACTER_PESO DESC",
        "CARACTER_PESO NULLS LAST, NOME_MODELO_BALANCA DESC",
        "3 DESC, 2",
        "ROTULO",
        // A key the select does not return, between two it does.
        "caracter_peso, UPPER(NOME_MODELO_BALANCA) DESC, id_balanca",
    };
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        auto list =
            Opened({QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA ROTULO, CARACTER_PESO"),
                    QStringLiteral("  FROM ORVEK_PCP.BALANCA"), QStringLiteral(" ORDER BY ") + QLatin1String(order)});
        ASSERT_EQ(list->FetchedCount(), db::TDataSet::FirstFetch);
        QList<qint64> given;
        for (int i = 0; i < db::TDataSet::FirstFetch; ++i) {
            list->MoveToIndex(i);
            given << list->FieldByName(QStringLiteral("ID_BALANCA"))->AsInteger();
        }
        OtherWriter(path).Run(QStringLiteral("DELETE FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA = %1; "
                                             "UPDATE ORVEK_PCP__BALANCA SET ROTINA = 'G' WHERE ID_BALANCA = 300")
                                  .arg(given.last())
                                  .toUtf8()
                                  .constData());
        database->StartTransaction();
        Exec({QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET ROTINA = 'G' WHERE ID_BALANCA = 1")});
        database->Commit();

        auto fresh =
            Opened({QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA ROTULO, CARACTER_PESO"),
                    QStringLiteral("  FROM ORVEK_PCP.BALANCA"), QStringLiteral(" ORDER BY ") + QLatin1String(order)});
        QList<qint64> expected = given;
        for (qint64 key : Keys(*fresh))
            if (!given.contains(key))
                expected << key;
        // Rows that tie in the order come by their rowid, the way the last
        // term goes.
        EXPECT_EQ(Keys(*list), expected);
        list->Close();
        fresh->Close();
        Seed();
        OtherWriter(path).Run(
            "UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = 'MODELO ' || (ID_BALANCA % 7), "
            "CARACTER_PESO = CASE WHEN ID_BALANCA % 3 = 0 THEN NULL ELSE 'R' || (ID_BALANCA % 5) END");
    }
}

// The scale-model list select in another order, or narrowed.
QStringList ListSelectWith(const QString& condition, const QString& order)
{
    QStringList sql = scale_statements::ListSelect();
    sql.last() = QStringLiteral("ORDER BY ") + order;
    if (!condition.isEmpty())
        sql.insert(sql.indexOf(QStringLiteral("/* Clausula WHERE */")) + 1, QStringLiteral("WHERE ") + condition);
    return sql;
}

TEST_F(ConcurrencyTest, AnOpenListHoldsEachRowOnceAfterItsOwnSavesAndOthersEditsPartWay)
{
    struct Shape {
        const char* name;
        QString condition;
        QString order;
    };
    const Shape shapes[] = {
        {"by key", QString(), QStringLiteral("B.ID_BALANCA")},
        {"by name", QString(), QStringLiteral("\"NOME_MODELO_BALANCA\"")},
        {"narrowed, by name going down", QStringLiteral("B.ID_BALANCA <> 12"),
         QStringLiteral("\"NOME_MODELO_BALANCA\" DESC")},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Seed();
        auto list = Query(ListSelectWith(shape.condition, shape.order));
        list->SetCachedUpdates(true);
        list->SetUpdateObject(update.get());
        list->Open();
        ASSERT_EQ(list->FetchedCount(), db::TDataSet::FirstFetch);
        list->MoveToIndex(1);
        const qint64 othersRow = list->FieldByName(QStringLiteral("ID_BALANCA"))->AsInteger();

        // A new record, as the detail screen makes one, whose key sorts after
        // every row not read yet, and whose name sorts last.
        list->MoveToIndex(0);
        NewScale(*list, QStringLiteral("ZZZ NOVA"), true);
        list->FieldByName(QStringLiteral("ID_BALANCA"))->SetAsFloat(1000);
        Save(*list);
        // An edit of a row read already that moves it past the rows not read.
        list->MoveToIndex(2);
        list->Edit();
        list->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(QStringLiteral("ZZZ EDITADA"));
        Save(*list);
        // Another user's edit that does the same to another row read already.
        OtherWriter(path).Run(
            QStringLiteral("UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = 'ZZZ OUTRO' WHERE ID_BALANCA = %1")
                .arg(othersRow)
                .toUtf8()
                .constData());

        QList<qint64> held = Keys(*list);
        std::sort(held.begin(), held.end());
        QList<qint64> committed = CommittedKeyList();
        if (!shape.condition.isEmpty())
            committed.removeAll(12);
        EXPECT_EQ(held, committed);
        list->Close();
    }
}

TEST_F(ConcurrencyTest, TheLogStaysSmallWhileAListSitsOpenAndOthersWrite)
{
    // The bound: the log is checkpointed every thousand pages and cut back
    // to 4 MiB after each checkpoint.
    constexpr qint64 Bound = 6 * 1024 * 1024;
    // By its key, sorted by a column title (which makes the engine sort),
    // and joined.
    const QStringList lists[] = {
        ListSelectWith(QString(), QStringLiteral("B.ID_BALANCA")),
        ListSelectWith(QString(), QStringLiteral("\"NOME_MODELO_BALANCA\"")),
        {QStringLiteral("SELECT B.ID_BALANCA, B.NOME_MODELO_BALANCA, C.ROTINA"),
         QStringLiteral("  FROM ORVEK_PCP.BALANCA B, ORVEK_PCP.BALANCA C"),
         QStringLiteral(" WHERE C.ID_BALANCA = B.ID_BALANCA"), QStringLiteral(" ORDER BY B.NOME_MODELO_BALANCA")},
    };
    for (const QStringList& sql : lists) {
        SCOPED_TRACE(sql.last().toStdString());
        Seed();
        auto list = Query(sql);
        list->Open();
        ASSERT_EQ(list->FetchedCount(), db::TDataSet::FirstFetch);
        OtherWriter other(path);
        other.Run("PRAGMA synchronous=OFF; PRAGMA journal_size_limit=4194304");
        const QString log = path + QStringLiteral("-wal");
        qint64 largest = 0;
        for (int i = 0; i < 3000; ++i) {
            const QByteArray write = QStringLiteral("UPDATE ORVEK_PCP__BALANCA SET ROTINA = '%1' "
                                                    "WHERE ID_BALANCA = %2")
                                         .arg(i % 2 ? QStringLiteral("F") : QStringLiteral("G"))
                                         .arg(10 + 2 * (i % 150))
                                         .toUtf8();
            other.Run(write.constData());
            largest = std::max(largest, QFileInfo(log).size());
        }
        EXPECT_LT(largest, Bound);
        // And the list still reads on: the rest of its rows, each once.
        EXPECT_EQ(Keys(*list).size(), 153);
        list->Close();
    }
}

} // namespace
} // namespace suite_engine
