#include "Memo.h"

#include "Guard.h"

#include <QPlainTextEdit>

namespace ui {

TMemo::TMemo(db::TComponent* owner) : TWinControl(owner, new QPlainTextEdit)
{
    QPlainTextEdit* edit = TextEdit();
    edit->resize(185, 89);
    edit->setTabChangesFocus(true);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] {
        if (OnChange)
            Guarded(this, [this] { OnChange(this); });
    });
}

QPlainTextEdit* TMemo::TextEdit() const { return static_cast<QPlainTextEdit*>(Widget()); }

QString TMemo::Text() const { return TextEdit() ? TextEdit()->toPlainText() : QString(); }

void TMemo::SetText(const QString& text)
{
    if (TextEdit())
        TextEdit()->setPlainText(text);
}

QStringList TMemo::Lines() const
{
    const QString text = Text();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TMemo::SetLines(const QStringList& lines) { SetText(lines.join(QLatin1Char('\n'))); }

bool TMemo::ReadOnly() const { return TextEdit() && TextEdit()->isReadOnly(); }

void TMemo::SetReadOnly(bool readOnly)
{
    if (TextEdit())
        TextEdit()->setReadOnly(readOnly);
}

bool TMemo::WordWrap() const { return TextEdit() && TextEdit()->lineWrapMode() != QPlainTextEdit::NoWrap; }

void TMemo::SetWordWrap(bool wrap)
{
    if (TextEdit())
        TextEdit()->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

} // namespace ui
