/*
 * Couples a QComboBox to a field through link_. Field changes arrive through showField and
 * showText; choices and typing leave through userChose and userTyped. The list style writes at
 * once, while the typing style only marks the link modified, and writeField runs when the link
 * updates the record. SetItemIndex and SetText join the same routes as the user, and showing_
 * makes the handlers ignore changes the code makes to the box itself.
 */
#include "DBComboBox.h"

#include "EditCellPainter.h"
#include "FieldText.h"

#include "ui/Colors.h"
#include "ui/Guard.h"

#include "db/Exceptions.h"
#include "db/Fields.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace ui {

TDBComboBox::TDBComboBox(db::TComponent* owner) : TWinControl(owner, new QComboBox)
{
    QComboBox* combo = comboBox();
    combo->resize(145, 21);
    // Otherwise Enter in the typing style would add the typed text to the items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    SetColor(clWindow);
    // A new QComboBox is not editable, so even the default style must be applied to get a line
    // edit.
    SetStyle(csDropDown);
    link_.OnDataChange = [this] { showField(); };
    link_.OnUpdateData = [this] { writeField(); };
    link_.OnEditingChange = [this] { applyEditable(); };
    link_.OnActiveChange = [this] { applyEditable(); };
    // activated comes only from the user, also when the same item is picked again; setCurrentIndex
    // does not send it.
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { userChose(index); });
    applyEditable();
}

TDBComboBox::~TDBComboBox() = default;

QComboBox* TDBComboBox::comboBox() const { return static_cast<QComboBox*>(Widget()); }

QStringList TDBComboBox::Items() const
{
    QStringList items;
    if (QComboBox* combo = comboBox())
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    return items;
}

void TDBComboBox::SetItems(const QStringList& items)
{
    QComboBox* combo = comboBox();
    if (!combo)
        return;
    QStringList list = items;
    if (sorted_)
        list.sort(Qt::CaseInsensitive);
    {
        const QSignalBlocker quiet(combo);
        showing_ = true;
        combo->clear();
        combo->addItems(list);
        showing_ = false;
    }
    // The open list shows every text whole in the machine's font, even
    // where the closed box is narrower than its longest text.
    int widest = 0;
    for (const QString& item : list)
        widest = std::max(widest, combo->view()->fontMetrics().horizontalAdvance(item));
    // A widest text of 120 with a frame of 1 gives 120 + 2 + 24 = 146 pixels.
    combo->view()->setMinimumWidth(widest + 2 * combo->view()->frameWidth() + 24);
    // clear() dropped the shown choice, so the field's text is looked up again among the new
    // items.
    showField();
}

void TDBComboBox::SetSorted(bool sorted)
{
    sorted_ = sorted;
    // The items live only in the combo box, already reordered, so switching sorting off leaves
    // them in their present order.
    if (sorted)
        SetItems(Items());
}

void TDBComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    QComboBox* combo = comboBox();
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    combo->setEditable(style == csDropDown);
    // Leaving the typing style discards the line edit and returning creates another, which needs
    // its own connection. The comparison prevents connecting the same edit twice, which would run
    // userTyped twice per keystroke.
    if (QLineEdit* edit = combo->lineEdit(); edit && edit != typingEdit_) {
        typingEdit_ = edit;
        QObject::connect(edit, &QLineEdit::textEdited, combo, [this](const QString& text) { userTyped(text); });
    }
    // A new line edit starts out writable, so the read-only state has to be applied again.
    applyEditable();
    showField();
}

QString TDBComboBox::Text() const { return comboBox() ? comboBox()->currentText() : QString(); }

int TDBComboBox::ItemIndex() const { return comboBox() ? comboBox()->currentIndex() : -1; }

void TDBComboBox::SetItemIndex(int index)
{
    QComboBox* combo = comboBox();
    if (!combo)
        return;
    {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(index);
    }
    // Reads the index back: one outside the items has become -1, which in the list style writes an
    // empty text.
    userChose(combo->currentIndex());
}

void TDBComboBox::SetText(const QString& text)
{
    if (style_ == csDropDownList) {
        // The search is case-sensitive and needs the whole text; a text not found gives -1 and so
        // clears the choice.
        SetItemIndex(comboBox() ? comboBox()->findText(text) : -1);
        return;
    }
    showText(text);
    userTyped(text);
}

void TDBComboBox::showText(const QString& text)
{
    QComboBox* combo = comboBox();
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    showing_ = true;
    const int index = combo->findText(text);
    if (style_ == csDropDownList) {
        combo->setCurrentIndex(index);
    } else {
        combo->setCurrentIndex(index);
        // Must follow setCurrentIndex, which replaces the edit's text and, at -1, would leave a
        // text outside the items unshown.
        combo->setEditText(text);
    }
    showing_ = false;
}

void TDBComboBox::showField()
{
    db::TField* field = link_.Field();
    showText(field ? field->DisplayText() : QString());
}

void TDBComboBox::userChose(int index)
{
    if (showing_)
        return;
    QComboBox* combo = comboBox();
    if (!combo)
        return;
    if (style_ == csDropDown) {
        // In the typing style a picked item counts as typed text and waits for UpdateRecord.
        userTyped(index >= 0 ? combo->itemText(index) : combo->currentText());
        return;
    }
    if (link_.Field()) {
        const QString chosen = index >= 0 ? combo->itemText(index) : QString();
        Guarded(this, [&] {
            // Abort leaves the guarded block before SetText, and showField then brings back the
            // field's text.
            if (!link_.Edit())
                db::Abort();
            link_.Field()->SetText(chosen);
        });
        showField();
    }
    fireChange();
}

void TDBComboBox::userTyped(const QString& text)
{
    if (showing_)
        return;
    bool editing = false;
    if (link_.Field()) {
        // If the edit is refused or fails, the link is reset and OnChange does not run.
        if (!Guarded(this, [&] { editing = link_.Edit(); }) || !editing) {
            link_.Reset();
            return;
        }
        if (Text() != text)
            showText(text); // starting the edit reread the record
        link_.Modified();
    }
    fireChange();
}

void TDBComboBox::writeField()
{
    if (db::TField* field = link_.Field())
        field->SetText(Text());
}

void TDBComboBox::DoExit()
{
    // The pending text is written first; if that fails, the inherited exit handling is skipped.
    if (!Guarded(this, [this] { link_.UpdateRecord(); }))
        return;
    TWinControl::DoExit();
}

void TDBComboBox::fireChange()
{
    if (OnChange)
        Guarded(this, [this] { OnChange(this); });
}

void TDBComboBox::applyEditable()
{
    QComboBox* combo = comboBox();
    if (!combo)
        return;
    const bool editable = link_.Field() ? link_.CanModify() : !link_.ReadOnly();
    combo->setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
    // The mouse attribute stops clicks only; typing is stopped here.
    if (QLineEdit* edit = combo->lineEdit())
        edit->setReadOnly(!editable);
    combo->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
}

void TDBComboBox::ApplyColor(const QColor& color)
{
    QWidget* widget = Widget();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}

void TDBComboBox::PaintRowValue(QPainter& painter, const QRect& rect, int row) const
{
    QComboBox* combo = comboBox();
    if (!combo)
        return;
    const db::TField* field = link_.Field();
    // Draws the row's own text without looking it up, so a value outside the items still appears.
    EditCellPainter(*combo).PaintComboBox(painter, rect, FieldDisplayText(field, FieldValueAt(field, row)));
}

} // namespace ui
