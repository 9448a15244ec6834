#include "Panel.h"

#include <QFrame>
#include <QPainter>

namespace ui {

class PanelFrame : public QFrame {
public:
    QString text;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        if (text.isEmpty())
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), Qt::AlignCenter, text);
    }
};

TPanel::TPanel(db::TComponent* owner) : TWinControl(owner, new PanelFrame)
{
    Widget()->resize(185, 41);
    SetBevelOuter(bvRaised);
}

PanelFrame* TPanel::frame() const { return static_cast<PanelFrame*>(Widget()); }

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    bevelOuter_ = bevel;
    PanelFrame* f = frame();
    if (!f)
        return;
    switch (bevel) {
    case bvNone: f->setFrameStyle(QFrame::NoFrame); break;
    case bvLowered: f->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case bvRaised: f->setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
    Realign();
}

void TPanel::CaptionChanged()
{
    if (PanelFrame* f = frame()) {
        f->text = StripAccelChars(Caption());
        f->update();
    }
}

} // namespace ui
