#pragma once

#include "RenderedPage.h"

#include <QTemporaryFile>
#include <deque>
#include <utility>
#include <vector>

namespace report {

// The pages a preview has composed, kept for going back to them. Each page
// is written to a temporary file as it is added and only the few pages used
// last stay in memory, so that counting the pages of a very long listing
// costs disk, not memory.
class PageStore {
public:
    PageStore();
    ~PageStore();
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    int Count() const { return static_cast<int>(offsets_.size()); }
    void Add(RenderedPage page);
    // The page at a 0-based index.
    RenderedPage At(int index);

private:
    void keep(int index, RenderedPage page);
    void write(const RenderedPage& page);
    RenderedPage read(int index);
    int fontIndex(const QFont& font);
    int imageIndex(const QImage& image);

    QTemporaryFile spool_;
    std::vector<qint64> offsets_;
    // Fonts and pictures repeat on every page: kept once, pages name them.
    std::vector<QFont> fonts_;
    std::vector<QImage> images_;
    std::deque<std::pair<int, RenderedPage>> recent_;
};

} // namespace report
