#pragma once

#include "DataRowPainter.h"
#include "FieldDataLink.h"

#include "ui/WinControl.h"

class QCheckBox;

namespace ui {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// A check box on one field: ticked when the field's text equals
// ValueChecked, clear when it equals ValueUnchecked (either may list several
// texts separated by ";", the first one is written; compared without regard
// to case). A null or other value shows clear, or grayed with AllowGrayed.
// A tick by the user writes the field at once.
//
// OnClick runs whenever the state changes: by the user, by SetChecked, or
// because the record's value changed (moving to another record, a value
// written by code).
class TDBCheckBox : public TWinControl, public TDataRowPainter {
public:
    explicit TDBCheckBox(db::TComponent* owner);
    ~TDBCheckBox() override;
    QString ClassName() const override { return QStringLiteral("TDBCheckBox"); }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& value);
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& value);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allow);
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }

    TCheckBoxState State() const { return state_; }
    bool Checked() const { return state_ == cbChecked; }
    // As if the user ticked or cleared it: writes the field.
    void SetChecked(bool checked);

    TNotifyEvent OnClick;

    void PaintRowValue(QPainter& painter, const QRect& rect, int row) const override;

protected:
    void CaptionChanged() override;

private:
    QCheckBox* checkBox() const;
    TCheckBoxState stateOf(const QString& text) const;
    void showField();
    void showState(TCheckBoxState state);
    void userToggled(bool checked);
    void applyEditable();
    void fireClick();

    TFieldDataLink link_;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    bool allowGrayed_ = false;
    TCheckBoxState state_ = cbUnchecked;
};

} // namespace ui
