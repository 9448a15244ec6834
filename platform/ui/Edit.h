#pragma once

#include "WinControl.h"

class QLineEdit;

namespace ui {

// A single-line text box.
class TEdit : public TWinControl {
public:
    explicit TEdit(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TEdit"); }

    QString Text() const;
    void SetText(const QString& text);
    int MaxLength() const;
    void SetMaxLength(int length); // 0: no limit
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SelectAll();

    // Runs whenever the text changes, by typing or by code.
    TNotifyEvent OnChange;

protected:
    QLineEdit* LineEdit() const;
};

} // namespace ui
