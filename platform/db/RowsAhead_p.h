#pragma once

// Internal to the dataset: not part of the engine's interface.

#include "CellRow.h"
#include "Driver.h"

#include <exception>
#include <memory>
#include <vector>

namespace db {

// What a forward-only dataset holds: its current row and a few rows read
// ahead of it, as cells, in a ring whose current slot is never refilled
// while it is current. Reading a batch at a time keeps the engine's code and
// the fields' code each running over many rows in a row, not taking turns
// row by row; the batch is small and bounded, so memory stays flat.
class RowsAhead {
public:
    // Makes the cursor's first row the current one; false when there is none.
    bool Start(ICursor& cursor);
    // Moves to the next row, reading a batch when none is left ahead; false
    // at the end, where the current row stays. The cursor is let go once it
    // has given its last row. A failed read raises when the reader reaches
    // the row that failed, after the rows read before it.
    bool Next(std::unique_ptr<ICursor>& cursor);
    const CellRow& Current() const { return slots_[static_cast<size_t>(current_)]; }
    void Clear();

private:
    void readBatch(std::unique_ptr<ICursor>& cursor);
    CellRow& slot(int index) { return slots_[static_cast<size_t>(index % static_cast<int>(slots_.size()))]; }

    static constexpr int BatchRows = 64;
    // Rows of large texts or blobs end a batch early.
    static constexpr qsizetype BatchBytes = 256 * 1024;
    std::vector<CellRow> slots_ = std::vector<CellRow>(BatchRows + 1);
    int current_ = 0;
    int ahead_ = 0;
    std::exception_ptr failure_;
};

} // namespace db
