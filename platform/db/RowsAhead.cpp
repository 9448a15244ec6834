#include "RowsAhead_p.h"

namespace db {

bool RowsAhead::Start(ICursor& cursor)
{
    Clear();
    return cursor.NextCells(slots_.front());
}

void RowsAhead::Clear()
{
    current_ = 0;
    ahead_ = 0;
    failure_ = nullptr;
}

void RowsAhead::readBatch(std::unique_ptr<ICursor>& cursor)
{
    qsizetype bytes = 0;
    try {
        while (cursor && ahead_ + 1 < static_cast<int>(slots_.size()) && bytes < BatchBytes) {
            CellRow& row = slot(current_ + 1 + ahead_);
            if (!cursor->NextCells(row)) {
                cursor.reset();
                break;
            }
            bytes += row.ByteSize();
            ++ahead_;
        }
    } catch (...) {
        cursor.reset();
        failure_ = std::current_exception();
    }
}

bool RowsAhead::Next(std::unique_ptr<ICursor>& cursor)
{
    if (ahead_ == 0)
        readBatch(cursor);
    if (ahead_ == 0) {
        if (failure_) {
            const std::exception_ptr failure = failure_;
            failure_ = nullptr;
            std::rethrow_exception(failure);
        }
        return false;
    }
    current_ = (current_ + 1) % static_cast<int>(slots_.size());
    --ahead_;
    return true;
}

} // namespace db
