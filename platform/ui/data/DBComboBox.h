#pragma once

#include "DataRowPainter.h"
#include "FieldDataLink.h"

#include "ui/WinControl.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>

class QComboBox;

namespace ui {

// csDropDown: the user may type any text; csDropDownList: only the items
// can be chosen.
enum TComboBoxStyle { csDropDown, csDropDownList };

// A combo box on one field. In the list style a choice is written to the
// field at once; in the typing style the text is written when the control
// loses the focus or on UpdateData, like an edit. A field value that is not
// among the items shows as an empty choice in the list style.
class TDBComboBox : public TWinControl, public TDataRowPainter {
public:
    explicit TDBComboBox(db::TComponent* owner);
    ~TDBComboBox() override;
    QString ClassName() const override { return QStringLiteral("TDBComboBox"); }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    QStringList Items() const;
    void SetItems(const QStringList& items);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    // Keeps the items in alphabetical order (also those set later).
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }

    QString Text() const;
    int ItemIndex() const;
    // As if the user chose it: the field is written (list style at once).
    void SetItemIndex(int index);
    void SetText(const QString& text);
    void UpdateData() { link_.UpdateRecord(); }

    // The user changed the choice or the text.
    TNotifyEvent OnChange;

    void PaintRowValue(QPainter& painter, const QRect& rect, int row) const override;

protected:
    void DoExit() override;
    void ApplyColor(const QColor& color) override;

private:
    QComboBox* comboBox() const;
    void showField();
    void showText(const QString& text);
    void userChose(int index);
    void userTyped(const QString& text);
    void writeField();
    void applyEditable();
    void fireChange();

    TFieldDataLink link_;
    TComboBoxStyle style_ = csDropDown;
    bool sorted_ = false;
    bool showing_ = false;
    QPointer<QLineEdit> typingEdit_;
};

} // namespace ui
