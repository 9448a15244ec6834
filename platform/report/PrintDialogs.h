#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace report {

// The choices a user makes before printing or saving a report: which
// printers the machine has, the print dialog (a printer of the machine or a
// PDF file) and the file to save to. The product asks the system and shows
// Qt's dialogs; a test installs a scripted stand-in.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    virtual QStringList PrinterNames() = 0;
    // Shows the print dialog on `printer`; false when the user cancels.
    virtual bool ChoosePrinter(QPrinter& printer, QWidget* parent) = 0;
    // The file to save to (PDF first among the formats); empty when the
    // user cancels.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& suggestedName) = 0;
    // The file to export a list to, offering `filters` ("Name (*.ext)", the
    // first one chosen at first); empty when the user cancels. A name typed
    // without one of the filters' extensions gets the chosen filter's.
    virtual QString ChooseExportFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                                     const QStringList& filters) = 0;
};

// Where the save dialog starts: a file named after the document, with the
// extension given (".pdf"), in the folder a report or a list was last saved
// to (by this program).
QString SuggestedSavePath(const QString& documentTitle, const QString& extension);
QString SuggestedPdfPath(const QString& documentTitle);
void RememberSaveFolder(const QString& savedPath);
// A path as a save dialog hands it over, ending in the extension of one of
// the filters ("Name (*.ext)"): the chosen filter's is added to a name that
// ends in none of them.
QString WithFilterExtension(const QString& path, const QStringList& filters, const QString& chosenFilter);

// Installs the dialogs every report goes through and returns the ones it
// replaces; nullptr puts the system's back. The caller keeps ownership.
PrintDialogs* SetPrintDialogs(PrintDialogs* dialogs);
PrintDialogs& CurrentPrintDialogs();

} // namespace report
