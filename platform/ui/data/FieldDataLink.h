#pragma once

#include "db/DataSource.h"

#include <QString>
#include <functional>

namespace ui {

// Ties a single-field control to one field of a data source's dataset. The
// field is looked up by name whenever the dataset opens (an unknown name
// leaves the control empty and read-only). The control shows the current
// record's value when told to (OnDataChange), and writes what the user typed
// when asked to (OnUpdateData): on leaving the control, or before a post.
class TFieldDataLink : public db::TDataLink {
public:
    TFieldDataLink() = default;
    ~TFieldDataLink() override;

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field while the dataset is open; null otherwise.
    db::TField* Field() const { return field_; }

    // The control's own read-only switch.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // True when a value typed now could reach the field.
    bool CanModify() const;
    bool Editing() const;

    // Puts the dataset in edit state (insert when it is empty), as the form
    // library does when the user starts typing. Raises what the dataset
    // raises; false when the field cannot be modified at all.
    bool Edit();

    // The control holds a value the field does not have yet.
    bool IsModified() const { return modified_; }
    void Modified() { modified_ = true; }
    // Shows the field's value again, dropping what the control held.
    void Reset();
    // Writes the control's value into the field if it was modified. A
    // conversion error propagates; the control keeps its text and stays
    // modified, so the user can correct it.
    void UpdateRecord();

    // Called on the control's behalf; each may be empty.
    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnEditingChange;
    // The dataset opened or closed, or another field was named.
    std::function<void()> OnActiveChange;

    // db::TDataLink
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled() override;
    void RecordChanged(db::TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void resolveField();
    void dataChanged();

    QString fieldName_;
    db::TField* field_ = nullptr;
    bool readOnly_ = false;
    bool modified_ = false;
    // While the link itself starts an edit or writes, the record's change
    // notices must not overwrite what the user is typing.
    int quiet_ = 0;
};

} // namespace ui
