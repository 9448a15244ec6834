#pragma once

#include "DataRowPainter.h"
#include "FieldDataLink.h"

#include "ui/WinControl.h"

class QSpinBox;

namespace ui {

// A whole-number spin edit on one field, between MinValue and MaxValue. A
// value the user sets (arrows, wheel or typing) is written to the field at
// once; a null field shows an empty box.
class TcxDBSpinEdit : public TWinControl, public TDataRowPainter {
public:
    explicit TcxDBSpinEdit(db::TComponent* owner);
    ~TcxDBSpinEdit() override;
    QString ClassName() const override { return QStringLiteral("TcxDBSpinEdit"); }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    int MinValue() const { return minValue_; }
    void SetMinValue(int value);
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value);

    // What the box shows; empty for a null field.
    QString Text() const;
    int Value() const;
    // As if the user set it: writes the field.
    void SetValue(int value);

    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }

    TNotifyEvent OnChange;

    void PaintRowValue(QPainter& painter, const QRect& rect, int row) const override;

protected:
    void ApplyColor(const QColor& color) override;

private:
    QSpinBox* spinBox() const;
    void applyRange();
    void showField();
    void userChanged(int value);
    void applyEditable();

    TFieldDataLink link_;
    int minValue_ = 0;
    int maxValue_ = 0; // both 0: no limit, as the form library has it
    bool showing_ = false;
};

} // namespace ui
