#pragma once

// Internal to the engine: what fields and data sources reach of a dataset,
// kept out of its public face.

#include "DataSet.h"

namespace db {

class TDataSetAccess {
public:
    static QVariant OldValue(const TDataSet& dataSet, int fieldIndex) { return dataSet.CurrentOldValue(fieldIndex); }
    // The current record's bytes as fetched while nobody changed it; null
    // otherwise (then only its QVariants tell its values).
    static const char* Packed(const TDataSet& dataSet) { return dataSet.CurrentPacked(); }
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
    static void Attach(TDataSet& dataSet, TDataSource* source) { dataSet.AttachDataSource(source); }
    static void Detach(TDataSet& dataSet, TDataSource* source) { dataSet.DetachDataSource(source); }
};

} // namespace db
