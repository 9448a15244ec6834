#include "CxGridTableView_p.h"

#include "CxGrid.h"
#include "DataSetModel.h"
#include "GridTableView.h"
#include "GridTexts.h"

#include "ui/Colors.h"
#include "ui/Guard.h"
#include "ui/MessageDlg.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Fields.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include "CxGridFooter.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

bool isWindowSwitch(const QFocusEvent* event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

QString colorRule(const char* property, const QColor& color)
{
    return color.isValid() ? QStringLiteral("%1: %2;").arg(QLatin1String(property), color.name()) : QString();
}

// Colours of a style that are assigned, as style-sheet rules.
QString styleRules(const TcxStyle* style)
{
    if (!style)
        return QString();
    QString rules;
    if (style->AssignedValues().testFlag(svColor))
        rules += colorRule("background-color", style->Color());
    if (style->AssignedValues().testFlag(svTextColor))
        rules += colorRule("color", style->TextColor());
    return rules;
}

void layer(TcxGridDBTableView::CellLook& look, const TcxStyle* style)
{
    if (!style)
        return;
    if (style->AssignedValues().testFlag(svColor))
        look.Background = style->Color();
    if (style->AssignedValues().testFlag(svTextColor))
        look.Text = style->TextColor();
    if (style->AssignedValues().testFlag(svFont))
        look.Font = style->Font().ToQFont();
}

} // namespace

// The view's widget: the group-by box, the band strip (banded views) and
// the table, top to bottom.
class CxViewFrame : public QFrame {
public:
    explicit CxViewFrame()
    {
        setFrameStyle(QFrame::NoFrame);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        groupByBox = new QLabel(this);
        groupByBox->setContentsMargins(8, 6, 8, 6);
        groupByBox->setAutoFillBackground(true);
        bandStrip = new BandStrip(this);
        bandStrip->hide();
        table = new GridTableView(this);
        layout->addWidget(groupByBox);
        layout->addWidget(bandStrip);
        layout->addWidget(table, 1);
        setFocusProxy(table);
    }

    class BandStrip : public QWidget {
    public:
        using QWidget::QWidget;
        std::function<void(QPainter&)> OnPaint;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            if (OnPaint)
                OnPaint(painter);
        }
    };

    QLabel* groupByBox = nullptr;
    BandStrip* bandStrip = nullptr;
    GridTableView* table = nullptr;
};

namespace {

// Hands the table's focus, key and size events to its view.
class TableEventForwarder : public QObject {
public:
    TableEventForwarder(QObject* parent, std::function<bool(QEvent*)> handler)
        : QObject(parent), handler_(std::move(handler))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override { return handler_ && handler_(event); }
    void Detach() { handler_ = nullptr; }

private:
    std::function<bool(QEvent*)> handler_;
};

} // namespace

// ---------------------------------------------------------------- parts

db::TDataSource* TcxGridDBDataController::DataSource() const { return d_.model->DataSource(); }

void TcxGridDBDataController::SetDataSource(db::TDataSource* source) { d_.model->SetDataSource(source); }

db::TDataSet* TcxGridDBDataController::DataSet() const { return d_.model->ActiveDataSet(); }

TcxGridDBColumn* TcxGridTableController::FocusedColumn() const
{
    GridTableView* table = d_.view.Table();
    if (!table || d_.columns.empty())
        return nullptr;
    const int column = table->FocusedColumn();
    return column >= 0 && column < d_.view.ColumnCount() ? d_.view.Columns(column) : nullptr;
}

void TcxGridTableController::SetFocusedColumn(TcxGridDBColumn* column)
{
    GridTableView* table = d_.view.Table();
    const int index = d_.IndexOf(column);
    if (table && index >= 0)
        table->SetFocusedColumn(index);
}

int TcxGridTableController::FocusedRecordIndex() const { return d_.model->CurrentRow(); }

void TcxGridTableController::SetFocusedRecordIndex(int row) { d_.model->SelectRow(row); }

void TcxGridTableOptionsData::SetEditing(bool on)
{
    editing_ = on;
    d_.ApplyOptions();
}

void TcxGridTableOptionsView::SetGroupByBox(bool on)
{
    groupByBox_ = on;
    d_.ApplyOptions();
}

void TcxGridTableOptionsView::SetHeader(bool on)
{
    header_ = on;
    d_.ApplyOptions();
}

void TcxGridTableOptionsView::SetIndicator(bool on)
{
    indicator_ = on;
    d_.ApplyOptions();
}

void TcxGridTableOptionsView::SetColumnAutoWidth(bool on)
{
    columnAutoWidth_ = on;
    d_.ApplyOptions();
}

void TcxGridTableOptionsView::SetGridLines(bool on)
{
    gridLines_ = on;
    d_.ApplyOptions();
}

void TcxGridTableOptionsView::SetFooter(bool on)
{
    footer_ = on;
    d_.ApplyOptions();
}

void TcxGridTableOptionsView::SetNoDataToDisplayInfoText(bool on)
{
    noDataText_ = on;
    d_.ApplyTexts();
}

void TcxGridTableOptionsCustomize::SetColumnSizing(bool on)
{
    columnSizing_ = on;
    d_.ApplyOptions();
}

// ---------------------------------------------------------------- the view's private part

TcxGridDBTableViewPrivate::TcxGridDBTableViewPrivate(TcxGridDBTableView& owner)
    : view(owner), model(std::make_unique<DataSetModel>(&owner))
{
}

int TcxGridDBTableViewPrivate::IndexOf(const TcxGridDBColumn* column) const
{
    const auto it = std::find(columns.begin(), columns.end(), column);
    return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

void TcxGridDBTableViewPrivate::ColumnGone(TcxGridDBColumn* column)
{
    std::erase(columns, column);
    ColumnsChanged();
}

void TcxGridDBTableViewPrivate::MoveColumn(TcxGridDBColumn* column, int index)
{
    const int from = IndexOf(column);
    if (from < 0)
        return;
    columns.erase(columns.begin() + from);
    index = std::clamp(index, 0, view.ColumnCount());
    columns.insert(columns.begin() + index, column);
    ColumnsChanged();
}

int TcxGridDBTableViewPrivate::DefaultWidth(const TcxGridDBColumn& column) const
{
    const QFont font = view.contentFont();
    db::TField* field = column.DataBinding().Field();
    const int characters = field ? std::min(field->DisplayWidth(), 40) : 10;
    return std::max(characters * textWidths.Of(font, QStringLiteral("0")) + 8,
                    textWidths.Of(font, column.Caption()) + 12);
}

// ---------------------------------------------------------------- view

TcxGridDBTableView::TcxGridDBTableView(db::TComponent* owner)
    : TWinControl(owner, new CxViewFrame), d_(std::make_unique<TcxGridDBTableViewPrivate>(*this)), dataController_(*d_),
      controller_(*d_), optionsData_(*d_), optionsView_(*d_), optionsCustomize_(*d_)
{
    CxViewFrame* frame = Frame();
    GridTableView* table = frame->table;
    frame->resize(250, 200);
    table->SetDataModel(d_->model.get());
    // Cells take the view's styles: content, striped rows, selection.
    table->SetCellLook([this](const QModelIndex& index, bool selected) {
        const CellLook look = ContentLook(index.row(), index.column(), selected);
        return FastCellDelegate::CellLook{look.Background, look.Text, look.Font};
    });
    d_->tableEvents = new TableEventForwarder(table, [this](QEvent* event) { return tableEvent(event); });
    table->installEventFilter(d_->tableEvents);
    QObject::connect(d_->model.get(), &QAbstractItemModel::modelReset, table, [this] { applyLayout(); });
    // Default widths follow the fields' display widths.
    QObject::connect(d_->model.get(), &DataSetModel::activeChanged, table, [this](bool active) {
        if (active)
            applyLayout();
    });
    QHeaderView* header = table->horizontalHeader();
    QObject::connect(header, &QHeaderView::sectionClicked, table,
                     [this](int section) { headerSectionClicked(section); });
    QObject::connect(header, &QHeaderView::sectionResized, table,
                     [this](int section, int, int size) { sectionResized(section, size); });
    QObject::connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, table, [this] { UpdateBandStrip(); });
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QHeaderView::customContextMenuRequested, table,
                     [this](const QPoint& position) { showHeaderMenu(position); });
    table->OnDoubleClick = [this] {
        if (OnDblClick)
            Guarded(this, [this] { OnDblClick(this); });
    };
    table->OnFocusedColumnChanged = [this](int column) {
        if (OnFocusedItemChanged && column >= 0 && column < ColumnCount())
            Guarded(this, [this, column] { OnFocusedItemChanged(this, Columns(column)); });
    };
    QObject::connect(&GridTextsNotifier::Instance(), &GridTextsNotifier::changed, table, [this] { applyTexts(); });
    styles_.OnChanged = [this] { applyStyles(); };
    applyOptions();
    applyTexts();
    applyStyles();
}

TcxGridDBTableView::~TcxGridDBTableView()
{
    styles_.OnChanged = nullptr;
    if (d_->level)
        d_->level->viewGone(this);
    for (TcxGridDBColumn* column : d_->columns)
        column->view_ = nullptr;
    d_->columns.clear();
    if (auto* forwarder = dynamic_cast<TableEventForwarder*>(d_->tableEvents.data()))
        forwarder->Detach();
    if (CxViewFrame* frame = Frame())
        frame->table->SetDataModel(nullptr);
}

CxViewFrame* TcxGridDBTableView::Frame() const { return static_cast<CxViewFrame*>(Widget()); }

GridTableView* TcxGridDBTableView::Table() const
{
    CxViewFrame* frame = Frame();
    return frame ? frame->table : nullptr;
}

int TcxGridDBTableView::ColumnCount() const { return static_cast<int>(d_->columns.size()); }

TcxGridDBColumn* TcxGridDBTableView::Columns(int index) const { return d_->columns.at(static_cast<size_t>(index)); }

TcxGridLevel* TcxGridDBTableView::Level() const { return d_->level; }

DataSetModel* TcxGridDBTableView::Model() const { return d_->model.get(); }

TcxGridDBColumn* TcxGridDBTableView::NewColumn(db::TComponent* owner) { return new TcxGridDBColumn(owner, this); }

TcxGridDBColumn* TcxGridDBTableView::CreateColumn(db::TComponent* owner)
{
    TcxGridDBColumn* column = NewColumn(owner ? owner : (Owner() ? Owner() : this));
    d_->columns.push_back(column);
    ColumnsChanged();
    return column;
}

TcxGridDBColumn* TcxGridDBTableView::GetColumnByFieldName(const QString& fieldName) const
{
    for (TcxGridDBColumn* column : d_->columns)
        if (column->DataBinding().FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    return nullptr;
}

int TcxGridDBTableView::VisibleColumnCount() const
{
    return static_cast<int>(
        std::count_if(d_->columns.begin(), d_->columns.end(), [](auto* c) { return c->IsShown(); }));
}

TcxGridDBColumn* TcxGridDBTableView::VisibleColumns(int index) const
{
    for (TcxGridDBColumn* column : d_->columns)
        if (column->IsShown() && index-- == 0)
            return column;
    return nullptr;
}

void TcxGridDBTableView::ColumnsChanged()
{
    const int focused = Table() ? Table()->FocusedColumn() : 0;
    std::vector<TDataColumnSpec> specs;
    specs.reserve(d_->columns.size());
    for (const TcxGridDBColumn* column : d_->columns) {
        TDataColumnSpec columnLayout;
        columnLayout.FieldName = column->DataBinding().FieldName();
        columnLayout.Caption = column->caption_;
        columnLayout.HeaderAlignment = CellAlignment(column->HeaderAlignmentHorz());
        if (column->AlignmentAssigned())
            columnLayout.Alignment = CellAlignment(column->Alignment());
        columnLayout.Editable = column->Options().Editing();
        columnLayout.CheckBox = column->IsCheckBox();
        columnLayout.ValueChecked = column->ValueChecked();
        columnLayout.ValueUnchecked = column->ValueUnchecked();
        specs.push_back(std::move(columnLayout));
    }
    d_->model->SetColumns(std::move(specs));
    applyOwnSort();
    if (GridTableView* table = Table())
        table->SetFocusedColumn(std::min(focused, std::max(0, ColumnCount() - 1)));
}

void TcxGridDBTableView::LayoutChanged()
{
    applyLayout();
    applyOwnSort();
}

// The rows follow the column marked with a sort order. A screen that
// handles header clicks orders its query itself (and keeps reading it as
// the user scrolls): the view then only marks the column.
void TcxGridDBTableView::applyOwnSort()
{
    if (!OnColumnHeaderClick) {
        for (int i = 0; i < ColumnCount(); ++i) {
            const TcxGridDBColumn* column = Columns(i);
            if (column->IsShown() && column->SortOrder() != soNone) {
                d_->model->SortRows(i, column->SortOrder() == soAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
                return;
            }
        }
    }
    d_->model->SortRows(-1, Qt::AscendingOrder);
}

CxGridFooter& TcxGridDBTableView::Footer()
{
    if (!d_->footer) {
        CxViewFrame* frame = Frame();
        d_->footer = new CxGridFooter(*this, frame);
        frame->layout()->addWidget(d_->footer);
        d_->footer->setVisible(optionsView_.Footer());
        const auto refresh = [this] { d_->footer->Refresh(); };
        QObject::connect(d_->model.get(), &QAbstractItemModel::modelReset, d_->footer, refresh);
        QObject::connect(d_->model.get(), &QAbstractItemModel::rowsInserted, d_->footer, refresh);
        QObject::connect(d_->model.get(), &QAbstractItemModel::rowsRemoved, d_->footer, refresh);
        QObject::connect(d_->model.get(), &DataSetModel::activeChanged, d_->footer, refresh);
        QHeaderView* header = frame->table->horizontalHeader();
        QObject::connect(header, &QHeaderView::sectionResized, d_->footer, [this] { d_->footer->update(); });
        QObject::connect(frame->table->horizontalScrollBar(), &QScrollBar::valueChanged, d_->footer,
                         [this] { d_->footer->update(); });
    }
    return *d_->footer;
}

void TcxGridDBTableView::SetBandStripPainter(std::function<void(QPainter&)> painter)
{
    CxViewFrame* frame = Frame();
    if (!frame)
        return;
    frame->bandStrip->setVisible(static_cast<bool>(painter));
    frame->bandStrip->setMinimumHeight(frame->table->horizontalHeader()->sizeHint().height());
    frame->bandStrip->OnPaint = std::move(painter);
    frame->bandStrip->update();
}

void TcxGridDBTableView::UpdateBandStrip()
{
    if (CxViewFrame* frame = Frame())
        frame->bandStrip->update();
}

QRect TcxGridDBTableView::HeaderSectionRect(int column) const
{
    CxViewFrame* frame = Frame();
    if (!frame || column < 0 || column >= ColumnCount())
        return QRect();
    QHeaderView* header = frame->table->horizontalHeader();
    const int left = header->mapTo(frame, QPoint(0, 0)).x() - frame->bandStrip->x();
    return QRect(left + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                 frame->bandStrip->height());
}

void TcxGridDBTableView::applyLayout()
{
    GridTableView* table = Table();
    if (!table || d_->applyingLayout)
        return;
    d_->applyingLayout = true;
    QHeaderView* header = table->horizontalHeader();
    int sorted = -1;
    for (int i = 0; i < ColumnCount(); ++i) {
        const TcxGridDBColumn* column = Columns(i);
        table->setColumnHidden(i, !column->IsShown());
        if (column->IsShown())
            table->setColumnWidth(i, column->Width());
        if (sorted < 0 && column->SortOrder() != soNone && column->IsShown())
            sorted = i;
    }
    header->setSortIndicatorShown(sorted >= 0);
    if (sorted >= 0)
        header->setSortIndicator(sorted, Columns(sorted)->SortOrder() == soAscending ? Qt::AscendingOrder
                                                                                     : Qt::DescendingOrder);
    d_->applyingLayout = false;
    applyAutoWidth();
    UpdateBandStrip();
}

void TcxGridDBTableView::applyAutoWidth()
{
    GridTableView* table = Table();
    if (!table || !optionsView_.ColumnAutoWidth() || d_->applyingLayout)
        return;
    std::vector<int> shown;
    int total = 0;
    for (int i = 0; i < ColumnCount(); ++i)
        if (Columns(i)->IsShown()) {
            shown.push_back(i);
            total += Columns(i)->Width();
        }
    const int available = table->viewport()->width();
    if (shown.empty() || total <= 0 || available <= 0)
        return;
    d_->applyingLayout = true;
    int used = 0;
    for (size_t k = 0; k < shown.size(); ++k) {
        const int i = shown[k];
        const int width = k + 1 == shown.size() ? available - used : Columns(i)->Width() * available / total;
        table->setColumnWidth(i, std::max(width, Columns(i)->MinWidth()));
        used += width;
    }
    d_->applyingLayout = false;
    UpdateBandStrip();
}

void TcxGridDBTableView::sectionResized(int section, int size)
{
    if (CxViewFrame* frame = Frame())
        frame->bandStrip->update();
    if (d_->applyingLayout || optionsView_.ColumnAutoWidth() || section < 0 || section >= ColumnCount() || size <= 0)
        return;
    Columns(section)->width_ = size;
}

void TcxGridDBTableView::applyOptions()
{
    CxViewFrame* frame = Frame();
    if (!frame)
        return;
    GridTableView* table = frame->table;
    frame->groupByBox->setVisible(optionsView_.GroupByBox());
    if (optionsView_.Footer())
        Footer().show();
    else if (d_->footer)
        d_->footer->hide();
    table->horizontalHeader()->setVisible(optionsView_.Header());
    table->verticalHeader()->setVisible(optionsView_.Indicator());
    table->verticalHeader()->setFixedWidth(optionsView_.Indicator() ? 14 : 0);
    d_->model->SetShowsIndicator(optionsView_.Indicator());
    table->SetGridLines(optionsView_.GridLines(), optionsView_.GridLines());
    table->horizontalHeader()->setSectionResizeMode(optionsCustomize_.ColumnSizing() && !optionsView_.ColumnAutoWidth()
                                                        ? QHeaderView::Interactive
                                                        : QHeaderView::Fixed);
    table->setHorizontalScrollBarPolicy(optionsView_.ColumnAutoWidth() ? Qt::ScrollBarAlwaysOff
                                                                       : Qt::ScrollBarAsNeeded);
    d_->model->SetEditingAllowed(optionsData_.Editing());
    table->setEditTriggers(optionsData_.Editing()
                               ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed
                               : QAbstractItemView::NoEditTriggers);
    applyLayout();
}

void TcxGridDBTableView::applyTexts()
{
    CxViewFrame* frame = Frame();
    if (!frame)
        return;
    frame->table->SetEmptyText(optionsView_.NoDataToDisplayInfoText() ? GridText(TGridText::NoDataInfo) : QString());
    frame->groupByBox->setText(GridText(TGridText::GroupByBoxCaption));
}

QFont TcxGridDBTableView::contentFont() const
{
    const TcxStyle* content = styles_.Effective(TcxGridStyle::Content);
    if (content && content->AssignedValues().testFlag(svFont))
        return content->Font().ToQFont();
    return Font().ToQFont();
}

void TcxGridDBTableView::applyStyles()
{
    CxViewFrame* frame = Frame();
    if (!frame)
        return;
    GridTableView* table = frame->table;
    table->setFont(contentFont());
    table->FitRowHeight();

    const TcxStyle* header = styles_.Effective(TcxGridStyle::Header);
    table->horizontalHeader()->setFont(header && header->AssignedValues().testFlag(svFont) ? header->Font().ToQFont()
                                                                                           : contentFont());
    const QString headerRules = styleRules(header);
    table->horizontalHeader()->setStyleSheet(
        headerRules.isEmpty() ? QString()
                              : QStringLiteral("QHeaderView::section { %1 border: 1px solid #a0a0a0; "
                                               "border-left: none; border-top: none; padding: 2px; }")
                                    .arg(headerRules));
    const QString indicatorRules = styleRules(styles_.Effective(TcxGridStyle::Indicator));
    table->verticalHeader()->setStyleSheet(indicatorRules.isEmpty()
                                               ? QString()
                                               : QStringLiteral("QHeaderView::section { %1 border: 1px solid #a0a0a0; "
                                                                "border-left: none; border-top: none; }")
                                                     .arg(indicatorRules));

    const TcxStyle* groupByBox = styles_.Effective(TcxGridStyle::GroupByBox);
    frame->groupByBox->setStyleSheet(
        styleRules(groupByBox).isEmpty() ? QString() : QStringLiteral("QLabel { %1 }").arg(styleRules(groupByBox)));
    if (groupByBox && groupByBox->AssignedValues().testFlag(svFont))
        frame->groupByBox->setFont(groupByBox->Font().ToQFont());

    QPalette palette = table->viewport()->palette();
    const TcxStyle* background = styles_.Effective(TcxGridStyle::Background);
    palette.setColor(QPalette::Base, background && background->AssignedValues().testFlag(svColor)
                                         ? background->Color()
                                         : table->palette().color(QPalette::Base));
    table->viewport()->setPalette(palette);
    applyLayout();
    table->viewport()->update();
}

TcxGridDBTableView::CellLook TcxGridDBTableView::ContentLook(int row, int column, bool selected) const
{
    CellLook look;
    look.Font = contentFont();
    layer(look, styles_.Effective(TcxGridStyle::Content));
    layer(look, styles_.Effective(row % 2 == 0 ? TcxGridStyle::ContentEven : TcxGridStyle::ContentOdd));
    if (OnGetContentStyle && column >= 0 && column < ColumnCount()) {
        TcxStyle* custom = nullptr;
        // Drawing must go on whatever the screen's handler does.
        try {
            // The handler reads the record, which the view's own order
            // may show at another row.
            const int record = Model() ? Model()->DataSetRow(row) : row;
            custom = OnGetContentStyle(const_cast<TcxGridDBTableView*>(this), record, Columns(column));
        } catch (...) {
            custom = nullptr;
        }
        layer(look, custom);
    }
    if (selected) {
        GridTableView* table = Table();
        const bool focused = table && (table->hasFocus() || table->isAncestorOf(QApplication::focusWidget()));
        CellLook selection;
        layer(selection, styles_.Effective(focused ? TcxGridStyle::Selection : TcxGridStyle::Inactive));
        if (selection.Background.isValid())
            look.Background = selection.Background;
        if (selection.Text.isValid())
            look.Text = selection.Text;
        else if (selection.Background.isValid())
            look.Text = QColor();
    }
    return look;
}

void TcxGridDBTableView::headerSectionClicked(int section)
{
    if (section < 0 || section >= ColumnCount())
        return;
    TcxGridDBColumn* column = Columns(section);
    Guarded(this, [this, column] { HeaderClick(column); });
}

void TcxGridDBTableView::HeaderClick(TcxGridDBColumn* column)
{
    if (d_->IndexOf(column) < 0)
        return;
    controller_.SetFocusedColumn(column);
    if (OnColumnHeaderClick)
        OnColumnHeaderClick(this, column);
    if (!optionsCustomize_.ColumnSorting() || d_->IndexOf(column) < 0)
        return;
    const TcxDataSortOrder next = column->SortOrder() == soAscending ? soDescending : soAscending;
    for (TcxGridDBColumn* other : d_->columns)
        other->sortOrder_ = other == column ? next : soNone;
    applyLayout();
    applyOwnSort();
}

void TcxGridDBTableView::ApplyBestFit(TcxGridDBColumn* only)
{
    GridTableView* table = Table();
    if (!table)
        return;
    for (int i = 0; i < ColumnCount(); ++i) {
        TcxGridDBColumn* column = Columns(i);
        if ((only && column != only) || !column->IsShown())
            continue;
        const int content = table->ContentWidth(i);
        const int title = table->horizontalHeader()->sectionSizeHint(i);
        column->width_ = std::max({content, title, column->MinWidth(), 16});
    }
    applyLayout();
}

void TcxGridDBTableView::showHeaderMenu(const QPoint& position)
{
    GridTableView* table = Table();
    if (!table)
        return;
    const int section = table->horizontalHeader()->logicalIndexAt(position);
    auto* menu = new QMenu(table);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (section >= 0 && section < ColumnCount()) {
        TcxGridDBColumn* column = Columns(section);
        QObject::connect(menu->addAction(GridText(TGridText::HeaderMenuBestFit)), &QAction::triggered, menu,
                         [this, column] { ApplyBestFit(column); });
    }
    QObject::connect(menu->addAction(GridText(TGridText::HeaderMenuBestFitAll)), &QAction::triggered, menu,
                     [this] { ApplyBestFit(); });
    menu->addSeparator();
    QAction* groupByBox = menu->addAction(GridText(TGridText::HeaderMenuGroupByBox));
    groupByBox->setCheckable(true);
    groupByBox->setChecked(optionsView_.GroupByBox());
    QObject::connect(groupByBox, &QAction::toggled, menu, [this](bool on) { optionsView_.SetGroupByBox(on); });
    menu->popup(table->horizontalHeader()->mapToGlobal(position));
}

bool TcxGridDBTableView::tableEvent(QEvent* event)
{
    GridTableView* table = Table();
    switch (event->type()) {
    case QEvent::FocusIn:
        table->viewport()->update();
        if (!isWindowSwitch(static_cast<QFocusEvent*>(event)))
            DoEnter();
        return false;
    case QEvent::FocusOut: {
        table->viewport()->update();
        QWidget* next = QApplication::focusWidget();
        // An editor opening in a cell keeps the focus in the view.
        if (!isWindowSwitch(static_cast<QFocusEvent*>(event)) && !(next && Frame()->isAncestorOf(next)))
            DoExit();
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (RunKeyHandlers(this, table, key, OnKeyDown, OnKeyPress))
            return true;
        return dataKey(key->key(), key->modifiers());
    }
    case QEvent::Resize: applyAutoWidth(); return false;
    default: return false;
    }
}

bool TcxGridDBTableView::dataKey(int key, Qt::KeyboardModifiers modifiers)
{
    db::TDataSet* ds = d_->model->ActiveDataSet();
    if (!ds)
        return false;
    if (key == Qt::Key_Insert && modifiers == Qt::NoModifier && optionsData_.Inserting() && ds->CanModify()) {
        Guarded(this, [ds] { ds->Insert(); });
        return true;
    }
    if (key == Qt::Key_Delete && modifiers == Qt::ControlModifier && optionsData_.Deleting() && ds->CanModify() &&
        ds->CurrentIndex() >= 0) {
        Guarded(this, [this, ds] {
            if (optionsData_.DeletingConfirmation() &&
                MessageDlg(GridText(TGridText::DeletingConfirmation), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) !=
                    mrYes)
                return;
            ds->Delete();
        });
        return true;
    }
    if (key == Qt::Key_Escape && ds->Editing() && (optionsData_.Editing() || optionsData_.Inserting())) {
        Guarded(this, [ds] { ds->Cancel(); });
        return true;
    }
    return false;
}

bool TcxGridDBTableView::WidgetEvent(QEvent* event)
{
    // The frame only passes focus on to its table; the table reports
    // entering and leaving.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        return false;
    return TWinControl::WidgetEvent(event);
}

void TcxGridDBTableView::ApplyColor(const QColor& color)
{
    TWinControl::ApplyColor(color);
    if (GridTableView* table = Table()) {
        QPalette palette = table->viewport()->palette();
        palette.setColor(QPalette::Base, color);
        table->viewport()->setPalette(palette);
    }
}

} // namespace ui
