/*
 * Keeps a spin box and a data field in step in both directions. The link's data callback leads to
 * showField, which loads the box with its signals blocked, so that showing a record does not count
 * as a change by the user. The valueChanged signal and SetValue lead to userChanged, which writes
 * the field, reloads the box from it and runs OnChange.
 */
#include "CxDBSpinEdit.h"

#include "EditCellPainter.h"
#include "FieldText.h"

#include "ui/Colors.h"
#include "ui/Guard.h"

#include "db/Exceptions.h"
#include "db/Fields.h"

#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {

// The spin box's own line edit shows the empty text of a null field.
class SpinBox : public QSpinBox {
public:
    using QAbstractSpinBox::lineEdit;
};

} // namespace

TcxDBSpinEdit::TcxDBSpinEdit(db::TComponent* owner) : TWinControl(owner, new SpinBox)
{
    QSpinBox* spin = spinBox();
    spin->resize(121, 21);
    spin->setAccelerated(true);
    SetColor(clWindow);
    applyRange();
    link_.OnDataChange = [this] { showField(); };
    link_.OnEditingChange = [this] { applyEditable(); };
    link_.OnActiveChange = [this] { applyEditable(); };
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [this](int value) { userChanged(value); });
    applyEditable();
    showField();
}

TcxDBSpinEdit::~TcxDBSpinEdit() = default;

QSpinBox* TcxDBSpinEdit::spinBox() const { return static_cast<QSpinBox*>(Widget()); }

void TcxDBSpinEdit::SetMinValue(int value)
{
    minValue_ = value;
    applyRange();
}

void TcxDBSpinEdit::SetMaxValue(int value)
{
    maxValue_ = value;
    applyRange();
}

// A maximum below the minimum is raised to it, so limits of 5 and 0 give the range 5 to 5.
// Narrowing the range can clamp the shown value; the blocked signals keep that from being written
// to the field.
void TcxDBSpinEdit::applyRange()
{
    QSpinBox* spin = spinBox();
    if (!spin)
        return;
    const bool unlimited = minValue_ == 0 && maxValue_ == 0;
    {
        const QSignalBlocker quiet(spin);
        spin->setRange(unlimited ? std::numeric_limits<int>::min() : minValue_,
                       unlimited ? std::numeric_limits<int>::max() : std::max(minValue_, maxValue_));
    }
    showField();
}

QString TcxDBSpinEdit::Text() const
{
    QSpinBox* spin = spinBox();
    return spin ? static_cast<SpinBox*>(spin)->lineEdit()->text() : QString();
}

int TcxDBSpinEdit::Value() const { return spinBox() ? spinBox()->value() : 0; }

void TcxDBSpinEdit::SetValue(int value)
{
    if (QSpinBox* spin = spinBox()) {
        const QSignalBlocker quiet(spin);
        // The box clamps the value, so 50 in a 1 to 10 box is passed on as 10. userChanged is
        // called directly because an unchanged number gives no signal: a null field there rests at
        // 1, and SetValue(1) must still write it.
        spin->setValue(value);
        userChanged(spin->value());
    }
}

void TcxDBSpinEdit::showField()
{
    QSpinBox* spin = spinBox();
    if (!spin || showing_)
        return;
    showing_ = true;
    {
        const QSignalBlocker quiet(spin);
        db::TField* field = link_.Field();
        if (!field || field->IsNull()) {
            // setValue rewrites the text, so the line edit has to be cleared after it.
            spin->setValue(spin->minimum());
            static_cast<SpinBox*>(spin)->lineEdit()->clear();
        } else {
            // Fractions are rounded for display, halves away from zero: 2.5 shows as 3. The field
            // keeps its own value.
            spin->setValue(static_cast<int>(std::lround(field->AsFloat())));
        }
    }
    showing_ = false;
}

void TcxDBSpinEdit::userChanged(int value)
{
    if (showing_)
        return;
    db::TField* field = link_.Field();
    if (field) {
        Guarded(this, [&] {
            // When the link refuses to edit, the abort skips the write, and showField then puts
            // the field's value back in the box.
            if (!link_.Edit())
                db::Abort();
            field->SetAsInteger(value);
        });
        showField();
    }
    if (OnChange)
        Guarded(this, [this] { OnChange(this); });
}

void TcxDBSpinEdit::applyEditable()
{
    // Without a field there is nothing to modify, so only the ReadOnly setting counts.
    if (QSpinBox* spin = spinBox())
        spin->setReadOnly(link_.Field() ? !link_.CanModify() : link_.ReadOnly());
}

void TcxDBSpinEdit::ApplyColor(const QColor& color)
{
    QWidget* widget = Widget();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

void TcxDBSpinEdit::PaintRowValue(QPainter& painter, const QRect& rect, int row) const
{
    QSpinBox* spin = spinBox();
    if (!spin)
        return;
    const db::TField* field = link_.Field();
    EditCellPainter(*spin).PaintLineEdit(painter, rect, FieldDisplayText(field, FieldValueAt(field, row)),
                                         Qt::AlignLeft, EditCellPainter::Overflow::Clip);
}

} // namespace ui
