#pragma once

#include "TQRCustomLabel.h"

namespace db {
class TDataSet;
class TField;
} // namespace db

namespace report {

// The current record's value of a field, named by the field's name, as the
// field shows it. A field that does not exist prints nothing. With WordWrap
// and AutoStretch it is a data memo that stretches its band.
class TQRDBText : public TQRCustomLabel {
public:
    explicit TQRDBText(db::TComponent* owner) : TQRCustomLabel(owner) { SetAutoSize(false); }
    QString ClassName() const override { return QStringLiteral("TQRDBText"); }

    db::TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& name) { dataField_ = name; }

    QString Text(const PrintContext& context) const override;

private:
    db::TDataSet* dataSet_ = nullptr;
    QString dataField_;
};

} // namespace report
