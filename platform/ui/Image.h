#pragma once

#include "Control.h"

#include <QImage>

class QLabel;

namespace ui {

// A picture on a form. Transparent pictures let their parent's colour show
// where they have none.
class TImage : public TControl {
public:
    explicit TImage(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TImage"); }

    QImage Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

private:
    QLabel* label() const;
    void apply();

    QImage picture_;
    bool stretch_ = false;
    bool transparent_ = false;
};

} // namespace ui
