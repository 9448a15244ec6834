// Fetched rows keep the engine's bytes and convert a value when a field
// reads it: every kind of value must read the same right after its row was
// fetched, after the dataset scrolled far past it, and when a forward-only
// dataset rewrites its one row.

#include "EngineFixture.h"

#include "db/Exceptions.h"
#include "db/Format.h"
#include "db/PackedRow.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace db;

namespace {

// More rows than a fetch reads at once and than one block of rows holds.
constexpr int ManyRows = 1500;

struct Kind {
    const char* column;
    const char* sql; // value written for row i (placeholder: i)
    QVariant (*expected)(int i);
};

QDateTime dayOf(int i) { return QDateTime(QDate(2026, 1, 1).addDays(i % 400), QTime(8, 30, 15)); }

// One column per kind of value the engine stores, each depending on the row
// so that a row mixed up with another shows.
const Kind kKinds[] = {
    {"SMALL_INT", "i % 100 - 50", [](int i) { return QVariant(qint64(i % 100 - 50)); }},
    {"MID_INT", "i * 100", [](int i) { return QVariant(qint64(i) * 100); }},
    {"BIG_INT", "i * 3000000000", [](int i) { return QVariant(qint64(i) * 3000000000); }},
    {"REAL_", "i + 0.25", [](int i) { return QVariant(i + 0.25); }},
    {"TEXT_", "'naïve ' || i || char(9) || 'é'", [](int i) { return QVariant(QStringLiteral("naïve %1\té").arg(i)); }},
    {"LONG_TEXT", "printf('%.300c', 'x') || i",
     [](int i) { return QVariant(QString(300, QLatin1Char('x')) + QString::number(i)); }},
    {"WHEN_", "strftime('%Y-%m-%d 08:30:15', '2026-01-01', '+' || (i % 400) || ' days')",
     [](int i) { return QVariant(dayOf(i)); }},
    {"DAY_", "strftime('%Y-%m-%d', '2026-01-01', '+' || (i % 400) || ' days')",
     [](int i) { return QVariant(QDateTime(dayOf(i).date(), QTime(0, 0))); }},
    {"PIC", "CASE WHEN i % 3 = 0 THEN x'00ff0a' ELSE CAST('b' || i AS BLOB) END",
     [](int i) { return QVariant(i % 3 == 0 ? QByteArray("\x00\xff\n", 3) : "b" + QByteArray::number(i)); }},
    {"SOMETIMES", "CASE WHEN i % 2 = 0 THEN NULL ELSE 'odd' END",
     [](int i) { return i % 2 == 0 ? QVariant() : QVariant(QStringLiteral("odd")); }},
    // Dates the calendar does not have, and text in a date's place, read as
    // the text the file holds.
    {"ODD_DAY",
     "CASE WHEN i % 9 = 0 THEN '2026-02-2x 10:00:00' "
     "WHEN i % 8 < 4 THEN printf('2026-02-%02d 10:%02d:00', 28 + i % 4, i % 60) "
     "ELSE printf('2026-02-%02d', 28 + i % 4) END",
     [](int i) {
         if (i % 9 == 0)
             return QVariant(QStringLiteral("2026-02-2x 10:00:00"));
         const int day = 28 + i % 4;
         const bool withTime = i % 8 < 4;
         if (day == 28)
             return QVariant(QDateTime(QDate(2026, 2, 28), withTime ? QTime(10, i % 60) : QTime(0, 0)));
         return QVariant(withTime ? QStringLiteral("2026-02-%1 10:%2:00").arg(day).arg(i % 60, 2, 10, QLatin1Char('0'))
                                  : QStringLiteral("2026-02-%1").arg(day));
     }},
};

class RowValuesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Raw("CREATE TABLE KINDS (ID NUMBER(10) PRIMARY KEY, SMALL_INT NUMBER(4), MID_INT NUMBER(10), "
            "BIG_INT NUMBER(19), REAL_ NUMBER(12,2), TEXT_ VARCHAR2(40), LONG_TEXT VARCHAR2(400), WHEN_ DATE, "
            "DAY_ DATE, PIC BLOB, SOMETIMES VARCHAR2(3), ODD_DAY DATE)");
        std::string columns = "ID";
        std::string values = "i";
        for (const Kind& k : kKinds) {
            columns += std::string(", ") + k.column;
            values += std::string(", ") + k.sql;
        }
        const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                 std::to_string(ManyRows) + ") INSERT INTO KINDS (" + columns + ") SELECT " + values +
                                 " FROM n";
        Raw(fill.c_str());
    }

    std::unique_ptr<TQuery> kinds() { return Query(QStringLiteral("SELECT * FROM KINDS ORDER BY ID")); }

    // Every field of the current record against what row i holds.
    void expectRow(TDataSet& q, int i, const char* when)
    {
        ASSERT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), i) << when;
        for (const Kind& k : kKinds) {
            const QVariant want = k.expected(i);
            TField* f = q.FieldByName(QString::fromLatin1(k.column));
            EXPECT_EQ(f->Value(), want) << k.column << " of row " << i << ", " << when;
            EXPECT_EQ(f->IsNull(), !want.isValid()) << k.column << " of row " << i << ", " << when;
            EXPECT_EQ(q.ValueAt(q.CurrentIndex(), f->Index()), want) << k.column << " of row " << i << ", " << when;
            expectTypedReads(*f, want, when);
        }
    }

    // An unchanged row's numbers, texts and dates are read from its bytes
    // without a QVariant: they must read as the value's own conversions.
    static void expectTypedReads(const TField& f, const QVariant& want, const char* when)
    {
        const std::string where = f.FieldName().toStdString() + ", " + when;
        if (f.DataType() == TFieldType::ftBlob)
            return;
        EXPECT_EQ(f.AsString(), VarToStr(want)) << where;
        if (VarIsNumber(want)) {
            EXPECT_EQ(f.AsFloat(), VarToFloat(want)) << where;
            EXPECT_EQ(f.AsInteger(), std::llround(VarToFloat(want))) << where;
        }
        if (!want.isValid()) {
            EXPECT_EQ(f.AsFloat(), 0) << where;
            EXPECT_EQ(f.AsInteger(), 0) << where;
            EXPECT_FALSE(f.AsDateTime().isValid()) << where;
        }
        if (want.typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(f.AsDateTime(), want.toDateTime()) << where;
        }
    }
};

TEST_F(RowValuesTest, EveryKindReadsTheSameWhenFetchedAndAfterScrollingPastIt)
{
    auto q = kinds();
    q->Open();
    // Field classes are decided as before: dates as dates, blobs as blobs.
    EXPECT_EQ(q->FieldByName(QStringLiteral("WHEN_"))->DataType(), TFieldType::ftDateTime);
    EXPECT_EQ(q->FieldByName(QStringLiteral("DAY_"))->DataType(), TFieldType::ftDateTime);
    EXPECT_EQ(q->FieldByName(QStringLiteral("PIC"))->DataType(), TFieldType::ftBlob);
    EXPECT_EQ(q->FieldByName(QStringLiteral("TEXT_"))->AsString(), QStringLiteral("naïve 1\té"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("WHEN_"))->AsString(), QStringLiteral("02/01/2026 08:30:15"));

    for (int i = 1; i <= ManyRows; ++i, q->Next())
        expectRow(*q, i, "as fetched");
    EXPECT_TRUE(q->Eof());
    for (const int i : {1, 2, TDataSet::FirstFetch, TDataSet::FirstFetch + 1, 512, 513, 1024, 1499, ManyRows}) {
        q->MoveToIndex(i - 1);
        expectRow(*q, i, "after scrolling past it");
    }
    q->Last();
    for (int i = ManyRows; i >= ManyRows - 5; --i, q->Prior())
        expectRow(*q, i, "moving back");
}

TEST_F(RowValuesTest, AForwardOnlyDatasetReadsEveryKindOfEachRow)
{
    auto q = kinds();
    q->SetUniDirectional(true);
    q->Open();
    int rows = 0;
    for (; !q->Eof(); q->Next()) {
        expectRow(*q, ++rows, "forward-only");
        if (rows == 700) {
            // A rollback ends the engine's read under the dataset: the row
            // it holds stays whole, and the read goes on after it.
            database->StartTransaction();
            database->Rollback();
            expectRow(*q, rows, "after a rollback ended the engine's read");
        }
    }
    EXPECT_EQ(rows, ManyRows);
    // Past the end, the last row stays the current record.
    expectRow(*q, ManyRows, "past the end");
}

TEST_F(RowValuesTest, EditedValuesAndOldValuesOfFetchedRows)
{
    auto q = kinds();
    q->SetCachedUpdates(true);
    q->SetUpdateObject(update.get());
    q->Open();
    q->MoveToIndex(699);
    q->Edit();
    q->FieldByName(QStringLiteral("TEXT_"))->SetAsString(QStringLiteral("changed"));
    q->FieldByName(QStringLiteral("WHEN_"))->SetAsDateTime(QDateTime(QDate(2027, 5, 6), QTime(7, 8, 9)));
    q->Post();
    q->MoveToIndex(1400);
    q->MoveToIndex(699);
    EXPECT_EQ(q->FieldByName(QStringLiteral("TEXT_"))->AsString(), QStringLiteral("changed"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("TEXT_"))->OldValue(), kKinds[4].expected(700));
    EXPECT_EQ(q->FieldByName(QStringLiteral("WHEN_"))->AsDateTime(), QDateTime(QDate(2027, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(q->FieldByName(QStringLiteral("WHEN_"))->AsString(), QStringLiteral("06/05/2027 07:08:09"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("REAL_"))->AsFloat(), 700.25);
    EXPECT_EQ(q->FieldByName(QStringLiteral("WHEN_"))->OldValue(), QVariant(dayOf(700)));
    EXPECT_EQ(q->FieldByName(QStringLiteral("PIC"))->OldValue(), kKinds[8].expected(700));
    q->CancelUpdates();
    expectRow(*q, 700, "after cancelling the change");
}

TEST_F(RowValuesTest, ADateShownAgainFollowsTheFormatSettings)
{
    auto q = kinds();
    q->Open();
    TField* when = q->FieldByName(QStringLiteral("WHEN_"));
    TField* day = q->FieldByName(QStringLiteral("DAY_"));
    EXPECT_EQ(when->AsString(), QStringLiteral("02/01/2026 08:30:15"));
    EXPECT_EQ(day->AsString(), QStringLiteral("02/01/2026"));
    const TFormatSettings saved = FormatSettings();
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    FormatSettings().LongTimeFormat = QStringLiteral("hh.nn");
    EXPECT_EQ(when->AsString(), QStringLiteral("2026-01-02 08.30"));
    EXPECT_EQ(day->AsString(), QStringLiteral("2026-01-02"));
    FormatSettings().DateSeparator = QLatin1Char('.');
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    EXPECT_EQ(day->AsString(), QStringLiteral("02.01.2026"));
    FormatSettings() = saved;
    EXPECT_EQ(when->AsString(), QStringLiteral("02/01/2026 08:30:15"));
    // Past the last row of a set of a few thousand dates, every one still
    // reads as its own.
    for (int i = 1; i <= ManyRows; ++i, q->Next())
        ASSERT_EQ(day->AsString(), DateToStr(dayOf(i))) << i;
}

TEST_F(EngineTest, DeclaredSizesAndPrecisionsAreReadFromTheColumnTypes)
{
    Raw("CREATE TABLE DECL (A NUMBER(12,2), B numeric ( 5 ), C DECIMAL(8, 3), D NUMBER, "
        "F VARCHAR2( 40 ), G CHAR ( 3 ), H VARCHAR2, I NUMBERS(4,1)); INSERT INTO DECL VALUES (1,1,1,1,'x','y','z',1)");
    auto q = Query(QStringLiteral("SELECT * FROM DECL"));
    q->Open();
    struct Expect {
        const char* field;
        int precision;
        int scale;
    };
    const Expect numbers[] = {{"A", 12, 2}, {"B", 5, 0}, {"C", 8, 3}, {"D", -1, -1}, {"I", -1, -1}};
    for (const Expect& e : numbers) {
        auto* f = dynamic_cast<TFloatField*>(q->FieldByName(QString::fromLatin1(e.field)));
        ASSERT_NE(f, nullptr) << e.field;
        EXPECT_EQ(f->Precision(), e.precision) << e.field;
        EXPECT_EQ(f->Scale(), e.scale) << e.field;
    }
    EXPECT_EQ(q->FieldByName(QStringLiteral("F"))->Size(), 40);
    EXPECT_EQ(q->FieldByName(QStringLiteral("G"))->Size(), 3);
    EXPECT_EQ(q->FieldByName(QStringLiteral("H"))->Size(), 0);
}

TEST_F(EngineTest, InsertsAnywhereInALongListKeepTheOrder)
{
    Raw("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 1300) "
        "INSERT INTO T (ID, NAME) SELECT i, 'n' || i FROM n");
    auto q = EditableList();
    q->RecordCount();
    // What the list should read, kept beside it.
    std::vector<double> model;
    for (int i = 1; i <= 1300; ++i)
        model.push_back(i);
    double next = 10000;
    for (const int at : {0, 0, 600, 1299, 513, 512, 511, 1, 1000, 0}) {
        for (int k = 0; k < 150; ++k) {
            q->MoveToIndex(at);
            q->Insert();
            q->FieldByName(QStringLiteral("ID"))->SetAsFloat(++next);
            q->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("new"));
            q->Post();
            model.insert(model.begin() + at, next);
        }
    }
    ASSERT_EQ(q->FetchedCount(), static_cast<int>(model.size()));
    for (int row = 0; row < q->FetchedCount(); ++row)
        ASSERT_EQ(q->ValueAt(row, 0).toDouble(), model[static_cast<size_t>(row)]) << row;
    // Deleting from the middle keeps it as well.
    for (const int where : {700, 0, 512, -1}) {
        const int at = where < 0 ? static_cast<int>(model.size()) - 1 : where;
        q->MoveToIndex(at);
        ASSERT_EQ(q->CurrentIndex(), at);
        q->Delete();
        model.erase(model.begin() + at);
    }
    ASSERT_EQ(q->FetchedCount(), static_cast<int>(model.size()));
    for (int row = 0; row < q->FetchedCount(); ++row)
        ASSERT_EQ(q->ValueAt(row, 0).toDouble(), model[static_cast<size_t>(row)]) << row;
    // Cancelling every change brings back the rows as read, in their order.
    q->CancelUpdates();
    ASSERT_EQ(q->FetchedCount(), 1300);
    for (int row = 0; row < q->FetchedCount(); ++row)
        ASSERT_EQ(q->ValueAt(row, 0).toDouble(), row + 1) << row;
}

TEST(PackedRowDates, OnlyTheFileFormsOfADateAreReadAsOne)
{
    qint64 parts = 0;
    ASSERT_TRUE(PackedRow::ReadIsoDate("2026-02-28 10:11:12", 19, parts));
    EXPECT_EQ(parts, qint64(2026) << 40 | qint64(2) << 32 | qint64(28) << 24 | 10 << 16 | 11 << 8 | 12);
    ASSERT_TRUE(PackedRow::ReadIsoDate("9999-99-99", 10, parts));
    EXPECT_EQ(parts, qint64(9999) << 40 | qint64(99) << 32 | qint64(99) << 24);
    // Any character out of place, even the neighbours of the digits.
    for (const char* form : {"2026-02-28 10:11:12", "2026-02-28"}) {
        const std::string good(form);
        for (size_t at = 0; at < good.size(); ++at)
            for (const char wrong : {'x', '/', ':', '-', ' ', '\0'}) {
                if (good[at] == wrong)
                    continue;
                std::string bad = good;
                bad[at] = wrong;
                EXPECT_FALSE(PackedRow::ReadIsoDate(bad.data(), static_cast<qsizetype>(bad.size()), parts))
                    << bad << " (" << at << ")";
            }
    }
    EXPECT_FALSE(PackedRow::ReadIsoDate("2026-02-28 10:11", 16, parts));
    EXPECT_FALSE(PackedRow::ReadIsoDate("2026-02-28T10:11:12", 19, parts));
}

// Dates are local times; a daylight-saving change must not move one.
class DaylightSavingTest : public EngineTest {
protected:
    void SetUp() override
    {
        const char* was = std::getenv("TZ");
        savedTz_ = was ? QByteArray(was) : QByteArray();
        hadTz_ = was != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        EngineTest::SetUp();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        if (hadTz_)
            setenv("TZ", savedTz_.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    QByteArray savedTz_;
    bool hadTz_ = false;
};

TEST_F(DaylightSavingTest, DatesAcrossTheChangeReadAsWritten)
{
    // Berlin: clocks forward at 02:00 on 29 March 2026, back at 03:00 on
    // 25 October 2026.
    Raw("CREATE TABLE D (ID NUMBER(4) PRIMARY KEY, AT_ DATE);"
        "INSERT INTO D VALUES (1, '2026-03-28 12:00:00'), (2, '2026-03-29 01:30:00'), (3, '2026-03-29 03:30:00'),"
        "(4, '2026-03-30 12:00:00'), (5, '2026-10-25 01:30:00'), (6, '2026-10-25 03:30:00'), (7, '2026-10-26');");
    for (const bool forwardOnly : {false, true}) {
        auto q = Query(QStringLiteral("SELECT AT_ FROM D ORDER BY ID"));
        q->SetUniDirectional(forwardOnly);
        q->Open();
        QList<QDateTime> read;
        for (; !q->Eof(); q->Next())
            read << q->Fields(0)->AsDateTime();
        ASSERT_EQ(read.size(), 7);
        const QList<QDateTime> written = {
            QDateTime(QDate(2026, 3, 28), QTime(12, 0)),  QDateTime(QDate(2026, 3, 29), QTime(1, 30)),
            QDateTime(QDate(2026, 3, 29), QTime(3, 30)),  QDateTime(QDate(2026, 3, 30), QTime(12, 0)),
            QDateTime(QDate(2026, 10, 25), QTime(1, 30)), QDateTime(QDate(2026, 10, 25), QTime(3, 30)),
            QDateTime(QDate(2026, 10, 26), QTime(0, 0))};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(read[i].date(), written[i].date()) << i;
            EXPECT_EQ(read[i].time(), written[i].time()) << i;
        }
        // The hour the clocks skip is no hour that passed; the one they
        // repeat passed twice.
        EXPECT_EQ(read[1].secsTo(read[2]), 3600);
        EXPECT_EQ(read[4].secsTo(read[5]), 3 * 3600);
    }
    // After scrolling back to them, too.
    auto q = Query(QStringLiteral("SELECT AT_ FROM D ORDER BY ID"));
    q->Open();
    q->Last();
    q->MoveToIndex(2);
    EXPECT_EQ(q->Fields(0)->AsString(), QStringLiteral("29/03/2026 03:30:00"));
    EXPECT_EQ(q->Fields(0)->AsDateTime().offsetFromUtc(), 7200);
    q->MoveToIndex(1);
    EXPECT_EQ(q->Fields(0)->AsDateTime().offsetFromUtc(), 3600);
}

} // namespace
