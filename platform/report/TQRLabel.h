#pragma once

#include "TQRCustomLabel.h"

namespace report {

// A fixed text.
class TQRLabel : public TQRCustomLabel {
public:
    explicit TQRLabel(db::TComponent* owner) : TQRCustomLabel(owner) {}
    QString ClassName() const override { return QStringLiteral("TQRLabel"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

    QString Text(const PrintContext&) const override { return caption_; }

protected:
    QString DesignText() const override { return caption_; }

private:
    QString caption_;
};

} // namespace report
