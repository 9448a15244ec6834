#pragma once

#include "TQRCustomLabel.h"

namespace report {

enum TQRSysDataType { qrsDate, qrsTime, qrsDateTime, qrsPageNumber, qrsPartAcross };

// What the system knows while printing: the date and time the printing
// started (the same on every page), the page number, or the part across of
// a report wider than its paper ("2/3", nothing when it has one part, and
// the continuation text after every part but the last); after an optional
// fixed text.
class TQRSysData : public TQRCustomLabel {
public:
    explicit TQRSysData(db::TComponent* owner) : TQRCustomLabel(owner) {}
    QString ClassName() const override { return QStringLiteral("TQRSysData"); }

    TQRSysDataType Data() const { return data_; }
    void SetData(TQRSysDataType data) { data_ = data; }
    QString Prefix() const { return prefix_; }
    void SetPrefix(const QString& text) { prefix_ = text; }
    QString Continuation() const { return continuation_; }
    void SetContinuation(const QString& text) { continuation_ = text; }

    QString Text(const PrintContext& context) const override;

protected:
    QString DesignText() const override;

private:
    TQRSysDataType data_ = qrsDateTime;
    QString prefix_;
    QString continuation_;
};

} // namespace report
