#pragma once

// Internal to the engine: what fields and data sources reach of a dataset,
// kept out of its public face.

#include "DataSet.h"
#include "RowList_p.h"
#include "RowsAhead_p.h"

namespace db {

class TDataSetAccess {
public:
    static QVariant OldValue(const TDataSet& dataSet, int fieldIndex) { return dataSet.CurrentOldValue(fieldIndex); }
    // The current record's values as fetched, one cell per field, while
    // nobody changed it; null otherwise (then only its QVariants tell its
    // values).
    static const PackedCell* Cells(const TDataSet& dataSet)
    {
        // Every field read of an unchanged record comes here: while the same
        // record is current, its cells are at hand.
        if (dataSet.cellsIndex_ == dataSet.current_ && dataSet.cellsRowsVersion_ == dataSet.rows_->Version())
            return dataSet.currentCells_;
        return dataSet.loadCells();
    }
    static void SetValue(TDataSet& dataSet, int fieldIndex, const QVariant& value)
    {
        dataSet.SetCurrentValue(fieldIndex, value);
    }
    static bool BlobModified(const TDataSet& dataSet, int fieldIndex)
    {
        return dataSet.CurrentBlobModified(fieldIndex);
    }
    static void SetBlobModified(TDataSet& dataSet, int fieldIndex, bool modified)
    {
        dataSet.SetCurrentBlobModified(fieldIndex, modified);
    }
    // Makes stored values of the current record both its values and its
    // values as read, for the fields given; an edit going on keeps its
    // state, and cancelling it comes back to these values.
    static void SetAsRead(TDataSet& dataSet, const QVector<int>& fieldIndexes, const QVector<QVariant>& values)
    {
        const auto store = [&](RecordChanges& changes) {
            const qsizetype count = dataSet.FieldCount();
            changes.values.resize(std::max(changes.values.size(), count));
            changes.original.resize(std::max(changes.original.size(), count));
            for (int i = 0; i < fieldIndexes.size(); ++i)
                changes.values[fieldIndexes.at(i)] = changes.original[fieldIndexes.at(i)] = values.value(i);
        };
        store(dataSet.changesOf(dataSet.currentRow()));
        if (dataSet.editBackup_)
            store(*dataSet.editBackup_);
        dataSet.changed();
    }
    static void Attach(TDataSet& dataSet, TDataSource* source) { dataSet.AttachDataSource(source); }
    static void Detach(TDataSet& dataSet, TDataSource* source) { dataSet.DetachDataSource(source); }
};

} // namespace db
