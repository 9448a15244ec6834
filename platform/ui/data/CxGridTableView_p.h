#pragma once

// Internal to the rich grid: what a table view keeps, and what its parts
// (data controller, controller, options, columns, levels) reach of it,
// kept out of its public face. The view holds one; only the grid's own
// sources include this header.

#include "CxGridTableView.h"
#include "DataSetModel.h"
#include "TextWidths.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace ui {

class CxGridFooter;

class TcxGridDBTableViewPrivate {
public:
    explicit TcxGridDBTableViewPrivate(TcxGridDBTableView& owner);
    TcxGridDBTableViewPrivate(const TcxGridDBTableViewPrivate&) = delete;
    TcxGridDBTableViewPrivate& operator=(const TcxGridDBTableViewPrivate&) = delete;

    static TcxGridDBTableViewPrivate& Of(const TcxGridDBTableView& view) { return *view.d_; }

    // Position of a column among the view's columns; -1 when not there.
    int IndexOf(const TcxGridDBColumn* column) const;
    void ColumnGone(TcxGridDBColumn* column);
    void MoveColumn(TcxGridDBColumn* column, int index);
    // A column's width until one is set: its field's display width in the
    // content font, and never narrower than its caption.
    int DefaultWidth(const TcxGridDBColumn& column) const;

    // What the parts' setters make the view redo.
    void ColumnsChanged() { view.ColumnsChanged(); }
    void LayoutChanged() { view.LayoutChanged(); }
    void ApplyOptions() { view.applyOptions(); }
    void ApplyTexts() { view.applyTexts(); }

    TcxGridDBTableView& view;
    std::unique_ptr<DataSetModel> model;
    std::vector<TcxGridDBColumn*> columns;
    QPointer<QObject> tableEvents;
    TcxGridLevel* level = nullptr;
    CxGridFooter* footer = nullptr; // made on first use, owned by the frame
    bool applyingLayout = false;
    mutable TextWidths textWidths;
};

} // namespace ui
