#pragma once

#include "CxGridTableView.h"

#include <memory>
#include <vector>

namespace ui {

class TcxGridDBBandedTableView;

// A captioned band over a run of columns.
class TcxGridBand {
public:
    TcxGridBand(const TcxGridBand&) = delete;
    TcxGridBand& operator=(const TcxGridBand&) = delete;

    int Index() const;
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

private:
    friend class TcxGridDBBandedTableView;
    explicit TcxGridBand(TcxGridDBBandedTableView& view) : view_(view) {}
    TcxGridDBBandedTableView& view_;
    QString caption_;
    bool visible_ = true;
};

// A table view whose columns sit in bands: a strip above the column
// headers shows each band's caption over its columns. A column of a
// hidden band does not show.
class TcxGridDBBandedTableView : public TcxGridDBTableView {
public:
    explicit TcxGridDBBandedTableView(db::TComponent* owner);
    ~TcxGridDBBandedTableView() override;
    QString ClassName() const override { return QStringLiteral("TcxGridDBBandedTableView"); }

    TcxGridBand* AddBand();
    int BandCount() const { return static_cast<int>(bands_.size()); }
    TcxGridBand* Bands(int index) const { return bands_.at(static_cast<size_t>(index)).get(); }

    TcxGridDBBandedColumn* CreateColumn(db::TComponent* owner = nullptr);
    TcxGridDBBandedColumn* Columns(int index) const;

    bool BandHeaders() const { return bandHeaders_; }
    void SetBandHeaders(bool show);

protected:
    TcxGridDBColumn* NewColumn(db::TComponent* owner) override;

private:
    friend class TcxGridBand;
    friend class TcxGridDBBandedColumn;
    bool bandShown(int index) const;
    void bandsChanged();
    void paintBands(class QPainter& painter);

    std::vector<std::unique_ptr<TcxGridBand>> bands_;
    bool bandHeaders_ = true;
};

} // namespace ui
