#pragma once

#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"

#include <QString>

// A dataset that alters one record at a time, as the detail screen does: edit
// the current record, change its quantity, post, then apply the modify
// statement and commit in a transaction of its own. Applying checks that no
// one changed the record since it was read, so this is the save whose cost
// that check adds to. The table has the item tables' columns and holds the
// keys 1 to `records`; each save alters the next of them, round and round.
class RecordUpdater {
public:
    RecordUpdater(db::TDatabase& database, const QString& table, int records);
    // The quantity the next save writes; the C API's peer writes the same.
    double NextQuantity() const { return quantity_ + 1; }
    int NextKey() const { return key_; }
    void Save();

private:
    db::TDatabase& database_;
    db::TUpdateSQL update_;
    db::TQuery q_;
    int records_;
    int key_ = 1;
    double quantity_ = 0;
};
