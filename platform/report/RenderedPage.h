#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace report {

// One page as it was composed: what to draw and where, in report pixels,
// from the sheet's top left corner. It is drawn the same way on the
// preview, a printer and a PDF, so that all three show the same page.
struct RenderedPage {
    struct Fill {
        QRectF box;
        QColor color;
    };
    struct Line {
        QPointF from, to;
        double width;
        QColor color;
    };
    struct Frame {
        QRectF box;
        double penWidth;
        QColor pen;
        QColor brush; // invalid: not filled
    };
    // One line of text at its baseline. A text wider than its box is cut to
    // the box (clip), never drawn over its neighbour.
    struct Text {
        QPointF baseline;
        QString text;
        QFont font;
        QColor color;
        QRectF clip; // empty: the text fits its box
    };
    struct Picture {
        QRectF box;
        QImage image;
    };

    int number = 0;
    QSizeF size;
    std::vector<Fill> fills;
    std::vector<Line> lines;
    std::vector<Frame> frames;
    std::vector<Picture> pictures;
    std::vector<Text> texts;

    // The page's text, line by line in drawing order (for finding a text
    // on a page).
    QStringList AllText() const;
};

// Draws a page on any device: `scale` device pixels to a report pixel, the
// page's corner at the painter's origin. Fonts keep their sizes in points
// on every device.
void PaintPage(QPainter& painter, const RenderedPage& page, double scale);

} // namespace report
