#pragma once

#include <QPixmap>
#include <QSize>

#include <functional>

class QPainter;

namespace ui {

// A transparent picture of `size` at the device's pixel ratio with what
// `draw` paints into it from its top-left corner, for the grids' pieces
// that are drawn through the style once and copied afterwards. The painter
// handed to `draw` starts with the font and render hints of `like`.
QPixmap DrawnOnce(QSize size, const QPainter& like, const std::function<void(QPainter&)>& draw);

} // namespace ui
