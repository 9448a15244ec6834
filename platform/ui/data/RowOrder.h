#pragma once

#include <Qt>
#include <vector>

namespace db {
class TDataSet;
}

namespace ui {

// A view's own order of a dataset's fetched rows: by one field's values,
// ascending or descending. Empty values come first when ascending; texts
// compare as a reader of the user's language orders them, regardless of
// case; equal values keep the dataset's order.
class RowOrder {
public:
    bool Active() const { return active_; }
    void Clear();
    // Orders the rows the dataset has fetched by the field at fieldIndex.
    void Build(const db::TDataSet& dataSet, int fieldIndex, Qt::SortOrder order);

    // The dataset's row shown at a view row, and the other way round; the
    // same number when no order is active or the row is out of range.
    int ToDataSet(int viewRow) const;
    int ToView(int dataSetRow) const;

private:
    bool active_ = false;
    std::vector<int> toDataSet_;
    std::vector<int> toView_;
};

} // namespace ui
