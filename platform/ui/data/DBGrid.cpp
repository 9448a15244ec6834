#include "DBGrid.h"

#include "DataSetModel.h"
#include "GridTableView.h"

#include "ui/Guard.h"

#include "db/DataSet.h"
#include "db/Fields.h"

#include <QHeaderView>
#include <algorithm>

namespace ui {

namespace {

TAlignment fromDb(db::TAlignment alignment)
{
    switch (alignment) {
    case db::TAlignment::taRightJustify: return taRightJustify;
    case db::TAlignment::taCenter: return taCenter;
    case db::TAlignment::taLeftJustify: break;
    }
    return taLeftJustify;
}

} // namespace

// ---------------------------------------------------------------- title

QString TColumnTitle::Caption() const
{
    if (!caption_.isEmpty())
        return caption_;
    if (db::TField* field = column_.Field())
        return field->DisplayLabel();
    return column_.FieldName();
}

void TColumnTitle::SetCaption(const QString& caption)
{
    caption_ = caption;
    column_.contentChanged();
}

void TColumnTitle::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    column_.contentChanged();
}

// ---------------------------------------------------------------- column

int TColumn::Index() const
{
    const auto& columns = grid_.columns_.columns_;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void TColumn::SetFieldName(const QString& name)
{
    fieldName_ = name;
    contentChanged();
}

db::TField* TColumn::Field() const
{
    db::TDataSet* ds = grid_.model_->ActiveDataSet();
    return ds && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

int TColumn::Width() const { return width_ > 0 ? width_ : grid_.defaultWidth(*this); }

void TColumn::SetWidth(int width)
{
    width_ = std::max(0, width);
    grid_.layoutChanged();
}

void TColumn::SetVisible(bool visible)
{
    visible_ = visible;
    grid_.layoutChanged();
}

TAlignment TColumn::Alignment() const
{
    if (alignmentSet_)
        return alignment_;
    db::TField* field = Field();
    return field ? fromDb(field->Alignment()) : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    alignmentSet_ = true;
    contentChanged();
}

void TColumn::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    contentChanged();
}

void TColumn::contentChanged() { grid_.columnsChanged(); }

// ---------------------------------------------------------------- columns

TColumn* TDBGridColumns::Add()
{
    if (state_ == csDefault) {
        columns_.clear();
        state_ = csCustomized;
    }
    columns_.push_back(std::unique_ptr<TColumn>(new TColumn(grid_)));
    grid_.columnsChanged();
    return columns_.back().get();
}

void TDBGridColumns::Clear()
{
    columns_.clear();
    grid_.columnsChanged();
}

void TDBGridColumns::SetState(TDBGridColumnsState state)
{
    state_ = state;
    if (state == csDefault)
        grid_.rebuildDefaultColumns();
}

// ---------------------------------------------------------------- grid

TDBGrid::TDBGrid(db::TComponent* owner)
    : TWinControl(owner, new GridTableView), model_(std::make_unique<DataSetModel>(this)), columns_(*this),
      options_(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
               dgConfirmDelete | dgCancelOnExit)
{
    GridTableView* table = Table();
    table->resize(320, 120);
    table->SetDataModel(model_.get());
    QObject::connect(model_.get(), &DataSetModel::activeChanged, table, [this](bool active) {
        if (!active)
            return;
        if (columns_.State() == csDefault)
            rebuildDefaultColumns();
        // Default widths follow the fields' display widths.
        applyLayout();
    });
    QObject::connect(model_.get(), &QAbstractItemModel::modelReset, table, [this] { applyLayout(); });
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table,
                     [this](int section) { titleClicked(section); });
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table,
                     [this](int section, int, int size) { sectionResized(section, size); });
    table->OnDoubleClick = [this] {
        if (OnDblClick)
            Guarded(this, [this] { OnDblClick(this); });
    };
    applyOptions();
}

TDBGrid::~TDBGrid()
{
    if (GridTableView* table = Table())
        table->SetDataModel(nullptr);
}

GridTableView* TDBGrid::Table() const { return static_cast<GridTableView*>(Widget()); }

db::TDataSource* TDBGrid::DataSource() const { return model_->DataSource(); }

void TDBGrid::SetDataSource(db::TDataSource* source) { model_->SetDataSource(source); }

void TDBGrid::rebuildDefaultColumns()
{
    QStringList names;
    if (db::TDataSet* ds = model_->ActiveDataSet())
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible())
                names << ds->Fields(i)->FieldName();
    // Columns are reused in place: a title-click handler that reopens the
    // query still holds its column afterwards.
    auto& columns = columns_.columns_;
    if (columns.size() > static_cast<size_t>(names.size()))
        columns.resize(static_cast<size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (static_cast<size_t>(i) == columns.size())
            columns.push_back(std::unique_ptr<TColumn>(new TColumn(*this)));
        TColumn& column = *columns[static_cast<size_t>(i)];
        if (column.fieldName_ != names.at(i)) {
            column.fieldName_ = names.at(i);
            column.width_ = 0;
        }
    }
    columnsChanged();
}

int TDBGrid::defaultWidth(const TColumn& column) const
{
    GridTableView* table = Table();
    if (!table)
        return 64;
    const QFont font = table->font();
    db::TField* field = column.Field();
    const int characters = field ? field->DisplayWidth() : 10;
    const int byContent = characters * textWidths_.Of(font, QStringLiteral("0")) + 4;
    const int byTitle = textWidths_.Of(font, column.Title().Caption()) + 8;
    return std::max(byContent, byTitle);
}

void TDBGrid::columnsChanged()
{
    std::vector<TDataColumnSpec> specs;
    specs.reserve(columns_.columns_.size());
    for (const auto& column : columns_.columns_) {
        TDataColumnSpec columnLayout;
        columnLayout.FieldName = column->FieldName();
        columnLayout.Caption = column->Title().caption_;
        columnLayout.HeaderAlignment = CellAlignment(column->Title().Alignment());
        if (column->alignmentSet_)
            columnLayout.Alignment = CellAlignment(column->alignment_);
        columnLayout.Editable = !column->ReadOnly();
        specs.push_back(std::move(columnLayout));
    }
    model_->SetColumns(std::move(specs));
}

void TDBGrid::layoutChanged() { applyLayout(); }

void TDBGrid::applyLayout()
{
    GridTableView* table = Table();
    if (!table || applyingLayout_)
        return;
    applyingLayout_ = true;
    for (int i = 0; i < columns_.Count(); ++i) {
        const TColumn* column = columns_.Items(i);
        table->setColumnHidden(i, !column->Visible());
        if (column->Visible())
            table->setColumnWidth(i, column->Width());
    }
    applyingLayout_ = false;
}

void TDBGrid::sectionResized(int section, int size)
{
    // A width the user drags becomes the column's width.
    if (applyingLayout_ || section < 0 || section >= columns_.Count() || size <= 0)
        return;
    columns_.Items(section)->width_ = size;
}

void TDBGrid::SetOptions(TDBGridOptions options)
{
    options_ = options;
    applyOptions();
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    applyOptions();
}

void TDBGrid::applyOptions()
{
    GridTableView* table = Table();
    if (!table)
        return;
    table->horizontalHeader()->setVisible(options_.testFlag(dgTitles));
    table->verticalHeader()->setVisible(options_.testFlag(dgIndicator));
    table->verticalHeader()->setFixedWidth(options_.testFlag(dgIndicator) ? 14 : 0);
    model_->SetShowsIndicator(options_.testFlag(dgIndicator));
    table->SetGridLines(options_.testFlag(dgRowLines), options_.testFlag(dgColLines));
    table->setSelectionBehavior(options_.testFlag(dgRowSelect) ? QAbstractItemView::SelectRows
                                                               : QAbstractItemView::SelectItems);
    table->setTabKeyNavigation(options_.testFlag(dgTabs));
    table->horizontalHeader()->setSectionResizeMode(options_.testFlag(dgColumnResize) ? QHeaderView::Interactive
                                                                                      : QHeaderView::Fixed);
    const bool editing = !readOnly_ && options_.testFlag(dgEditing) && !options_.testFlag(dgRowSelect);
    model_->SetEditingAllowed(editing);
    table->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
    applyLayout();
}

int TDBGrid::SelectedIndex() const
{
    GridTableView* table = Table();
    return table ? std::min(table->FocusedColumn(), std::max(0, columns_.Count() - 1)) : 0;
}

void TDBGrid::SetSelectedIndex(int index)
{
    GridTableView* table = Table();
    if (!table || columns_.Count() == 0)
        return;
    table->SetFocusedColumn(std::clamp(index, 0, columns_.Count() - 1));
}

db::TField* TDBGrid::SelectedField() const
{
    const int index = SelectedIndex();
    return index < columns_.Count() ? columns_.Items(index)->Field() : nullptr;
}

void TDBGrid::titleClicked(int section)
{
    if (!OnTitleClick || section < 0 || section >= columns_.Count())
        return;
    TColumn* column = columns_.Items(section);
    Guarded(this, [this, column] { OnTitleClick(column); });
}

} // namespace ui
