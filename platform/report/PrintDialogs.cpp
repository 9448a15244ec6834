#include "PrintDialogs.h"

#include "QtDialogLanguage.h"
#include "ReportTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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
        const QtDialogLanguage language;
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    QString ChooseSaveFile(QWidget* parent, const QString& suggestedName) override
    {
        const QtDialogLanguage language;
        return QFileDialog::getSaveFileName(parent, InLanguage(QStringLiteral("Salvar relatório")), suggestedName,
                                            InLanguage(QStringLiteral("Documento PDF (*.pdf)")));
    }
};

PrintDialogs* installed = nullptr;
QString lastSaveFolder;

// A title as a file name: the characters file systems and file dialogs
// refuse or misread become dashes.
QString fileNameFor(const QString& title)
{
    QString name = title.trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    return name.isEmpty() ? QStringLiteral("Relatorio") : name;
}

} // namespace

QString SuggestedPdfPath(const QString& documentTitle)
{
    const QString name = fileNameFor(documentTitle) + QStringLiteral(".pdf");
    return lastSaveFolder.isEmpty() ? name : QDir(lastSaveFolder).filePath(name);
}

void RememberSaveFolder(const QString& savedPath) { lastSaveFolder = QFileInfo(savedPath).absolutePath(); }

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
