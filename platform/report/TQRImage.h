#pragma once

#include "TQRPrintable.h"

#include <QImage>

namespace report {

// A picture in a box: stretched to the box, or at its own size (centred in
// the box when Center is set). No picture prints an empty box.
class TQRImage : public TQRPrintable {
public:
    explicit TQRImage(db::TComponent* owner) : TQRPrintable(owner) { SetTransparent(true); }
    QString ClassName() const override { return QStringLiteral("TQRImage"); }

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture) { picture_ = picture; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on) { stretch_ = on; }
    bool Center() const { return center_; }
    void SetCenter(bool on) { center_ = on; }

    void Print(const PrintContext& context, RenderedPage& page, const QRectF& band) const override;

private:
    QImage picture_;
    bool stretch_ = false;
    bool center_ = false;
};

} // namespace report
