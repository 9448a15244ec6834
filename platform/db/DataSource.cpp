#include "DataSource.h"

#include "DataSet_p.h"

#include <algorithm>

namespace db {

TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource* source)
{
    if (source == dataSource_)
        return;
    if (dataSource_)
        std::erase(dataSource_->links_, this);
    dataSource_ = source;
    if (dataSource_)
        dataSource_->links_.push_back(this);
    ActiveChanged();
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

bool TDataLink::Active() const
{
    TDataSet* ds = DataSet();
    return ds && ds->Active() && dataSource_->Enabled();
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    const auto links = links_;
    for (TDataLink* link : links)
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        TDataSetAccess::Detach(*dataSet_, this);
    dataSet_ = dataSet;
    if (dataSet_)
        TDataSetAccess::Attach(*dataSet_, this);
    NotifyActiveChanged();
}

void TDataSource::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    NotifyActiveChanged();
}

template <typename F> void TDataSource::forEachLink(F f)
{
    // A link may detach itself while it is told; walk a copy.
    const auto links = links_;
    for (TDataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            f(link);
}

void TDataSource::NotifyActiveChanged()
{
    forEachLink([](TDataLink* l) { l->ActiveChanged(); });
}
void TDataSource::NotifyDataSetChanged()
{
    forEachLink([](TDataLink* l) { l->DataSetChanged(); });
}
void TDataSource::NotifyScrolled()
{
    forEachLink([](TDataLink* l) { l->DataSetScrolled(); });
}
void TDataSource::NotifyRecordChanged(TField* f)
{
    forEachLink([f](TDataLink* l) { l->RecordChanged(f); });
}
void TDataSource::NotifyEditingChanged()
{
    forEachLink([](TDataLink* l) { l->EditingChanged(); });
}
void TDataSource::NotifyRowsFetched(int first, int count)
{
    forEachLink([=](TDataLink* l) { l->RowsFetched(first, count); });
}
void TDataSource::NotifyUpdateData()
{
    forEachLink([](TDataLink* l) { l->UpdateData(); });
}

void TDataSource::DataSetDestroyed()
{
    dataSet_ = nullptr;
    NotifyActiveChanged();
}

} // namespace db
