#include "Transaction.h"

#include "Database.h"

namespace db {

TTransaction::TTransaction(TDatabase& database) : database_(database)
{
    joined_ = database_.InTransaction();
    if (!joined_)
        database_.StartTransaction();
}

TTransaction::~TTransaction()
{
    if (done_)
        return;
    try {
        if (database_.InTransaction())
            database_.Rollback();
    } catch (...) {
        // The failure that ended the scope is the one to report.
    }
}

void TTransaction::Commit()
{
    done_ = true;
    if (database_.InTransaction())
        database_.Commit();
}

void TTransaction::Rollback()
{
    done_ = true;
    if (database_.InTransaction())
        database_.Rollback();
}

} // namespace db
