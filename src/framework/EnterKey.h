#pragma once

#include <QChar>

namespace ui {
class TForm;
}

// Enter in a window that previews keys: in a data grid it selects the next
// column (from the last back to the first) and passes on; in a memo, when
// memos take Enter, it starts a new line; anywhere else it is swallowed and
// the focus moves to the next control, as Tab does.
void HandleEnterKey(ui::TForm* form, QChar& key, bool memoTakesEnter);
