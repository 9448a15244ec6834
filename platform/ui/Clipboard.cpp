#include "Clipboard.h"

#include "Application.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

QString TClipboard::AsText() const
{
    Application();
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void TClipboard::SetAsText(const QString& text)
{
    Application();
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}

} // namespace ui
