#include "ComboBox.h"

#include "ui/Colors.h"
#include "ui/Guard.h"

#include <QComboBox>

namespace ui {

TComboBox::TComboBox(db::TComponent* owner) : ui::TWinControl(owner, new QComboBox)
{
    QComboBox* combo = comboBox();
    combo->resize(145, 21);
    combo->setEditable(false);
    SetColor(ui::clWindow);
    QObject::connect(combo, &QComboBox::activated, combo, [this] {
        if (OnChange)
            ui::Guarded(this, [this] { OnChange(this); });
    });
}

QComboBox* TComboBox::comboBox() const { return static_cast<QComboBox*>(Widget()); }

QStringList TComboBox::Items() const
{
    QStringList items;
    if (QComboBox* combo = comboBox())
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    return items;
}

void TComboBox::SetItems(const QStringList& items)
{
    if (QComboBox* combo = comboBox()) {
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(-1);
    }
}

void TComboBox::Delete(int index)
{
    QComboBox* combo = comboBox();
    if (!combo || index < 0 || index >= combo->count())
        return;
    const int selected = combo->currentIndex();
    combo->removeItem(index);
    if (selected == index)
        combo->setCurrentIndex(-1);
    else
        combo->setCurrentIndex(selected > index ? selected - 1 : selected);
}

int TComboBox::ItemIndex() const { return comboBox() ? comboBox()->currentIndex() : -1; }

void TComboBox::SetItemIndex(int index)
{
    if (QComboBox* combo = comboBox())
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

QString TComboBox::Text() const { return ItemIndex() >= 0 ? comboBox()->currentText() : QString(); }

} // namespace ui
