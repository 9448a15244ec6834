#pragma once

#include "ui/Control.h"

#include "db/Component.h"

#include <QString>

namespace db {
class TField;
}

namespace ui {

class TcxGridDBColumn;
class TcxGridDBTableView;

enum TcxDataSortOrder { soNone, soAscending, soDescending };

// Which field a column shows.
class TcxGridItemDataBinding {
public:
    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field while the view's dataset is open; null otherwise.
    db::TField* Field() const;

private:
    friend class TcxGridDBColumn;
    explicit TcxGridItemDataBinding(TcxGridDBColumn& column) : column_(column) {}
    TcxGridDBColumn& column_;
    QString fieldName_;
};

class TcxGridColumnOptions {
public:
    // The column's cells may be edited (when the view allows editing).
    bool Editing() const { return editing_; }
    void SetEditing(bool editing);

private:
    friend class TcxGridDBColumn;
    explicit TcxGridColumnOptions(TcxGridDBColumn& column) : column_(column) {}
    TcxGridDBColumn& column_;
    bool editing_ = true;
};

// A column of a rich grid view: a component of its own (the screens name
// them), made by the view's CreateColumn and kept in the view's order.
class TcxGridDBColumn : public db::TComponent {
public:
    ~TcxGridDBColumn() override;
    QString ClassName() const override { return QStringLiteral("TcxGridDBColumn"); }

    TcxGridDBTableView* GridView() const { return view_; }
    // Position among the view's columns.
    int Index() const;
    void SetIndex(int index);

    // Empty: the field's display label.
    QString Caption() const;
    void SetCaption(const QString& caption);
    TcxGridItemDataBinding& DataBinding() { return binding_; }
    const TcxGridItemDataBinding& DataBinding() const { return binding_; }
    TcxGridColumnOptions& Options() { return options_; }
    const TcxGridColumnOptions& Options() const { return options_; }

    // Pixels; 0 until set: sized from the field.
    int Width() const;
    void SetWidth(int width);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int width);
    // Whether the column shows (a banded column also needs its band shown).
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    virtual bool IsShown() const { return visible_; }

    // A mark the screen sorts by; the view does not reorder rows itself.
    TcxDataSortOrder SortOrder() const { return sortOrder_; }
    void SetSortOrder(TcxDataSortOrder order);

    TAlignment HeaderAlignmentHorz() const { return headerAlignment_; }
    void SetHeaderAlignmentHorz(TAlignment alignment);
    // Cell alignment; unset: the field's (numbers to the right).
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    bool AlignmentAssigned() const { return alignmentSet_; }

    // Shows the field as a check box: ticked for valueChecked.
    void SetCheckBoxProperties(const QString& valueChecked, const QString& valueUnchecked);
    bool IsCheckBox() const { return checkBox_; }
    QString ValueChecked() const { return valueChecked_; }
    QString ValueUnchecked() const { return valueUnchecked_; }

protected:
    friend class TcxGridDBTableView;
    TcxGridDBColumn(db::TComponent* owner, TcxGridDBTableView* view);
    void contentChanged();
    void layoutChanged();

private:
    friend class TcxGridItemDataBinding;
    friend class TcxGridColumnOptions;

    TcxGridDBTableView* view_;
    TcxGridItemDataBinding binding_;
    TcxGridColumnOptions options_;
    QString caption_;
    int width_ = 0;
    int minWidth_ = 0;
    bool visible_ = true;
    TcxDataSortOrder sortOrder_ = soNone;
    TAlignment headerAlignment_ = taLeftJustify;
    TAlignment alignment_ = taLeftJustify;
    bool alignmentSet_ = false;
    bool checkBox_ = false;
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
};

// A column of a banded view: it sits in one of the view's bands.
class TcxGridDBBandedColumn : public TcxGridDBColumn {
public:
    QString ClassName() const override { return QStringLiteral("TcxGridDBBandedColumn"); }

    int BandIndex() const { return bandIndex_; }
    void SetBandIndex(int index);
    bool IsShown() const override;

protected:
    friend class TcxGridDBBandedTableView;
    TcxGridDBBandedColumn(db::TComponent* owner, TcxGridDBTableView* view) : TcxGridDBColumn(owner, view) {}

private:
    int bandIndex_ = 0;
};

} // namespace ui
