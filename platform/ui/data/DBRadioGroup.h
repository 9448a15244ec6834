#pragma once

#include "DataRowPainter.h"
#include "FieldDataLink.h"

#include "ui/WinControl.h"

#include <QStringList>

class QButtonGroup;
class QGroupBox;

namespace ui {

// A group of radio buttons on one field. Item i stands for Values[i] (the
// item's caption when Values has no entry for it); the item whose value
// equals the field's text is selected. A choice by the user writes the field
// at once and then runs OnClick. Items are laid out in Columns columns,
// filled column by column.
class TCustomDBRadioGroup : public TWinControl, public TDataRowPainter {
public:
    ~TCustomDBRadioGroup() override;

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    QStringList Values() const { return values_; }
    void SetValues(const QStringList& values);
    int Columns() const { return columns_; }
    void SetColumns(int columns);

    // -1 when no item is selected.
    int ItemIndex() const { return itemIndex_; }
    // As if the user chose the item: writes the field and runs OnClick.
    void SetItemIndex(int index);
    // The value that item index stands for.
    QString ItemValue(int index) const;

    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }
    // The frame around the buttons, with the caption on it.
    bool ShowBorder() const { return showBorder_; }
    void SetShowBorder(bool show);
    // Without a background of its own, the parent shows through.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // The user chose an item (after the field was written).
    TNotifyEvent OnClick;
    // The selected item changed, for any reason.
    TNotifyEvent OnChange;

    void PaintRowValue(QPainter& painter, const QRect& rect, int row) const override;

protected:
    explicit TCustomDBRadioGroup(db::TComponent* owner);
    void CaptionChanged() override;
    void ApplyColor(const QColor& color) override;

private:
    QGroupBox* box() const;
    void rebuildButtons();
    int indexOf(const QString& value) const;
    void showField();
    void showIndex(int index);
    void userChose(int index);
    void applyEditable();
    void applyFrame();

    TFieldDataLink link_;
    QButtonGroup* buttons_ = nullptr;
    QStringList items_;
    QStringList values_;
    int columns_ = 1;
    int itemIndex_ = -1;
    bool showBorder_ = true;
    bool transparent_ = false;
};

class TDBRadioGroup : public TCustomDBRadioGroup {
public:
    explicit TDBRadioGroup(db::TComponent* owner) : TCustomDBRadioGroup(owner) {}
    QString ClassName() const override { return QStringLiteral("TDBRadioGroup"); }
};

// The rich-grid suite's flavour of the same control.
class TcxDBRadioGroup : public TCustomDBRadioGroup {
public:
    explicit TcxDBRadioGroup(db::TComponent* owner) : TCustomDBRadioGroup(owner) {}
    QString ClassName() const override { return QStringLiteral("TcxDBRadioGroup"); }
};

} // namespace ui
