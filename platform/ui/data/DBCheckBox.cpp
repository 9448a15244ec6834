/*
 * Couples a QCheckBox to a field through link_. Field changes run through showField, stateOf and
 * showState into the box, and a click runs through userToggled into the field and then back
 * through showField. showState is the one place that changes state_ and fires OnClick, so the
 * handler runs once per real change.
 */
#include "DBCheckBox.h"

#include "FieldText.h"

#include "ui/Guard.h"

#include "db/Fields.h"

#include <QCheckBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace ui {

namespace {

// Compares whole entries without trimming: "Y;Yes" holds "yes" but not "ye". An empty list splits
// into one empty entry, so stateOf tests for empty text first.
bool listHolds(const QString& list, const QString& text)
{
    const QStringList values = list.split(QLatin1Char(';'));
    for (const QString& value : values)
        if (value.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString firstOf(const QString& list) { return list.section(QLatin1Char(';'), 0, 0); }

Qt::CheckState toQt(TCheckBoxState state)
{
    switch (state) {
    case cbChecked: return Qt::Checked;
    case cbGrayed: return Qt::PartiallyChecked;
    case cbUnchecked: break;
    }
    return Qt::Unchecked;
}

} // namespace

TDBCheckBox::TDBCheckBox(db::TComponent* owner) : TWinControl(owner, new QCheckBox)
{
    QCheckBox* box = checkBox();
    box->resize(97, 17);
    box->setTristate(false);
    // No OnUpdateData is set, because userToggled writes the field at the click and leaves nothing
    // pending.
    link_.OnDataChange = [this] { showField(); };
    link_.OnEditingChange = [this] { applyEditable(); };
    link_.OnActiveChange = [this] { applyEditable(); };
    QObject::connect(box, &QCheckBox::clicked, box, [this](bool checked) { userToggled(checked); });
    applyEditable();
}

TDBCheckBox::~TDBCheckBox() = default;

QCheckBox* TDBCheckBox::checkBox() const { return static_cast<QCheckBox*>(Widget()); }

void TDBCheckBox::CaptionChanged()
{
    if (QCheckBox* box = checkBox())
        box->setText(Caption());
}

void TDBCheckBox::SetValueChecked(const QString& value)
{
    valueChecked_ = value;
    showField();
}

void TDBCheckBox::SetValueUnchecked(const QString& value)
{
    valueUnchecked_ = value;
    showField();
}

void TDBCheckBox::SetAllowGrayed(bool allow)
{
    allowGrayed_ = allow;
    showField();
}

// ValueChecked is tried first and wins if a text is in both lists. With "Y;1" and "N;0", "y" gives
// cbChecked, "0" gives cbUnchecked and "X" gives cbGrayed or cbUnchecked, depending on
// AllowGrayed.
TCheckBoxState TDBCheckBox::stateOf(const QString& text) const
{
    if (!text.isEmpty() && listHolds(valueChecked_, text))
        return cbChecked;
    if (!text.isEmpty() && listHolds(valueUnchecked_, text))
        return cbUnchecked;
    return allowGrayed_ ? cbGrayed : cbUnchecked;
}

void TDBCheckBox::showField()
{
    db::TField* field = link_.Field();
    showState(field ? stateOf(field->AsString()) : cbUnchecked);
}

void TDBCheckBox::showState(TCheckBoxState state)
{
    QCheckBox* box = checkBox();
    if (box) {
        const QSignalBlocker quiet(box);
        // Tristate is on only while gray is shown; otherwise a user's clicks would step through
        // gray as well.
        box->setTristate(state == cbGrayed);
        box->setCheckState(toQt(state));
    }
    if (state == state_)
        return;
    // Stored before the event, so that an OnClick handler already reads the new State().
    state_ = state;
    fireClick();
}

void TDBCheckBox::fireClick()
{
    if (OnClick)
        Guarded(this, [this] { OnClick(this); });
}

void TDBCheckBox::SetChecked(bool checked)
{
    if (checked != Checked())
        userToggled(checked);
}

void TDBCheckBox::userToggled(bool checked)
{
    const TCheckBoxState wanted = checked ? cbChecked : cbUnchecked;
    const bool written = Guarded(this, [&] {
        if (!link_.Edit())
            return;
        link_.Field()->SetAsString(firstOf(checked ? valueChecked_ : valueUnchecked_));
    });
    // The box shows the field, whatever became of the write.
    showField();
    // Without a field, showField has just cleared the box; the wanted tick is put back here.
    if (written && state_ != wanted && !link_.Field())
        showState(wanted);
}

void TDBCheckBox::applyEditable()
{
    // A check box that cannot write keeps its look but ignores clicks.
    QCheckBox* box = checkBox();
    if (!box)
        return;
    const bool editable = link_.Field() ? link_.CanModify() : !link_.ReadOnly();
    box->setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
    // NoFocus also keeps the space key from toggling the box.
    box->setFocusPolicy(editable ? (TabStop() ? Qt::StrongFocus : Qt::ClickFocus) : Qt::NoFocus);
}

void TDBCheckBox::PaintRowValue(QPainter& painter, const QRect& rect, int row) const
{
    QCheckBox* box = checkBox();
    if (!box)
        return;
    const db::TField* field = link_.Field();
    QStyleOptionButton option;
    option.initFrom(box);
    option.rect = rect;
    option.text = box->text();
    // initFrom copied the live box's focus and hover, which do not belong to another record's
    // picture.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    switch (stateOf(FieldEditText(field, FieldValueAt(field, row)))) {
    case cbChecked: option.state |= QStyle::State_On; break;
    case cbGrayed: option.state |= QStyle::State_NoChange; break;
    case cbUnchecked: option.state |= QStyle::State_Off; break;
    }
    painter.save();
    box->style()->drawControl(QStyle::CE_CheckBox, &option, &painter, box);
    painter.restore();
}

} // namespace ui
