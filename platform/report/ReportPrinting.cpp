#include "ReportPrinting.h"

#include "PrintDialogs.h"
#include "ReportTexts.h"
#include "TQuickRep.h"

#include "ui/MessageDlg.h"

#include <QPrinter>

namespace report {

bool PrintPages(const TQuickRep& report, QWidget* parent, const PageSupplier& next, const PageProgress& progress)
{
    PrintDialogs& dialogs = CurrentPrintDialogs();
    if (dialogs.PrinterNames().isEmpty()) {
        ui::MessageDlg(InLanguage(QStringLiteral("Não há impressora instalada neste computador; nada foi impresso. Na "
                                                 "visualização do relatório, \"Salvar\" grava-o em PDF.")),
                       ui::mtWarning, ui::mbOK);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.ReportTitle());
    printer.setPageLayout(report.Page().PageLayout());
    printer.setFullPage(true);
    printer.setCopyCount(report.PrinterSettings().Copies);
    printer.setDuplex(report.PrinterSettings().Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Auto);
    if (!dialogs.ChoosePrinter(printer, parent))
        return false;
    return PaintPages(printer, next, progress);
}

} // namespace report
