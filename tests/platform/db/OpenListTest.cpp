// A list that sits open part-way while another connection deletes, inserts
// and moves rows around its place, and this one saves, never holds a row
// twice and never loses one that was there all along, whatever the list's
// shape: joined (inner or outer, one row of a table on many rows), DISTINCT,
// sorted by a column with ties or going down.

#include "EngineFixture.h"

#include <QSet>

namespace {

using OpenList = EachEngineTest;

struct Shape {
    const char* name;
    const char* select;
    // The rows of T behind a row of the list, its first two values standing
    // for {0} and {1}.
    const char* rowsOfT;
};

QString RowsOfT(const Shape& shape, db::TDataSet& list)
{
    return QString::fromLatin1(shape.rowsOfT)
        .replace(QLatin1String("{0}"), list.Fields(0)->AsString())
        .replace(QLatin1String("{1}"), list.Fields(1)->AsString());
}

// What tells the list's rows apart: for a join, the key of each table's
// row; for a DISTINCT list, its values.
QString RowOf(db::TDataSet& list)
{
    QStringList values;
    for (int i = 0; i < list.FieldCount(); ++i)
        values << list.Fields(i)->AsString();
    return values.join(QLatin1Char('|'));
}

QStringList RowsOf(db::TDataSet& list)
{
    QStringList rows;
    for (list.First(); !list.Eof(); list.Next())
        rows << RowOf(list);
    return rows;
}

TEST_P(OpenList, HoldsEachRowOnceAndLosesNoneWhileOthersChangeItsTablesPartWay)
{
    // Labels with ties, two group rows for some quantities (one row of T on
    // two rows of the join), and quantities without a group (an outer join's
    // nulls).
    const Shape shapes[] = {
        {"joined, by a column with ties",
         "SELECT T.ID, G.ID GID, G.LABEL FROM T, G WHERE G.QTY = T.QTY ORDER BY G.LABEL", "ID = {0}"},
        {"outer join, going down",
         "SELECT T.ID, G.ID GID, T.NAME FROM T, G WHERE T.QTY = G.QTY(+) ORDER BY T.NAME DESC", "ID = {0}"},
        {"distinct", "SELECT DISTINCT T.QTY, T.NAME FROM T ORDER BY T.QTY", "QTY = {0} AND NAME = '{1}'"},
        {"distinct over a join, by a column it does not lead with",
         "SELECT DISTINCT G.LABEL, T.NAME FROM T, G WHERE G.QTY = T.QTY ORDER BY T.NAME DESC", "NAME = '{1}'"},
    };
    Raw("CREATE TABLE G (ID INTEGER PRIMARY KEY, QTY INTEGER, LABEL VARCHAR(10));"
        "CREATE TABLE H (ID INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
        "INSERT INTO G (ID, QTY, LABEL) SELECT i, i % 8, 'L' || (i % 3) FROM n;");
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Raw("DELETE FROM T;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO T (ID, NAME, QTY) SELECT i, 'row' || (i % 150), i % 10 FROM n;");
        auto before = Query(QString::fromLatin1(shape.select));
        before->Open();
        const QStringList atOpening = RowsOf(*before);
        before->Close();

        auto list = Query(QString::fromLatin1(shape.select));
        list->Open();
        ASSERT_EQ(list->FetchedCount(), db::TDataSet::FirstFetch);
        list->MoveToIndex(0);
        const QString firstRows = RowsOfT(shape, *list);
        list->MoveToIndex(db::TDataSet::FirstFetch - 1);
        const QString lastRows = RowsOfT(shape, *list);

        // Another workstation: the last row given and one not read yet go, a
        // row read already moves past the place, new rows come on both sides.
        Raw(QStringLiteral("DELETE FROM T WHERE %1 OR ID = 399;"
                           "UPDATE T SET QTY = 7, NAME = 'a moved' WHERE %2;"
                           "INSERT INTO T (ID, NAME, QTY) VALUES (1001, 'row0', 0);"
                           "INSERT INTO T (ID, NAME, QTY) VALUES (1002, 'zzz', 5);")
                .arg(lastRows, firstRows)
                .toUtf8()
                .constData());
        // And this one saves something of its own while the list is part-way.
        database->StartTransaction();
        auto save = Query(QStringLiteral("INSERT INTO H (ID) VALUES (1)"));
        save->ExecSQL();
        database->Commit();

        const QStringList held = RowsOf(*list);
        auto after = Query(QString::fromLatin1(shape.select));
        after->Open();
        const QStringList atEnd = RowsOf(*after);
        after->Close();

        const QSet<QString> heldSet(held.cbegin(), held.cend());
        EXPECT_EQ(heldSet.size(), held.size()) << "a row held twice";
        const QSet<QString> throughout = QSet<QString>(atOpening.cbegin(), atOpening.cend())
                                             .intersect(QSet<QString>(atEnd.cbegin(), atEnd.cend()));
        for (const QString& row : throughout)
            EXPECT_TRUE(heldSet.contains(row)) << "lost: " << row.toStdString();
        QSet<QString> known(atOpening.cbegin(), atOpening.cend());
        known.unite(QSet<QString>(atEnd.cbegin(), atEnd.cend()));
        for (const QString& row : held)
            EXPECT_TRUE(known.contains(row)) << "never stored: " << row.toStdString();
        list->Close();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenList, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
