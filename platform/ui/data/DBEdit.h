#pragma once

#include "DataRowPainter.h"
#include "FieldDataLink.h"

#include "ui/WinControl.h"

class QLineEdit;

namespace ui {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A single-line edit on one field of the current record. Typing puts the
// dataset in edit state; the text reaches the field when the edit loses
// the focus, or when the record is posted (UpdateData). A text the field
// cannot take (letters in a numeric field) is reported through the guard,
// stays in the edit for correction, and the field keeps its value.
//
// OnEnter and OnExit (inherited) and OnClick / OnDblClick are plain
// handler values: a screen may read one, take it off, call it itself and
// put it back.
class TDBEdit : public TWinControl, public TDataRowPainter {
public:
    explicit TDBEdit(db::TComponent* owner);
    ~TDBEdit() override;
    QString ClassName() const override { return QStringLiteral("TDBEdit"); }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    QString Text() const;
    // As if the user typed it: the dataset goes to edit state and the text
    // is written on exit or on UpdateData.
    void SetText(const QString& text);
    void SelectAll();

    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase);
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }
    // 0 takes the size of a string field.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);

    // True while the edit holds text the field does not have yet.
    bool Modified() const { return link_.IsModified(); }
    // Writes pending text into the field; raises on a value the field
    // refuses.
    void UpdateData() { link_.UpdateRecord(); }

    TNotifyEvent OnChange;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    void PaintRowValue(QPainter& painter, const QRect& rect, int row) const override;

protected:
    bool WidgetEvent(QEvent* event) override;
    void DoExit() override;
    void ApplyColor(const QColor& color) override;

private:
    QLineEdit* lineEdit() const;
    QString cased(const QString& text) const;
    void showField();
    void writeField();
    void userEdited(const QString& text);
    void applyEditable();
    void applyMaxLength();
    void applyValidator();
    void returnForCorrection();

    TFieldDataLink link_;
    TEditCharCase charCase_ = ecNormal;
    int maxLength_ = 0;
    bool showing_ = false;
};

} // namespace ui
