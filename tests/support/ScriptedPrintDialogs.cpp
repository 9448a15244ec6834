/*
 * Replaces the installed print dialogs for its lifetime and puts the previous ones back at the
 * end. The paths a test sets beforehand decide the answers, with an empty path standing for a
 * cancelled dialog.
 */
#include "ScriptedPrintDialogs.h"

#include <QPrinter>

namespace uitest {

ScriptedPrintDialogs::ScriptedPrintDialogs() : previous_(report::SetPrintDialogs(this)) {}

ScriptedPrintDialogs::~ScriptedPrintDialogs() { report::SetPrintDialogs(previous_); }

bool ScriptedPrintDialogs::ChoosePrinter(QPrinter& printer, QWidget*)
{
    // The job is recorded before the cancel check, so a test can inspect it either way.
    ++PrintDialogsShown;
    JobName = printer.docName();
    Copies = printer.copyCount();
    Duplex = printer.duplex() != QPrinter::DuplexNone;
    Orientation = printer.pageLayout().orientation();
    if (PrintToFile.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PrintToFile);
    return true;
}

QString ScriptedPrintDialogs::ChooseSaveFile(QWidget*, const QString& suggestedName)
{
    ++SaveDialogsShown;
    Suggested << suggestedName;
    return SaveAs;
}

QString ScriptedPrintDialogs::ChooseExportFile(QWidget*, const QString&, const QString& suggestedPath,
                                               const QStringList& filters)
{
    ++ExportDialogsShown;
    Suggested << suggestedPath;
    ExportFilters = filters;
    // An empty path goes back without an extension so that it still means cancelled. value(0)
    // gives an empty string when there are no filters.
    return ExportAs.isEmpty() ? ExportAs : report::WithFilterExtension(ExportAs, filters, filters.value(0));
}

} // namespace uitest
