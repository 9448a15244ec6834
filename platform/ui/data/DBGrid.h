#pragma once

#include "TextWidths.h"
#include "ui/WinControl.h"

#include <QFlags>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class TDataSource;
class TField;
} // namespace db

namespace ui {

class DataSetModel;
class GridTableView;
class TColumn;
class TDBGrid;

enum TDBGridOption {
    dgEditing = 0x001,
    dgTitles = 0x002,
    dgIndicator = 0x004,
    dgColumnResize = 0x008,
    dgColLines = 0x010,
    dgRowLines = 0x020,
    dgTabs = 0x040,
    dgRowSelect = 0x080,
    dgAlwaysShowSelection = 0x100,
    dgConfirmDelete = 0x200,
    dgCancelOnExit = 0x400,
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

// csDefault: the columns follow the dataset's visible fields, rebuilt each
// time it opens; csCustomized: the columns were set up by code.
enum TDBGridColumnsState { csDefault, csCustomized };

using TDBGridClickEvent = std::function<void(TColumn* column)>;

// The caption over a column.
class TColumnTitle {
public:
    QString Caption() const;
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

private:
    friend class TColumn;
    friend class TDBGrid;
    explicit TColumnTitle(TColumn& column) : column_(column) {}
    TColumn& column_;
    QString caption_;
    TAlignment alignment_ = taLeftJustify;
};

// One column of a plain data grid: a field by name, a title, a width in
// pixels and a visibility. It knows its grid.
class TColumn {
public:
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;
    QString ClassName() const { return QStringLiteral("TColumn"); }

    TDBGrid* Grid() const { return &grid_; }
    int Index() const;

    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field while the dataset is open; null otherwise.
    db::TField* Field() const;

    TColumnTitle& Title() { return title_; }
    const TColumnTitle& Title() const { return title_; }
    // 0 until set: the field's display width in characters.
    int Width() const;
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Unset: the field's alignment (numbers to the right).
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

private:
    friend class TDBGrid;
    friend class TDBGridColumns;
    friend class TColumnTitle;
    explicit TColumn(TDBGrid& grid) : grid_(grid), title_(*this) {}
    void contentChanged();

    TDBGrid& grid_;
    QString fieldName_;
    TColumnTitle title_;
    int width_ = 0;
    bool visible_ = true;
    bool alignmentSet_ = false;
    TAlignment alignment_ = taLeftJustify;
    bool readOnly_ = false;
};

class TDBGridColumns {
public:
    int Count() const { return static_cast<int>(columns_.size()); }
    TColumn* Items(int index) const { return columns_.at(static_cast<size_t>(index)).get(); }
    TColumn* operator[](int index) const { return Items(index); }
    // Adding a column customizes the grid: the default columns go.
    TColumn* Add();
    void Clear();
    TDBGridColumnsState State() const { return state_; }
    // csDefault brings the field columns back.
    void SetState(TDBGridColumnsState state);

private:
    friend class TDBGrid;
    friend class TColumn;
    explicit TDBGridColumns(TDBGrid& grid) : grid_(grid) {}
    TDBGrid& grid_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    TDBGridColumnsState state_ = csDefault;
};

// The plain data grid: a table over a data source's dataset, one row per
// fetched record (more are fetched as it scrolls), the current row on the
// current record.
class TDBGrid : public TWinControl {
public:
    explicit TDBGrid(db::TComponent* owner);
    ~TDBGrid() override;
    QString ClassName() const override { return QStringLiteral("TDBGrid"); }

    db::TDataSource* DataSource() const;
    void SetDataSource(db::TDataSource* source);

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    // The number of columns (as Columns().Count()): SelectedIndex runs from
    // 0 to FieldCount() - 1.
    int FieldCount() const { return columns_.Count(); }

    // The selected column's index in Columns; settable.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    db::TField* SelectedField() const;

    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    // True: no cell can be edited.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // A click on a column's title; the column knows its field and grid.
    TDBGridClickEvent OnTitleClick;
    TNotifyEvent OnDblClick;
    // OnKeyDown, OnEnter and OnExit are inherited.

    GridTableView* Table() const;
    DataSetModel* Model() const { return model_.get(); }

private:
    friend class TColumn;
    friend class TColumnTitle;
    friend class TDBGridColumns;
    void columnsChanged();
    void layoutChanged();
    void applyLayout();
    void applyOptions();
    void rebuildDefaultColumns();
    int defaultWidth(const TColumn& column) const;
    mutable TextWidths textWidths_;
    void titleClicked(int section);
    void sectionResized(int section, int size);

    std::unique_ptr<DataSetModel> model_;
    TDBGridColumns columns_;
    TDBGridOptions options_;
    bool readOnly_ = false;
    bool applyingLayout_ = false;
};

} // namespace ui
