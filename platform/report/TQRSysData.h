#pragma once

#include "TQRCustomLabel.h"

namespace report {

enum TQRSysDataType { qrsDate, qrsTime, qrsDateTime, qrsPageNumber };

// What the system knows while printing: the date and time the printing
// started (the same on every page) or the page number; after an optional
// fixed text.
class TQRSysData : public TQRCustomLabel {
public:
    explicit TQRSysData(db::TComponent* owner) : TQRCustomLabel(owner) {}
    QString ClassName() const override { return QStringLiteral("TQRSysData"); }

    TQRSysDataType Data() const { return data_; }
    void SetData(TQRSysDataType data) { data_ = data; }
    QString Prefix() const { return prefix_; }
    void SetPrefix(const QString& text) { prefix_ = text; }

    QString Text(const PrintContext& context) const override;

protected:
    QString DesignText() const override;

private:
    TQRSysDataType data_ = qrsDateTime;
    QString prefix_;
};

} // namespace report
