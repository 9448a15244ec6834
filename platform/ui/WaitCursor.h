#pragma once

#include "Cursor.h"

namespace ui {

// Shows a waiting cursor over the whole application for as long as it
// lives, and puts the previous cursor back on every way out.
class TWaitCursor {
public:
    explicit TWaitCursor(TCursor cursor = crSQLWait);
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace ui
