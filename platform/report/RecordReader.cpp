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

RecordReader::RecordReader(db::TDataSet* dataSet) : source_(dataSet)
{
    if (!dataSet)
        return;
    if (auto* query = dynamic_cast<db::TQuery*>(dataSet); query && !query->UpdatesPending())
        openTwin(*query);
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

void RecordReader::openTwin(db::TQuery& query)
{
    twin_ = std::make_unique<db::TQuery>();
    twin_->SetDatabaseName(query.DatabaseName());
    twin_->SetSQL(query.SQL());
    for (int i = 0; i < query.Params().Count(); ++i) {
        const db::TParam& param = query.Params().Items(i);
        if (!param.Bound())
            continue;
        db::TParam& copy = twin_->ParamByName(param.Name());
        copy.SetDataType(param.DataType());
        copy.SetValue(param.Value());
    }
    twin_->SetUniDirectional(true);
    twin_->Open();
    reading_ = twin_.get();
}

void RecordReader::readInPlace(db::TDataSet& dataSet)
{
    if (!dataSet.Active())
        dataSet.Open();
    dataSet.DisableControls();
    controlsDisabled_ = true;
    bookmark_ = dataSet.IsEmpty() ? -1 : dataSet.GetBookmark();
    dataSet.First();
    reading_ = &dataSet;
}

bool RecordReader::Eof() const { return !reading_ || reading_->Eof(); }

void RecordReader::Next()
{
    if (reading_)
        reading_->Next();
}

db::TField* RecordReader::FindField(const QString& name) const
{
    return reading_ ? reading_->FindField(name) : nullptr;
}

} // namespace report
