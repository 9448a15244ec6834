#pragma once

#include <QWidget>
#include <functional>

namespace report {

struct RenderedPage;

// Draws one composed page on the screen at a zoom (screen pixels to a
// report pixel), on a grey desk with the sheet's shadow.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent = nullptr);

    void SetPage(const RenderedPage* page, double zoom);
    std::function<void()> OnPainted;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const RenderedPage* page_ = nullptr;
    double zoom_ = 1.0;
};

} // namespace report
