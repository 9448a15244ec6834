#pragma once

#include "report/PrintDialogs.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace uitest {

// Stands in for the print and save dialogs while it lives: the machine's
// printers are the ones the test names, the print dialog "prints to a PDF
// file" the test chose (or is cancelled when none was chosen), and the save
// dialog answers the path the test chose. Records what the dialogs were
// shown with.
class ScriptedPrintDialogs : public report::PrintDialogs {
public:
    ScriptedPrintDialogs();
    ~ScriptedPrintDialogs() override;
    ScriptedPrintDialogs(const ScriptedPrintDialogs&) = delete;
    ScriptedPrintDialogs& operator=(const ScriptedPrintDialogs&) = delete;

    QStringList Printers;
    QString PrintToFile;
    QString SaveAs;
    // What the export dialog answers; it adds an extension as the real one
    // does, taking the first filter for the chosen one.
    QString ExportAs;

    int PrintDialogsShown = 0;
    int SaveDialogsShown = 0;
    // The file each save or export dialog proposed.
    QStringList Suggested;
    int ExportDialogsShown = 0;
    QStringList ExportFilters;
    // The print job as the dialog received it.
    QString JobName;
    int Copies = 0;
    bool Duplex = true;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;

    QStringList PrinterNames() override { return Printers; }
    bool ChoosePrinter(QPrinter& printer, QWidget* parent) override;
    QString ChooseSaveFile(QWidget* parent, const QString& suggestedName) override;
    QString ChooseExportFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                             const QStringList& filters) override;

private:
    report::PrintDialogs* previous_;
};

} // namespace uitest
