#pragma once

#include <QString>

namespace ui {

// The system clipboard's text.
class TClipboard {
public:
    QString AsText() const;
    void SetAsText(const QString& text);
};

TClipboard& Clipboard();

} // namespace ui
