#include "RecordSaver.h"

RecordSaver::RecordSaver(db::TDatabase& database, const QString& table)
    : database_(database),
      insert_(
          QStringLiteral("INSERT INTO %1 (ID, NAME, QTY, PRICE, CREATED) VALUES (:ID, :NAME, :QTY, :PRICE, :CREATED)")
              .arg(table))
{
    update_.InsertSQL = {insert_};
    q_.SetDatabaseName(database.DatabaseName());
    q_.SetSQL(QStringLiteral("SELECT ID, NAME, QTY, PRICE, CREATED FROM %1 ORDER BY ID").arg(table));
    q_.SetCachedUpdates(true);
    q_.SetUpdateObject(&update_);
    q_.Open();
}

const QString& RecordSaver::Name()
{
    static const QString name = QStringLiteral("new item");
    return name;
}

const QDateTime& RecordSaver::Created()
{
    static const QDateTime created(QDate(2026, 12, 15), QTime(8, 0));
    return created;
}

void RecordSaver::Save(int key)
{
    q_.Insert();
    q_.Fields(0)->SetAsFloat(key);
    q_.Fields(1)->SetAsString(Name());
    q_.Fields(2)->SetAsFloat(Quantity);
    q_.Fields(3)->SetAsFloat(Price);
    q_.Fields(4)->SetAsDateTime(Created());
    q_.Post();
    database_.StartTransaction();
    q_.ApplyUpdates();
    database_.Commit();
    q_.CommitUpdates();
}

void RecordSaver::SaveThroughConnection(int key)
{
    const db::ParamValues values = {{QStringLiteral("ID"), double(key)},
                                    {QStringLiteral("NAME"), Name()},
                                    {QStringLiteral("QTY"), Quantity},
                                    {QStringLiteral("PRICE"), Price},
                                    {QStringLiteral("CREATED"), Created()}};
    database_.StartTransaction();
    database_.Connection().Execute(insert_, values);
    database_.Commit();
}
