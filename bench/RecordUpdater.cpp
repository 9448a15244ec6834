#include "RecordUpdater.h"

RecordUpdater::RecordUpdater(db::TDatabase& database, const QString& table, int records)
    : database_(database), records_(records)
{
    update_.ModifySQL = {QStringLiteral("UPDATE %1 SET NAME = :NAME, QTY = :QTY, PRICE = :PRICE, CREATED = :CREATED "
                                        "WHERE ID = :OLD_ID")
                             .arg(table)};
    q_.SetDatabaseName(database.DatabaseName());
    q_.SetSQL(QStringLiteral("SELECT ID, NAME, QTY, PRICE, CREATED FROM %1 WHERE ID <= %2 ORDER BY ID")
                  .arg(table)
                  .arg(records));
    q_.SetCachedUpdates(true);
    q_.SetUpdateObject(&update_);
    q_.Open();
}

void RecordUpdater::Save()
{
    quantity_ = NextQuantity();
    q_.Edit();
    q_.Fields(2)->SetAsFloat(quantity_);
    q_.Post();
    database_.StartTransaction();
    q_.ApplyUpdates();
    database_.Commit();
    q_.CommitUpdates();
    if (++key_ > records_) {
        key_ = 1;
        q_.First();
    } else {
        q_.Next();
    }
}
