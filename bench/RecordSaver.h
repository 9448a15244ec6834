#pragma once

#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"

#include <QDateTime>
#include <QString>

// A dataset that saves one new record at a time, as the detail screen does:
// insert, fill the fields, post, then apply and commit in a transaction of
// its own. The table has the item tables' columns (ID, NAME, QTY, PRICE,
// CREATED). Every save writes the same values besides its key; they are
// made once, as a screen holds them before the save, and the peers of a
// save figure are given the same ones.
class RecordSaver {
public:
    RecordSaver(db::TDatabase& database, const QString& table);
    void Save(int key);
    // The same insert through the database's connection alone, without a
    // dataset: what of a save's cost is the driver's.
    void SaveThroughConnection(int key);

    static const QString& Name();
    static const QDateTime& Created();
    static constexpr double Quantity = 3;
    static constexpr double Price = 1.5;

private:
    db::TDatabase& database_;
    QString insert_;
    db::TUpdateSQL update_;
    db::TQuery q_;
};
