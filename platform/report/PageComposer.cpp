#include "PageComposer.h"

#include "RecordReader.h"
#include "TQuickRep.h"

#include <algorithm>

namespace report {

PageComposer::PageComposer(TQuickRep& report) : report_(report)
{
    bool print = true;
    if (report_.BeforePrint)
        report_.BeforePrint(&report_, print);
    context_.PrintedAt = QDateTime::currentDateTime();
    reader_ = std::make_unique<RecordReader>(report_.DataSet(), report_.RecordOrder());
    context_.Records = reader_.get();
    for (int i = 0; i < report_.BandCount(); ++i)
        report_.Bands(i)->Prepare(context_);
    finished_ = !print || (reader_->Eof() && !report_.PrintIfEmpty());
}

PageComposer::~PageComposer() = default;

double PageComposer::footerHeight() const
{
    const TQRBand* footer = report_.BandOf(rbPageFooter);
    return footer ? footer->StretchedHeight(context_) : 0.0;
}

double PageComposer::bottomOfBody() const
{
    const TQRPage& page = report_.Page();
    return page.TopMarginPixels() + page.PrintableHeight() - footerHeight();
}

void PageComposer::printBand(TQRBand* band, RenderedPage& page, double height)
{
    // A band taller than what is left of the page is cut at the footer.
    height = std::min(height, bottomOfBody() - y_);
    if (height <= 0)
        return;
    band->Print(context_, page, report_.Page().LeftMarginPixels(), y_, height);
    y_ += height;
}

void PageComposer::beginPage(RenderedPage& page)
{
    page = RenderedPage{};
    page.number = ++context_.PageNumber;
    page.size = report_.Page().PaperSizePixels();
    y_ = report_.Page().TopMarginPixels();
    TQRBand* header = report_.BandOf(rbPageHeader);
    if (header && (page.number > 1 || report_.Options().FirstPageHeader) && header->WantsToPrint())
        printBand(header, page, header->StretchedHeight(context_));
    if (TQRBand* columns = report_.BandOf(rbColumnHeader); columns && columns->WantsToPrint())
        printBand(columns, page, columns->StretchedHeight(context_));
}

void PageComposer::endPage(RenderedPage& page, bool last)
{
    TQRBand* footer = report_.BandOf(rbPageFooter);
    if (!footer || (last && !report_.Options().LastPageFooter) || !footer->WantsToPrint())
        return;
    const TQRPage& setup = report_.Page();
    const double height = footer->StretchedHeight(context_);
    footer->Print(context_, page, setup.LeftMarginPixels(), setup.TopMarginPixels() + setup.PrintableHeight() - height,
                  height);
}

bool PageComposer::NextPage(RenderedPage& page)
{
    if (finished_)
        return false;
    beginPage(page);
    bool anyOnPage = false;
    TQRBand* detail = report_.BandOf(rbDetail);
    while (detail && !reader_->Eof()) {
        const double height = detail->StretchedHeight(context_);
        if (anyOnPage && y_ + height > bottomOfBody()) {
            endPage(page, false);
            return true;
        }
        if (detail->WantsToPrint()) {
            printBand(detail, page, height);
            anyOnPage = true;
        }
        ++records_;
        reader_->Next();
    }
    if (TQRBand* summary = report_.BandOf(rbSummary); summary && !summaryDone_) {
        const double height = summary->StretchedHeight(context_);
        if (anyOnPage && y_ + height > bottomOfBody()) {
            endPage(page, false);
            return true;
        }
        summaryDone_ = true;
        if (summary->WantsToPrint())
            printBand(summary, page, height);
    }
    finished_ = true;
    endPage(page, true);
    return true;
}

} // namespace report
