#pragma once

class QPainter;
class QRect;

namespace ui {

// A data-aware control that can draw what it would show for another row of
// its dataset, without moving the current record. The control grid draws
// its inactive rows this way.
class TDataRowPainter {
public:
    virtual ~TDataRowPainter() = default;
    // rect is the control's own rectangle in the painter's coordinates.
    virtual void PaintRowValue(QPainter& painter, const QRect& rect, int row) const = 0;
};

} // namespace ui
