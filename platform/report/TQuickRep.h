#pragma once

#include "RecordReader.h"
#include "TQRBand.h"
#include "TQRPage.h"
#include "TQRPartAcross.h"

#include "db/Component.h"

#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class TDataSet;
}

namespace report {

class PageComposer;
class TQuickRep;

struct TQROptions {
    // The page header prints on the first page too.
    bool FirstPageHeader = true;
    // The page footer prints on the last page too.
    bool LastPageFooter = true;
};

// How a printer is asked to print.
struct TQRPrinterSettings {
    int Copies = 1;
    bool Duplex = false;
};

// Runs before a printing starts; clearing printReport cancels it.
using TQRBeforePrintEvent = std::function<void(TQuickRep* sender, bool& printReport)>;

// A banded report drawn with QPainter: a page set-up, bands (page header,
// column header, detail once per record of its data set, summary, page
// footer) with their elements, a report font and title; shown in a preview
// window, printed through the system's print service or written to a PDF.
class TQuickRep : public db::TComponent {
public:
    explicit TQuickRep(db::TComponent* owner);
    ~TQuickRep() override;
    QString ClassName() const override { return QStringLiteral("TQuickRep"); }

    TQRPage& Page() { return page_; }
    const TQRPage& Page() const { return page_; }
    QFont Font() const { return font_; }
    void SetFont(const QFont& font);
    db::TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }
    // The order the records print in; empty: the data set's own.
    const TQRRecordOrder& RecordOrder() const { return recordOrder_; }
    void SetRecordOrder(TQRRecordOrder order) { recordOrder_ = std::move(order); }
    // The preview's caption and the print job's name.
    QString ReportTitle() const { return title_; }
    void SetReportTitle(const QString& title) { title_ = title; }
    // What the report is called as a document: the default name of its PDF
    // file and the PDF's title. The report title unless a report knows a
    // better one (a listing: the title it prints at its top).
    virtual QString DocumentTitle() const { return title_; }
    // Something the reader of the preview must know about the pages (what
    // they leave out); shown in the preview's status line.
    QString Notice() const { return notice_; }
    void SetNotice(const QString& notice) { notice_ = notice; }
    // The parts a report wider than its paper prints in, left to right; empty:
    // one page across with every element.
    const std::vector<TQRPartAcross>& PartsAcross() const { return partsAcross_; }
    void SetPartsAcross(std::vector<TQRPartAcross> parts) { partsAcross_ = std::move(parts); }
    TQROptions& Options() { return options_; }
    const TQROptions& Options() const { return options_; }
    // Prints a page with its headers and footers even with no records.
    bool PrintIfEmpty() const { return printIfEmpty_; }
    void SetPrintIfEmpty(bool on) { printIfEmpty_ = on; }
    TQRPrinterSettings& PrinterSettings() { return printerSettings_; }
    const TQRPrinterSettings& PrinterSettings() const { return printerSettings_; }

    int BandCount() const { return static_cast<int>(bands_.size()); }
    TQRBand* Bands(int index) const { return bands_.at(static_cast<size_t>(index)); }
    // The first enabled band of that type; null when there is none.
    TQRBand* BandOf(TQRBandType type) const;

    TQRBeforePrintEvent BeforePrint;

    // Shows the preview window (maximised, zoomed to fit) and returns when
    // the user closes it; the user may print or save from it.
    void Preview();
    // Prints through the print dialog (printers of the machine, or a PDF
    // file). Says so clearly when the machine has no printer.
    void Print();
    // Writes the report to a PDF file; the file appears only once complete.
    void ExportToPdf(const QString& path);

    // Composes the report page by page (used by every output).
    std::unique_ptr<PageComposer> Compose();

private:
    friend class TQRBand;
    void addBand(TQRBand* band) { bands_.push_back(band); }
    void removeBand(TQRBand* band);

    TQRPage page_;
    QFont font_;
    db::TDataSet* dataSet_ = nullptr;
    TQRRecordOrder recordOrder_;
    QString title_;
    QString notice_;
    std::vector<TQRPartAcross> partsAcross_;
    TQROptions options_;
    bool printIfEmpty_ = true;
    TQRPrinterSettings printerSettings_;
    std::vector<TQRBand*> bands_;
};

} // namespace report
