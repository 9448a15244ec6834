/*
 * Sorts rowids added since the last lookup into the ordered part, then answers by binary search.
 */
#include "HeldRows.h"

#include <algorithm>

namespace db::sqlite {

bool HeldRows::Contains(qint64 rowid)
{
    if (sortedUpTo_ != rowids_.size()) {
        // With 2, 5, 9 in order and 7, 5 added, merging gives 2, 5, 5, 7, 9; one 5 then goes.
        const auto middle = rowids_.begin() + static_cast<std::ptrdiff_t>(sortedUpTo_);
        std::sort(middle, rowids_.end());
        std::inplace_merge(rowids_.begin(), middle, rowids_.end());
        rowids_.erase(std::unique(rowids_.begin(), rowids_.end()), rowids_.end());
        sortedUpTo_ = rowids_.size();
    }
    return std::binary_search(rowids_.begin(), rowids_.end(), rowid);
}

} // namespace db::sqlite
