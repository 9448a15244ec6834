#include "Bevel.h"

#include <QPainter>
#include <QWidget>

namespace ui {

class BevelWidget : public QWidget {
public:
    TBevelShape shape = bsBox;
    TBevelStyle style = bsLowered;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (shape == bsSpacer)
            return;
        QPainter painter(this);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        const QColor first = style == bsLowered ? dark : light;
        const QColor second = style == bsLowered ? light : dark;
        const int right = width() - 1;
        const int bottom = height() - 1;
        auto line = [&](const QColor& c, int x1, int y1, int x2, int y2) {
            painter.setPen(c);
            painter.drawLine(x1, y1, x2, y2);
        };
        switch (shape) {
        case bsTopLine:
            line(first, 0, 0, right, 0);
            line(second, 0, 1, right, 1);
            break;
        case bsBottomLine:
            line(first, 0, bottom - 1, right, bottom - 1);
            line(second, 0, bottom, right, bottom);
            break;
        case bsLeftLine:
            line(first, 0, 0, 0, bottom);
            line(second, 1, 0, 1, bottom);
            break;
        case bsRightLine:
            line(first, right - 1, 0, right - 1, bottom);
            line(second, right, 0, right, bottom);
            break;
        case bsBox:
        case bsFrame:
            painter.setPen(first);
            painter.drawRect(0, 0, right - 1, bottom - 1);
            painter.setPen(second);
            painter.drawRect(1, 1, right - 1, bottom - 1);
            break;
        case bsSpacer: break;
        }
    }
};

TBevel::TBevel(db::TComponent* owner) : TControl(owner, new BevelWidget) { Widget()->resize(50, 50); }

void TBevel::SetShape(TBevelShape shape)
{
    shape_ = shape;
    apply();
}

void TBevel::SetStyle(TBevelStyle style)
{
    style_ = style;
    apply();
}

void TBevel::apply()
{
    if (auto* widget = static_cast<BevelWidget*>(Widget())) {
        widget->shape = shape_;
        widget->style = style_;
        widget->update();
    }
}

} // namespace ui
