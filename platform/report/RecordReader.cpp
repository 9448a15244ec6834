#include "RecordReader.h"

#include "PrintContext.h"

#include "db/DataSet.h"

namespace report {

db::TField* PrintContext::FieldFor(db::TDataSet* dataSet, const QString& fieldName) const
{
    if (!dataSet || fieldName.isEmpty())
        return nullptr;
    if (Records && dataSet == Records->Source())
        return Records->FindField(fieldName);
    return dataSet->Active() ? dataSet->FindField(fieldName) : nullptr;
}

RecordReader::RecordReader(db::TDataSet* dataSet, TQRRecordOrder order) : source_(dataSet), order_(std::move(order))
{
    if (!dataSet)
        return;
    if (!dataSet->Active())
        dataSet->Open();
    if (dataSet->UniDirectional())
        readForward(*dataSet);
    else
        readInPlace(*dataSet);
}

RecordReader::~RecordReader()
{
    if (!controlsDisabled_)
        return;
    try {
        if (bookmark_ >= 0 && source_->BookmarkValid(bookmark_))
            source_->GotoBookmark(bookmark_);
    } catch (...) {
        // The data set stays where the reading left it.
    }
    source_->EnableControls();
}

void RecordReader::readForward(db::TDataSet& dataSet)
{
    // Opened and not yet moved: its first record is the current one. Its
    // controls are kept still as well: a grid that followed every record
    // would cost more than the reading itself.
    dataSet.DisableControls();
    controlsDisabled_ = true;
    order_ = {};
    reading_ = &dataSet;
}

void RecordReader::readInPlace(db::TDataSet& dataSet)
{
    dataSet.DisableControls();
    controlsDisabled_ = true;
    bookmark_ = dataSet.IsEmpty() ? -1 : dataSet.GetBookmark();
    reading_ = &dataSet;
    if (order_)
        moveToPosition();
    else
        dataSet.First();
}

void RecordReader::moveToPosition()
{
    const int row = order_(position_);
    orderedEof_ = row < 0 || row >= reading_->FetchedCount();
    if (!orderedEof_)
        reading_->MoveToIndex(row);
}

bool RecordReader::Eof() const
{
    if (!reading_)
        return true;
    return order_ ? orderedEof_ : reading_->Eof();
}

void RecordReader::Next()
{
    if (!reading_)
        return;
    if (order_) {
        ++position_;
        moveToPosition();
    } else {
        reading_->Next();
    }
}

db::TField* RecordReader::FindField(const QString& name) const
{
    return reading_ ? reading_->FindField(name) : nullptr;
}

} // namespace report
