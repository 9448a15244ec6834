#include "EnterKey.h"

#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/data/DBGrid.h"

void HandleEnterKey(ui::TForm* form, QChar& key, bool memoTakesEnter)
{
    if (key != QChar(13))
        return;
    ui::TWinControl* focused = form->ActiveControl();
    if (auto* grid = dynamic_cast<ui::TDBGrid*>(focused)) {
        const int next = grid->SelectedIndex() + 1;
        grid->SetSelectedIndex(next < grid->Columns().Count() ? next : 0);
        return;
    }
    const bool memo = dynamic_cast<ui::TMemo*>(focused) != nullptr;
    if (memo && memoTakesEnter)
        return;
    key = QChar(0);
    form->SelectNext(focused, true, true);
}
