/*
 * Paints a still picture of an edit or combo box into any rectangle, using a live control only as
 * the source of style, palette and font. Both paint methods fill a style option from the control,
 * let the style draw the frame, then pass the text to one shared helper. Each saves and restores
 * the painter, so the font and pen set here do not reach the caller.
 */
#include "EditCellPainter.h"

#include <QComboBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace ui {

namespace {

// A drawn copy is never the control with the focus or under the mouse.
constexpr QStyle::State LiveOnlyStates = QStyle::State_HasFocus | QStyle::State_MouseOver;

// The space between a line edit's frame and its text.
constexpr int LineEditTextMargin = 4;
// The space before the text in a combo box's edit field.
constexpr int ComboBoxTextMargin = 2;

} // namespace

void EditCellPainter::PaintLineEdit(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment,
                                    Overflow overflow) const
{
    QStyleOptionFrame frame;
    frame.initFrom(&control_);
    frame.rect = rect;
    frame.lineWidth = control_.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &control_);
    frame.midLineWidth = 0;
    frame.state &= ~LiveOnlyStates;
    painter.save();
    // Filled before the panel is drawn, so the style's frame ends up on top; the outermost pixel
    // on each side is left to it.
    painter.fillRect(rect.adjusted(1, 1, -1, -1), control_.palette().color(QPalette::Base));
    control_.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, &control_);
    const QRect textRect = rect.adjusted(LineEditTextMargin, 0, -LineEditTextMargin, 0);
    painter.setFont(control_.font());
    const QString shown =
        overflow == Overflow::Elide ? painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()) : text;
    drawText(painter, textRect, alignment, shown);
    painter.restore();
}

void EditCellPainter::PaintComboBox(QPainter& painter, const QRect& rect, const QString& text) const
{
    const auto* combo = qobject_cast<const QComboBox*>(&control_);
    QStyleOptionComboBox option;
    option.initFrom(&control_);
    option.rect = rect;
    // A control that is not a QComboBox is drawn as a non-editable one.
    option.editable = combo && combo->isEditable();
    option.frame = true;
    option.state &= ~LiveOnlyStates;
    option.currentText = text;
    painter.save();
    control_.style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &control_);
    // The style draws the box and arrow but not the text, so the text's place is asked from the
    // same option.
    const QRect field =
        control_.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &control_);
    painter.setFont(control_.font());
    drawText(painter, field.adjusted(ComboBoxTextMargin, 0, 0, 0), Qt::AlignLeft, text);
    painter.restore();
}

void EditCellPainter::drawText(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text) const
{
    painter.setPen(control_.palette().color(QPalette::Text));
    // Without Qt::TextDontClip the painter cuts the text at the area's edge, which is what
    // Overflow::Clip relies on.
    painter.drawText(area, int(alignment | Qt::AlignVCenter), text);
}

} // namespace ui
