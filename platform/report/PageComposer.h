#pragma once

#include "PrintContext.h"
#include "RenderedPage.h"

#include <memory>

namespace report {

class RecordReader;
class TQRBand;
class TQuickRep;

// Lays a report out page by page as its records are read: page header,
// column header, as many details as fit, and the page footer at the foot of
// the page; the summary after the last record. Only the page being composed
// is held; the caller keeps the pages it wants.
class PageComposer {
public:
    // Runs the report's before-print event and opens its data.
    explicit PageComposer(TQuickRep& report);
    ~PageComposer();
    PageComposer(const PageComposer&) = delete;
    PageComposer& operator=(const PageComposer&) = delete;

    // Composes the next page; false when the report has no more.
    bool NextPage(RenderedPage& page);
    bool Finished() const { return finished_; }
    // Records printed so far.
    long long RecordsPrinted() const { return records_; }

private:
    void beginPage(RenderedPage& page);
    void endPage(RenderedPage& page, bool last);
    // Prints the band at the current position when it wants to print;
    // `room` is how far down it may go.
    void printBand(TQRBand* band, RenderedPage& page, double height);
    double footerHeight() const;
    double bottomOfBody() const;

    TQuickRep& report_;
    std::unique_ptr<RecordReader> reader_;
    PrintContext context_;
    double y_ = 0;
    long long records_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool summaryDone_ = false;
};

} // namespace report
