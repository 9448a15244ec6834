#pragma once

#include "PrintContext.h"
#include "RenderedPage.h"

#include <deque>
#include <memory>
#include <vector>

namespace report {

class RecordReader;
class TQRBand;
class TQuickRep;
struct TQRPartAcross;

// Lays a report out page by page as its records are read: page header,
// column header, as many details as fit, and the page footer at the foot of
// the page; the summary after the last record. A report with several parts
// across composes each stretch of records once into a page per part, and
// gives those pages one after the other. Only the pages being composed are
// held; the caller keeps the pages it wants.
class PageComposer {
public:
    // Runs the report's before-print event and opens its data.
    explicit PageComposer(TQuickRep& report);
    ~PageComposer();
    PageComposer(const PageComposer&) = delete;
    PageComposer& operator=(const PageComposer&) = delete;

    // Composes the next page; false when the report has no more.
    bool NextPage(RenderedPage& page);
    bool Finished() const { return finished_ && waiting_.empty(); }
    // Records printed so far.
    long long RecordsPrinted() const { return records_; }

private:
    // The pages side by side that show one stretch of records.
    using Row = std::vector<RenderedPage>;

    void composeRow(Row& row);
    void beginRow(Row& row);
    void endRow(Row& row, bool last);
    // Points the context at one page of the row while its bands print.
    void enterPage(const Row& row, size_t index);
    // The part across a page of the row shows; null: the whole report.
    const TQRPartAcross* partOf(size_t index) const;
    // Prints the band at the current position on every page of the row,
    // cut at the footer; `split` gives each page only its part's elements.
    void printBand(TQRBand* band, Row& row, double height, bool split);
    double footerHeight() const;
    double bottomOfBody() const;

    TQuickRep& report_;
    std::unique_ptr<RecordReader> reader_;
    PrintContext context_;
    double y_ = 0;
    long long records_ = 0;
    bool finished_ = false;
    bool summaryDone_ = false;
    // The row's pages after the one given last.
    std::deque<RenderedPage> waiting_;
};

} // namespace report
