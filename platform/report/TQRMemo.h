#pragma once

#include "TQRCustomLabel.h"

#include <QStringList>

namespace report {

// Lines of fixed text that wrap at words within the memo's width; with
// AutoStretch the memo grows downwards and stretches its band.
class TQRMemo : public TQRCustomLabel {
public:
    explicit TQRMemo(db::TComponent* owner) : TQRCustomLabel(owner)
    {
        SetAutoSize(false);
        SetWordWrap(true);
    }
    QString ClassName() const override { return QStringLiteral("TQRMemo"); }

    QStringList Lines() const { return lines_; }
    void SetLines(const QStringList& lines) { lines_ = lines; }

    QString Text(const PrintContext&) const override { return lines_.join(QLatin1Char('\n')); }

private:
    QStringList lines_;
};

} // namespace report
