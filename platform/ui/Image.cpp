/*
 * Shows a QImage in a QLabel; picture and stretch are stored first and then pushed to the label
 * together, while transparency only changes how its background is painted.
 */
#include "Image.h"

#include <QLabel>
#include <QPixmap>

namespace ui {

TImage::TImage(db::TComponent* owner) : TControl(owner, new QLabel)
{
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The field is already false, but the call is needed to switch on the label's background fill,
    // which QLabel leaves off.
    SetTransparent(false);
}

QLabel* TImage::label() const { return static_cast<QLabel*>(Widget()); }

void TImage::SetPicture(const QImage& picture)
{
    picture_ = picture;
    apply();
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    apply();
}

void TImage::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    if (QLabel* l = label()) {
        l->setAttribute(Qt::WA_TranslucentBackground, transparent);
        l->setAutoFillBackground(!transparent);
    }
}

void TImage::apply()
{
    QLabel* l = label();
    if (!l)
        return;
    l->setScaledContents(stretch_);
    l->setPixmap(QPixmap::fromImage(picture_));
}

} // namespace ui
