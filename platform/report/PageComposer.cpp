#include "PageComposer.h"

#include "RecordReader.h"
#include "TQRPartAcross.h"
#include "TQuickRep.h"

#include <algorithm>

namespace report {

PageComposer::PageComposer(TQuickRep& report) : report_(report)
{
    bool print = true;
    if (report_.BeforePrint)
        report_.BeforePrint(&report_, print);
    context_.PrintedAt = QDateTime::currentDateTime();
    context_.PartsAcross = std::max(1, static_cast<int>(report_.PartsAcross().size()));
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

const TQRPartAcross* PageComposer::partOf(size_t index) const
{
    const std::vector<TQRPartAcross>& parts = report_.PartsAcross();
    return index < parts.size() ? &parts[index] : nullptr;
}

void PageComposer::enterPage(const Row& row, size_t index)
{
    context_.PageNumber = row[index].number;
    context_.PartAcross = static_cast<int>(index) + 1;
}

void PageComposer::printBand(TQRBand* band, Row& row, double height, bool split)
{
    // A band taller than what is left of the page is cut at the footer.
    height = std::min(height, bottomOfBody() - y_);
    if (height <= 0)
        return;
    for (size_t i = 0; i < row.size(); ++i) {
        enterPage(row, i);
        band->Print(context_, row[i], report_.Page().LeftMarginPixels(), y_, height, split ? partOf(i) : nullptr);
    }
    y_ += height;
}

void PageComposer::beginRow(Row& row)
{
    const int first = context_.PageNumber + 1;
    for (size_t i = 0; i < row.size(); ++i) {
        row[i] = RenderedPage{};
        row[i].number = first + static_cast<int>(i);
        row[i].size = report_.Page().PaperSizePixels();
    }
    enterPage(row, 0);
    y_ = report_.Page().TopMarginPixels();
    TQRBand* header = report_.BandOf(rbPageHeader);
    if (header && (first > 1 || report_.Options().FirstPageHeader) && header->WantsToPrint())
        printBand(header, row, header->StretchedHeight(context_), false);
    if (TQRBand* columns = report_.BandOf(rbColumnHeader); columns && columns->WantsToPrint())
        printBand(columns, row, columns->StretchedHeight(context_), true);
}

void PageComposer::endRow(Row& row, bool last)
{
    TQRBand* footer = report_.BandOf(rbPageFooter);
    if (footer && !(last && !report_.Options().LastPageFooter) && footer->WantsToPrint()) {
        const TQRPage& setup = report_.Page();
        const double height = footer->StretchedHeight(context_);
        for (size_t i = 0; i < row.size(); ++i) {
            enterPage(row, i);
            footer->Print(context_, row[i], setup.LeftMarginPixels(),
                          setup.TopMarginPixels() + setup.PrintableHeight() - height, height);
        }
    }
    enterPage(row, row.size() - 1);
}

void PageComposer::composeRow(Row& row)
{
    beginRow(row);
    bool anyOnPage = false;
    TQRBand* detail = report_.BandOf(rbDetail);
    while (detail && !reader_->Eof()) {
        const double height = detail->StretchedHeight(context_);
        if (anyOnPage && y_ + height > bottomOfBody()) {
            endRow(row, false);
            return;
        }
        if (detail->WantsToPrint()) {
            printBand(detail, row, height, true);
            anyOnPage = true;
        }
        ++records_;
        reader_->Next();
    }
    if (TQRBand* summary = report_.BandOf(rbSummary); summary && !summaryDone_) {
        const double height = summary->StretchedHeight(context_);
        if (anyOnPage && y_ + height > bottomOfBody()) {
            endRow(row, false);
            return;
        }
        summaryDone_ = true;
        if (summary->WantsToPrint())
            printBand(summary, row, height, true);
    }
    finished_ = true;
    endRow(row, true);
}

bool PageComposer::NextPage(RenderedPage& page)
{
    if (waiting_.empty()) {
        if (finished_)
            return false;
        Row row(static_cast<size_t>(context_.PartsAcross));
        composeRow(row);
        std::move(row.begin(), row.end(), std::back_inserter(waiting_));
    }
    page = std::move(waiting_.front());
    waiting_.pop_front();
    return true;
}

} // namespace report
