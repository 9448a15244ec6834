#pragma once

#include <Qt>

namespace ui {

// Mouse cursors by the names the screens use. crSQLWait is the cursor shown
// while a statement runs; crHourGlass while anything else keeps the user
// waiting.
enum TCursor { crDefault, crArrow, crHourGlass, crSQLWait, crHandPoint, crIBeam, crNo };

Qt::CursorShape ToCursorShape(TCursor cursor);

} // namespace ui
