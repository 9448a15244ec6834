/*
 * Shows one field as a group of radio buttons and writes the user's choice back to it. A change in
 * the data runs showField, which turns the field's text into an item index and hands it to
 * showIndex. A click runs userChose, which edits the field and then shows the field again, so the
 * buttons follow what was really stored. Without a field the group still works and itemIndex_
 * alone holds the choice: -1 means none, and -2 marks buttons that were just rebuilt.
 */
#include "DBRadioGroup.h"

#include "FieldText.h"

#include "ui/Guard.h"

#include "db/Exceptions.h"
#include "db/Fields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace ui {

TCustomDBRadioGroup::TCustomDBRadioGroup(db::TComponent* owner) : TWinControl(owner, new QGroupBox)
{
    QGroupBox* group = box();
    group->resize(185, 105);
    buttons_ = new QButtonGroup(group);
    buttons_->setExclusive(true);
    auto* layout = new QGridLayout(group);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    // idClicked comes from clicks and not from setChecked, so showing a field's value does not
    // come back here as a choice.
    QObject::connect(buttons_, &QButtonGroup::idClicked, group, [this](int id) { userChose(id); });
    link_.OnDataChange = [this] { showField(); };
    link_.OnEditingChange = [this] { applyEditable(); };
    link_.OnActiveChange = [this] { applyEditable(); };
    applyFrame();
}

TCustomDBRadioGroup::~TCustomDBRadioGroup() = default;

QGroupBox* TCustomDBRadioGroup::box() const { return static_cast<QGroupBox*>(Widget()); }

void TCustomDBRadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    rebuildButtons();
}

void TCustomDBRadioGroup::SetValues(const QStringList& values)
{
    values_ = values;
    showField();
}

void TCustomDBRadioGroup::SetColumns(int columns)
{
    // rebuildButtons divides by columns_, so it must stay at 1 or more.
    columns_ = std::max(1, columns);
    rebuildButtons();
}

QString TCustomDBRadioGroup::ItemValue(int index) const
{
    if (index < 0 || index >= items_.size())
        return QString();
    // With items Yes and No and the single value Y, item 0 stands for Y and item 1 for its caption
    // No.
    return index < values_.size() ? values_.at(index) : items_.at(index);
}

// The comparison is exact, case included. When two items stand for the same value, the first one
// is found.
int TCustomDBRadioGroup::indexOf(const QString& value) const
{
    for (int i = 0; i < items_.size(); ++i)
        if (ItemValue(i) == value)
            return i;
    return -1;
}

void TCustomDBRadioGroup::rebuildButtons()
{
    QGroupBox* group = box();
    if (!group)
        return;
    auto* layout = static_cast<QGridLayout*>(group->layout());
    // buttons() returns a list of its own, so buttons can leave the group while the loop runs.
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    const int count = static_cast<int>(items_.size());
    // Rounds up so that the items fit in the columns: 7 items in 3 columns give (7 + 2) / 3 = 3
    // per column, and item 4 lands in row 1 of column 1.
    const int perColumn = std::max(1, (count + columns_ - 1) / columns_);
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items_.at(i), group);
        // The button's id is its item index; userChose, showIndex and PaintRowValue rely on that.
        buttons_->addButton(button, i);
        layout->addWidget(button, i % perColumn, i / perColumn);
    }
    for (int c = 0; c < columns_; ++c)
        layout->setColumnStretch(c, 1);
    applyEditable();
    // At -2, showIndex does not run OnChange for the rebuilt buttons, and without a field the
    // selection falls back to none.
    itemIndex_ = -2; // forces the selection to be shown again
    showField();
}

void TCustomDBRadioGroup::showField()
{
    db::TField* field = link_.Field();
    if (field)
        showIndex(indexOf(field->AsString()));
    else if (itemIndex_ < -1 || itemIndex_ >= items_.size())
        showIndex(-1);
    else
        showIndex(itemIndex_);
}

void TCustomDBRadioGroup::showIndex(int index)
{
    const bool changed = index != itemIndex_;
    const QSignalBlocker quiet(buttons_);
    // An exclusive group refuses to uncheck its checked button, so index -1 could not be shown
    // without lifting the rule for a moment.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons())
        button->setChecked(buttons_->id(button) == index);
    buttons_->setExclusive(true);
    const bool wasShown = itemIndex_ >= -1;
    // Stored before OnChange runs, so a handler that reads ItemIndex gets the new item.
    itemIndex_ = index;
    if (changed && wasShown && OnChange)
        Guarded(this, [this] { OnChange(this); });
}

void TCustomDBRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= items_.size())
        index = -1;
    if (index != itemIndex_)
        userChose(index);
}

void TCustomDBRadioGroup::userChose(int index)
{
    if (index == itemIndex_)
        return;
    bool written = true;
    if (db::TField* field = link_.Field()) {
        written = Guarded(this, [&] {
            // A refused edit leaves through the abort: the field is not touched, written becomes
            // false and OnClick does not run.
            if (!link_.Edit())
                db::Abort();
            if (index < 0)
                field->Clear();
            else
                field->SetAsString(ItemValue(index));
        });
        // Needed after a failure too: the click has already checked the new button, and this puts
        // the mark back on the field's item.
        showField();
    } else {
        showIndex(index);
    }
    if (written && OnClick)
        Guarded(this, [this] { OnClick(this); });
}

// With a field, the link decides; without one, only ReadOnly does. The buttons are not disabled,
// so they keep their normal look while ignoring mouse and keyboard. New buttons start out
// editable, which is why rebuildButtons calls this.
void TCustomDBRadioGroup::applyEditable()
{
    const bool editable = link_.CanModify() || (!link_.Field() && !link_.ReadOnly());
    for (QAbstractButton* button : buttons_->buttons()) {
        button->setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
        button->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void TCustomDBRadioGroup::CaptionChanged() { applyFrame(); }

void TCustomDBRadioGroup::SetShowBorder(bool show)
{
    showBorder_ = show;
    applyFrame();
}

void TCustomDBRadioGroup::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    if (QGroupBox* group = box())
        group->setAutoFillBackground(!transparent);
}

void TCustomDBRadioGroup::ApplyColor(const QColor& color)
{
    // The base class goes first so that transparency has the last word on the fill.
    TWinControl::ApplyColor(color);
    if (transparent_)
        Widget()->setAutoFillBackground(false);
}

void TCustomDBRadioGroup::applyFrame()
{
    QGroupBox* group = box();
    if (!group)
        return;
    group->setTitle(showBorder_ ? Caption() : QString());
    group->setFlat(!showBorder_);
    group->setStyleSheet(showBorder_ ? QString()
                                     : QStringLiteral("QGroupBox { border: none; margin: 0px; padding: 0px; }"));
}

void TCustomDBRadioGroup::PaintRowValue(QPainter& painter, const QRect& rect, int row) const
{
    QGroupBox* group = box();
    if (!group)
        return;
    const db::TField* field = link_.Field();
    const int chosen = field ? indexOf(FieldEditText(field, FieldValueAt(field, row))) : -1;
    painter.save();
    painter.translate(rect.topLeft());
    for (QAbstractButton* button : buttons_->buttons()) {
        QStyleOptionButton option;
        option.initFrom(button);
        // The geometry is relative to the group box, which is why the painter was moved to the
        // rectangle's corner.
        option.rect = button->geometry();
        option.text = button->text();
        // Focus and hover belong to the live button, not to the row being drawn.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        option.state |= buttons_->id(button) == chosen ? QStyle::State_On : QStyle::State_Off;
        button->style()->drawControl(QStyle::CE_RadioButton, &option, &painter, button);
    }
    painter.restore();
}

} // namespace ui
