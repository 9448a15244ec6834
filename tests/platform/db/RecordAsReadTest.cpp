// A cached change is written only over the record as it was read: another
// connection's change made between the read and the save is never
// overwritten or deleted unseen, a record deleted meanwhile is said to be
// gone, and the same values again (changed and changed back) lose nothing.

#include "EngineFixture.h"

#include "db/Exceptions.h"
#include "db/QueryRecordCheck.h"
#include "db/UpdateSQL.h"

namespace {

using RecordAsRead = EachEngineTest;

enum class Outcome { Saved, Changed, Deleted };

const char* OutcomeName(Outcome o)
{
    return o == Outcome::Saved ? "saved" : o == Outcome::Changed ? "refused as changed" : "refused as deleted";
}

// Applies the list's cache in a transaction, as a screen's save does.
Outcome Save(db::TDatabase& database, db::TQuery& list)
{
    database.StartTransaction();
    try {
        list.ApplyUpdates();
        database.Commit();
        list.CommitUpdates();
        return Outcome::Saved;
    } catch (const db::ERecordChanged& refused) {
        database.Rollback();
        EXPECT_TRUE(db::IsRecordChanged(refused));
        return refused.Deleted() ? Outcome::Deleted : Outcome::Changed;
    } catch (const db::EDatabaseError&) {
        database.Rollback();
        throw;
    }
}

TEST_P(RecordAsRead, AnotherConnectionsChangeBetweenReadAndSaveIsNeverOverwrittenUnseen)
{
    struct Meanwhile {
        const char* name;
        const char* statements;
        Outcome modify; // this connection renames record 2
        Outcome remove; // this connection deletes record 2
        const char* storedAfterModify;
    };
    const Meanwhile cases[] = {
        {"OtherColumnChanged", "UPDATE T SET QTY = 21 WHERE ID = 2", Outcome::Changed, Outcome::Changed, "two|21"},
        {"ChangedAndChangedBack", "UPDATE T SET QTY = 21 WHERE ID = 2; UPDATE T SET QTY = 20 WHERE ID = 2",
         Outcome::Saved, Outcome::Saved, "mine|20"},
        {"Deleted", "DELETE FROM T WHERE ID = 2", Outcome::Deleted, Outcome::Deleted, ""},
        {"NothingMeanwhile", "UPDATE T SET QTY = 30 WHERE ID = 3", Outcome::Saved, Outcome::Saved, "mine|20"},
    };
    for (const bool removing : {false, true}) {
        for (const Meanwhile& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (removing ? " / delete" : " / modify"));
            Raw("DELETE FROM T WHERE ID = 2; INSERT INTO T (ID, NAME, QTY) VALUES (2, 'two', 20)");
            auto list = EditableList();
            list->MoveBy(1);
            Raw(c.statements);
            if (removing) {
                list->Delete();
            } else {
                list->Edit();
                list->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("mine"));
                list->Post();
            }
            const Outcome expected = removing ? c.remove : c.modify;
            const Outcome outcome = Save(*database, *list);
            EXPECT_EQ(outcome, expected) << OutcomeName(outcome);
            const QString stored = OtherConnectionScalar(QStringLiteral("SELECT NAME || '|' || QTY FROM T WHERE ID = 2"));
            if (removing)
                EXPECT_EQ(stored.isEmpty(), expected != Outcome::Changed) << stored.toStdString();
            else
                EXPECT_EQ(stored, QString::fromLatin1(c.storedAfterModify));
            EXPECT_FALSE(database->InTransaction());
        }
    }
}

TEST_P(RecordAsRead, AReloadShowsTheOtherVersionAndTheSaveThenGoesThrough)
{
    auto list = EditableList();
    list->MoveBy(1);
    Raw("UPDATE T SET QTY = 21 WHERE ID = 2");
    list->Edit();
    list->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("mine"));
    list->Post();
    ASSERT_EQ(Save(*database, *list), Outcome::Changed);
    EXPECT_EQ(list->FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("mine")) << "the user's value stays";

    db::RefreshRecord(*list);
    EXPECT_EQ(list->FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("two"));
    EXPECT_EQ(list->FieldByName(QStringLiteral("QTY"))->AsInteger(), 21);
    list->Edit();
    list->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("mine"));
    list->Post();
    EXPECT_EQ(Save(*database, *list), Outcome::Saved);
    EXPECT_EQ(OtherConnectionScalar(QStringLiteral("SELECT NAME || '|' || QTY FROM T WHERE ID = 2")),
              QStringLiteral("mine|21"))
        << "both changes are kept";

    Raw("DELETE FROM T WHERE ID = 2");
    try {
        db::RefreshRecord(*list);
        ADD_FAILURE() << "a deleted record was read again";
    } catch (const db::EDatabaseError& gone) {
        EXPECT_TRUE(db::IsRecordDeleted(gone)) << gone.what();
    }
}

// Each kind of value the check compares, stored by the other connection as
// it was read or differing in the least way: a date by one second, a text
// by the case of one letter or one accented letter, a value against null.
TEST_P(RecordAsRead, EachKindOfValueIsComparedAsStored)
{
    db::TUpdateSQL withDate;
    withDate.ModifySQL = {QStringLiteral("UPDATE T SET NAME = :NAME, QTY = :QTY, WHEN_ = :WHEN_ WHERE ID = :OLD_ID")};
    struct Meanwhile {
        const char* name;
        const char* asRead; // record 1 when the list reads it
        const char* statements;
        Outcome outcome;
    };
    const Meanwhile cases[] = {
        {"SameDate", "NAME = 'one', WHEN_ = '2026-01-02 03:04:05'", "UPDATE T SET WHEN_ = '2026-01-02 03:04:05'",
         Outcome::Saved},
        {"DateOneSecondLater", "NAME = 'one', WHEN_ = '2026-01-02 03:04:05'",
         "UPDATE T SET WHEN_ = '2026-01-02 03:04:06'", Outcome::Changed},
        {"DateCleared", "NAME = 'one', WHEN_ = '2026-01-02 03:04:05'", "UPDATE T SET WHEN_ = NULL", Outcome::Changed},
        {"DateSet", "NAME = 'one', WHEN_ = NULL", "UPDATE T SET WHEN_ = '2026-01-02 03:04:05'", Outcome::Changed},
        {"NullDateStaysNull", "NAME = 'one', WHEN_ = NULL", "UPDATE T SET WHEN_ = NULL", Outcome::Saved},
        {"SameAccentedText", "NAME = 'ação', WHEN_ = NULL", "UPDATE T SET NAME = 'ação'", Outcome::Saved},
        {"TextCaseOnly", "NAME = 'ação', WHEN_ = NULL", "UPDATE T SET NAME = 'Ação'", Outcome::Changed},
        {"TextAccentOnly", "NAME = 'ação', WHEN_ = NULL", "UPDATE T SET NAME = 'acão'", Outcome::Changed},
    };
    for (const Meanwhile& c : cases) {
        SCOPED_TRACE(c.name);
        Raw(QStringLiteral("UPDATE T SET QTY = 10, %1 WHERE ID = 1").arg(QString::fromUtf8(c.asRead)).toUtf8().constData());
        auto list = Query(QStringLiteral("SELECT ID, NAME, QTY, WHEN_ FROM T ORDER BY ID"));
        list->SetCachedUpdates(true);
        list->SetUpdateObject(&withDate);
        list->Open();
        Raw((std::string(c.statements) + " WHERE ID = 1").c_str());
        list->Edit();
        list->FieldByName(QStringLiteral("QTY"))->SetAsInteger(99);
        list->Post();
        const Outcome outcome = Save(*database, *list);
        EXPECT_EQ(outcome, c.outcome) << OutcomeName(outcome);
        EXPECT_EQ(OtherConnectionScalar(QStringLiteral("SELECT QTY FROM T WHERE ID = 1")),
                  c.outcome == Outcome::Saved ? QStringLiteral("99") : QStringLiteral("10"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordAsRead, test_engine::BothEngines(), test_engine::EngineName);

} // namespace
