#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace ui {

class TcxGridDBColumn;
class TcxGridDBTableView;

enum TcxSummaryKind { skCount };

// One figure of the view's records shown in the footer under a column, in
// a number format of the platform's ("Total:,0").
struct TcxGridFooterSummaryItem {
    TcxGridDBColumn* Column = nullptr;
    TcxSummaryKind Kind = skCount;
    QString Format;
};

// The footer row under a table view's records: each summary under its
// column, following the columns as they are sized and scrolled. Figures are
// worked out again after the records change, never while painting, since a
// count reads every record.
class CxGridFooter : public QWidget {
public:
    CxGridFooter(TcxGridDBTableView& view, QWidget* parent);

    void Add(const TcxGridFooterSummaryItem& item);
    int Count() const { return static_cast<int>(items_.size()); }
    const TcxGridFooterSummaryItem& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
    // The summary's text as shown.
    QString Text(int index) const { return texts_.at(static_cast<size_t>(index)); }
    // Works the figures out again once the event loop comes back.
    void Refresh();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void recount();

    TcxGridDBTableView& view_;
    std::vector<TcxGridFooterSummaryItem> items_;
    std::vector<QString> texts_;
    bool pending_ = false;
    bool counting_ = false;
};

} // namespace ui
