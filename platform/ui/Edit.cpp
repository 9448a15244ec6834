#include "Edit.h"

#include "Guard.h"

#include <QLineEdit>

namespace ui {

TEdit::TEdit(db::TComponent* owner) : TWinControl(owner, new QLineEdit)
{
    QLineEdit* edit = LineEdit();
    edit->resize(121, 21);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
        if (OnChange)
            Guarded(this, [this] { OnChange(this); });
    });
}

QLineEdit* TEdit::LineEdit() const { return static_cast<QLineEdit*>(Widget()); }

QString TEdit::Text() const { return LineEdit() ? LineEdit()->text() : QString(); }

void TEdit::SetText(const QString& text)
{
    if (LineEdit())
        LineEdit()->setText(text);
}

int TEdit::MaxLength() const
{
    if (!LineEdit())
        return 0;
    const int length = LineEdit()->maxLength();
    return length == 32767 ? 0 : length;
}

void TEdit::SetMaxLength(int length)
{
    if (LineEdit())
        LineEdit()->setMaxLength(length > 0 ? length : 32767);
}

bool TEdit::ReadOnly() const { return LineEdit() && LineEdit()->isReadOnly(); }

void TEdit::SetReadOnly(bool readOnly)
{
    if (LineEdit())
        LineEdit()->setReadOnly(readOnly);
}

void TEdit::SelectAll()
{
    if (LineEdit())
        LineEdit()->selectAll();
}

} // namespace ui
