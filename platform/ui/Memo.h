#pragma once

#include "WinControl.h"

#include <QStringList>

class QPlainTextEdit;

namespace ui {

// A multi-line text box: Enter starts a new line, Tab leaves it.
class TMemo : public TWinControl {
public:
    explicit TMemo(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TMemo"); }

    QString Text() const;
    void SetText(const QString& text);
    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);

    TNotifyEvent OnChange;

protected:
    QPlainTextEdit* TextEdit() const;
};

} // namespace ui
