#pragma once

#include "ui/WinControl.h"

class QComboBox;

namespace ui {

// A pick-only drop-down list of texts, not bound to any field: the search
// dialogs' column and operator lists.
class TComboBox : public ui::TWinControl {
public:
    explicit TComboBox(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TComboBox"); }

    QStringList Items() const;
    void SetItems(const QStringList& items);
    void Clear() { SetItems({}); }
    // Removes one entry; the selection stays on the entry it was on, or
    // becomes none when that entry goes.
    void Delete(int index);

    // -1: nothing selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The selected entry's text; empty with nothing selected.
    QString Text() const;

    // The user chose an entry.
    ui::TNotifyEvent OnChange;

private:
    QComboBox* comboBox() const;
};

} // namespace ui
