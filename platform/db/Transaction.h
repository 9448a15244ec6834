#pragma once

#include "DbExport.h"

namespace db {

class TDatabase;

// The transaction of one save or delete, as a scope: it starts a
// transaction on the database unless one is already open (it then joins
// it), and rolls back whatever is open when the scope ends without Commit,
// on every way out. Commit and Rollback act on the database's transaction
// whoever started it, as the screens' save rules have it.
class ORVEK_DB_EXPORT TTransaction {
public:
    explicit TTransaction(TDatabase& database);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    // Whether this scope found a transaction open and joined it.
    bool Joined() const { return joined_; }
    // Commits the open transaction (nothing when it was ended meanwhile).
    void Commit();
    // Rolls back the open transaction now, before the scope ends.
    void Rollback();

private:
    TDatabase& database_;
    bool joined_ = false;
    bool done_ = false;
};

} // namespace db
