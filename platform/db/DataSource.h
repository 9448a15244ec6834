#pragma once

#include "Component.h"

#include <vector>

namespace db {

class TDataSet;
class TDataSource;
class TField;

// Something that shows a data source's dataset: a data-aware control or a
// grid's model. It is told of every change that concerns it.
class ORVEK_DB_EXPORT TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    bool Active() const;

    // The dataset opened or closed.
    virtual void ActiveChanged() {}
    // Rows came, went or were reread: show everything again.
    virtual void DataSetChanged() {}
    // The current record moved.
    virtual void DataSetScrolled() {}
    // A field of the current record changed (null: the whole record).
    virtual void RecordChanged(TField*) {}
    // The dataset entered or left edit or insert state.
    virtual void EditingChanged() {}
    // Rows were fetched and appended at the end.
    virtual void RowsFetched(int /*first*/, int /*count*/) {}
    // Before a post: write what the control holds into its field.
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    TDataSource* dataSource_ = nullptr;
};

// Links one dataset to the data-aware controls that show it.
class ORVEK_DB_EXPORT TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;
    QString ClassName() const override { return QStringLiteral("TDataSource"); }

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Called by the dataset.
    void NotifyActiveChanged();
    void NotifyDataSetChanged();
    void NotifyScrolled();
    void NotifyRecordChanged(TField* field);
    void NotifyEditingChanged();
    void NotifyRowsFetched(int first, int count);
    void NotifyUpdateData();
    void DataSetDestroyed();

private:
    friend class TDataLink;
    template <typename F> void forEachLink(F f);
    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    std::vector<TDataLink*> links_;
};

} // namespace db
