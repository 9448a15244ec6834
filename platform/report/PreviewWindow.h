#pragma once

#include "PageOutput.h"
#include "PageStore.h"
#include "RenderedPage.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QVBoxLayout;

namespace report {

class PageComposer;
class PageView;
class TQuickRep;

// The report's preview: its pages one at a time, zoomed to fit or in and
// out, first/previous/next/last page or a page by its number, "Página N de
// M" (M once the pages are counted), what the report's pages leave out,
// print and save (PDF, named after the report, in the folder saved to
// last). The first page shows as soon as it is
// composed; the rest are counted in the background with a progress
// indication that can be cancelled. Pages composed are kept for going back
// (on disk, so that memory stays flat).
class PreviewWindow : public QDialog {
public:
    explicit PreviewWindow(TQuickRep& report, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    int CurrentPage() const { return current_ + 1; }
    // Pages composed so far; all of them once Counted().
    int PagesKept() const { return pages_.Count(); }
    bool Counted() const;
    bool Counting() const { return countTimer_.isActive(); }
    QString PageCaption() const;
    double Zoom() const { return zoom_; }
    const RenderedPage* ShownPage() const;

    void ShowPage(int number);
    void FirstPage() { ShowPage(1); }
    void PriorPage() { ShowPage(CurrentPage() - 1); }
    void NextPage() { ShowPage(CurrentPage() + 1); }
    void LastPage();
    void ZoomToFit();
    void ZoomIn();
    void ZoomOut();
    void CancelCounting();
    void PrintReport();
    void SaveReport();

    // Called after the page was painted on the screen.
    std::function<void()> OnPagePainted;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBar(QVBoxLayout* layout);
    void buildStatusBar(QVBoxLayout* layout);
    void addPageNumberBox(QToolBar* bar);
    QAction* addAction(QToolBar* bar, const QString& name, const QString& text, const QString& tip,
                       const QKeySequence& key, void (PreviewWindow::*slot)());
    // Composes pages until `count` are kept or the report ends.
    bool composeUpTo(int count);
    void countStep();
    void startCounting();
    void stopCounting();
    void updateControls();
    void applyZoom(double zoom, bool fit);
    // Every page in order: those kept, then the rest as they are composed
    // (and kept).
    PageSupplier allPages();
    PageProgress progressDialog(const QString& what);
    void guarded(const std::function<void()>& action);

    TQuickRep& report_;
    std::unique_ptr<PageComposer> composer_;
    PageStore pages_;
    // The page on the screen, as the view draws it.
    RenderedPage shown_;
    int current_ = 0;
    double zoom_ = 1.0;
    bool fit_ = true;
    bool lastWhenCounted_ = false;
    QTimer countTimer_;

    QAction* first_ = nullptr;
    QAction* prior_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
};

} // namespace report
