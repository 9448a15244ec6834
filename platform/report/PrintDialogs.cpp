#include "PrintDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

class SystemPrintDialogs : public PrintDialogs {
public:
    QStringList PrinterNames() override { return QPrinterInfo::availablePrinterNames(); }

    bool ChoosePrinter(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    QString ChooseSaveFile(QWidget* parent, const QString& suggestedName) override
    {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar relatório"), suggestedName,
                                            QStringLiteral("Documento PDF (*.pdf)"));
    }
};

PrintDialogs* installed = nullptr;

} // namespace

PrintDialogs* SetPrintDialogs(PrintDialogs* dialogs)
{
    PrintDialogs* previous = installed;
    installed = dialogs;
    return previous;
}

PrintDialogs& CurrentPrintDialogs()
{
    static SystemPrintDialogs system;
    return installed ? *installed : system;
}

} // namespace report
