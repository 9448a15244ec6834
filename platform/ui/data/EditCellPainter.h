#pragma once

#include <Qt>

class QComboBox;
class QPainter;
class QRect;
class QString;
class QWidget;

namespace ui {

// Draws what a line-edit-like control (edit, spin edit, combo box) shows,
// for a row that is not the current one: the control's own frame in its
// style, palette and font, and one line of text, never focused or hovered.
// The control grid paints its inactive panels with it.
class EditCellPainter {
public:
    // How a line edit's text fits when it is wider than the box.
    enum class Overflow { Clip, Elide };

    // `control` lends its style, palette and font; it is not changed.
    explicit EditCellPainter(const QWidget& control) : control_(control) {}

    // A line edit's panel with the text inside its inner margin.
    void PaintLineEdit(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment,
                       Overflow overflow) const;
    // A combo box, closed, with the text in its edit field.
    void PaintComboBox(QPainter& painter, const QRect& rect, const QString& text) const;

private:
    void drawText(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text) const;

    const QWidget& control_;
};

} // namespace ui
