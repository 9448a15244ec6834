#pragma once

#include <QObject>

namespace ui {
class GridTableView;
}

// Watches a grid's viewport for the first paint that draws rows, so that a
// figure ends when the user sees the rows, not when the query returns.
class RowsPainted : public QObject {
public:
    explicit RowsPainted(ui::GridTableView* table);
    ~RowsPainted() override;

    void Reset()
    {
        painted_ = false;
        paints_ = 0;
    }
    // Paints of the viewport since the last Reset.
    int Paints() const { return paints_; }

    // Runs the event loop until the rows were painted; ends the program
    // when they never are (a figure over a screen that shows nothing means
    // nothing).
    void Wait();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::GridTableView* table_;
    bool painted_ = false;
    int paints_ = 0;
};
