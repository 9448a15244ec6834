#pragma once

#include <QColor>

namespace ui {

// The named colours the screens use. The face colour is the classic light
// grey of buttons and dialog backgrounds, fixed so that a screen looks the
// same whatever style the machine runs.
inline const QColor clBlack{0, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clNavy{0, 0, 128};
inline const QColor clBlue{0, 0, 255};
inline const QColor clRed{255, 0, 0};
inline const QColor clGray{128, 128, 128};
inline const QColor clBtnFace{240, 240, 240};
inline const QColor clWindow{255, 255, 255};

} // namespace ui
