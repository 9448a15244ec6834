/*
 * Keeps a control and one dataset field in step through callbacks. Dataset notices end in
 * OnDataChange, which reloads the control; the control's text goes back through UpdateRecord and
 * OnUpdateData. A nesting counter silences data notices while the link itself starts an edit or
 * writes.
 */
#include "FieldDataLink.h"

#include "db/DataSet.h"
#include "db/Fields.h"

namespace ui {

namespace {

// Counts a nesting level for as long as it lives.
class QuietScope {
public:
    explicit QuietScope(int& level) : level_(level) { ++level_; }
    // Runs on an exception too, so a failed edit or write cannot leave the link silent.
    ~QuietScope() { --level_; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    int& level_;
};

} // namespace

TFieldDataLink::~TFieldDataLink()
{
    // Detaching tells the link once more; the control is going away.
    OnDataChange = nullptr;
    OnUpdateData = nullptr;
    OnEditingChange = nullptr;
    OnActiveChange = nullptr;
    SetDataSource(nullptr);
}

void TFieldDataLink::SetFieldName(const QString& name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    // Another field is as if the dataset had opened anew.
    ActiveChanged();
}

void TFieldDataLink::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (OnEditingChange)
        OnEditingChange();
}

bool TFieldDataLink::CanModify() const
{
    db::TDataSet* ds = Active() ? DataSet() : nullptr;
    return !readOnly_ && field_ && ds && ds->CanModify() && !field_->ReadOnly();
}

bool TFieldDataLink::Editing() const
{
    db::TDataSet* ds = Active() ? DataSet() : nullptr;
    return ds && ds->Editing();
}

bool TFieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    if (!Editing()) {
        QuietScope quiet(quiet_);
        DataSet()->Edit();
    }
    // The dataset is asked again, so the result is its real state after the call.
    return Editing();
}

void TFieldDataLink::Reset()
{
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::UpdateRecord()
{
    if (!modified_ || !field_)
        return;
    {
        // The scope ends before Reset. If OnUpdateData throws, Reset is skipped and modified_
        // stays true.
        QuietScope quiet(quiet_);
        if (OnUpdateData)
            OnUpdateData();
    }
    // Written: show the field's own text of the value (its formatting).
    Reset();
}

void TFieldDataLink::resolveField()
{
    db::TDataSet* ds = Active() ? DataSet() : nullptr;
    // A closed dataset or empty name clears field_, so no old pointer is kept.
    field_ = ds && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

void TFieldDataLink::dataChanged()
{
    if (quiet_ > 0)
        return;
    Reset();
}

void TFieldDataLink::ActiveChanged()
{
    // The field is resolved first, so both callbacks see the new one; text not yet written is
    // dropped.
    resolveField();
    modified_ = false;
    if (OnActiveChange)
        OnActiveChange();
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::DataSetChanged() { dataChanged(); }
void TFieldDataLink::DataSetScrolled() { dataChanged(); }

void TFieldDataLink::RecordChanged(db::TField* field)
{
    // A null field stands for the whole record, so it reloads the control as well.
    if (field == nullptr || field == field_)
        dataChanged();
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData() { UpdateRecord(); }

} // namespace ui
