/*
 * Holds the settings of a grid column and reports their changes to its view. Changes of content go
 * through contentChanged and those of width, visibility, sorting or band through layoutChanged;
 * both do nothing when the column has no view. The caption and alignment fall back on the field,
 * which the data binding finds through the view's data controller.
 */
#include "CxGridColumn.h"

#include "CxGridTableView_p.h"

#include "db/DataSet.h"
#include "db/Fields.h"

#include <algorithm>

namespace ui {

namespace {

TcxGridDBTableViewPrivate& viewParts(const TcxGridDBTableView& view) { return TcxGridDBTableViewPrivate::Of(view); }

} // namespace

void TcxGridItemDataBinding::SetFieldName(const QString& name)
{
    fieldName_ = name;
    column_.contentChanged();
}

// The field is looked up by name on each call and not kept, so a change of data set leaves no old
// pointer behind. Without a view, a data set or a name the result is null.
db::TField* TcxGridItemDataBinding::Field() const
{
    TcxGridDBTableView* view = column_.GridView();
    db::TDataSet* ds = view ? view->DataController().DataSet() : nullptr;
    return ds && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

void TcxGridColumnOptions::SetEditing(bool editing)
{
    editing_ = editing;
    column_.contentChanged();
}

TcxGridDBColumn::TcxGridDBColumn(db::TComponent* owner, TcxGridDBTableView* view)
    : db::TComponent(owner), view_(view), binding_(*this), options_(*this)
{
}

TcxGridDBColumn::~TcxGridDBColumn()
{
    if (view_)
        viewParts(*view_).ColumnGone(this);
}

int TcxGridDBColumn::Index() const { return view_ ? viewParts(*view_).IndexOf(this) : -1; }

void TcxGridDBColumn::SetIndex(int index)
{
    if (view_)
        viewParts(*view_).MoveColumn(this, index);
}

QString TcxGridDBColumn::Caption() const
{
    // An empty caption means none was set, so setting it to empty brings back the field's label
    // or, without a field, its name.
    if (!caption_.isEmpty())
        return caption_;
    if (db::TField* field = binding_.Field())
        return field->DisplayLabel();
    return binding_.FieldName();
}

void TcxGridDBColumn::SetCaption(const QString& caption)
{
    caption_ = caption;
    contentChanged();
}

// A stored width of 0 stands for the default width. The minimum is applied on reading and leaves
// width_ as it was: 30 with a minimum of 50 gives 50, and 30 again once the minimum drops to 20.
int TcxGridDBColumn::Width() const
{
    if (width_ > 0)
        return std::max(width_, minWidth_);
    return std::max(view_ ? viewParts(*view_).DefaultWidth(*this) : 64, minWidth_);
}

void TcxGridDBColumn::SetWidth(int width)
{
    width_ = std::max(0, width);
    layoutChanged();
}

void TcxGridDBColumn::SetMinWidth(int width)
{
    minWidth_ = std::max(0, width);
    layoutChanged();
}

void TcxGridDBColumn::SetVisible(bool visible)
{
    visible_ = visible;
    layoutChanged();
}

void TcxGridDBColumn::SetSortOrder(TcxDataSortOrder order)
{
    sortOrder_ = order;
    layoutChanged();
}

void TcxGridDBColumn::SetHeaderAlignmentHorz(TAlignment alignment)
{
    headerAlignment_ = alignment;
    contentChanged();
}

// Once SetAlignment has been called its value holds, even if it is taLeftJustify. Until then a
// right-justified field gives right and everything else left, a centred field included.
TAlignment TcxGridDBColumn::Alignment() const
{
    if (alignmentSet_)
        return alignment_;
    db::TField* field = binding_.Field();
    if (field && field->Alignment() == db::TAlignment::taRightJustify)
        return taRightJustify;
    return taLeftJustify;
}

void TcxGridDBColumn::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    alignmentSet_ = true;
    contentChanged();
}

void TcxGridDBColumn::SetCheckBoxProperties(const QString& valueChecked, const QString& valueUnchecked)
{
    checkBox_ = true;
    valueChecked_ = valueChecked;
    valueUnchecked_ = valueUnchecked;
    contentChanged();
}

void TcxGridDBColumn::contentChanged()
{
    if (view_)
        viewParts(*view_).ColumnsChanged();
}

void TcxGridDBColumn::layoutChanged()
{
    if (view_)
        viewParts(*view_).LayoutChanged();
}

void TcxGridDBBandedColumn::SetBandIndex(int index)
{
    // A negative index becomes 0. There is no upper limit, so a column can be assigned to a band
    // before that band is added.
    bandIndex_ = std::max(0, index);
    layoutChanged();
}

} // namespace ui
