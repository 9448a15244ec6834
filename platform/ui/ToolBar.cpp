#include "ToolBar.h"

#include "ToolButton.h"

namespace ui {

TToolBar::TToolBar(db::TComponent* owner) : TWinControl(owner, new QWidget)
{
    Widget()->resize(150, 29);
    SetAlign(alTop);
}

void TToolBar::SetButtonWidth(int width)
{
    buttonWidth_ = width;
    Realign();
}

void TToolBar::SetButtonHeight(int height)
{
    buttonHeight_ = height;
    Realign();
}

void TToolBar::Realign()
{
    if (Destroying() || !Widget())
        return;
    int x = 0;
    for (int i = 0; TControl* item = Controls(i); ++i) {
        if (!item->Visible())
            continue;
        const bool gap = dynamic_cast<TToolButton*>(item) != nullptr;
        const int height = gap ? buttonHeight_ : item->Height();
        item->Widget()->setGeometry(x, 0, item->Width(), height);
        x += item->Width();
    }
}

} // namespace ui
