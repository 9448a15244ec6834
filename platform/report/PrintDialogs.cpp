#include "PrintDialogs.h"

#include "QtDialogLanguage.h"
#include "ReportTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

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

    QString ChooseExportFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                             const QStringList& filters) override
    {
        const QtDialogLanguage language;
        QString chosenFilter = filters.value(0);
        const QString path =
            QFileDialog::getSaveFileName(parent, title, suggestedPath, filters.join(QStringLiteral(";;")), &chosenFilter);
        return path.isEmpty() ? path : WithFilterExtension(path, filters, chosenFilter);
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

QString SuggestedSavePath(const QString& documentTitle, const QString& extension)
{
    const QString name = fileNameFor(documentTitle) + extension;
    return lastSaveFolder.isEmpty() ? name : QDir(lastSaveFolder).filePath(name);
}

QString SuggestedPdfPath(const QString& documentTitle) { return SuggestedSavePath(documentTitle, QStringLiteral(".pdf")); }

QString WithFilterExtension(const QString& path, const QStringList& filters, const QString& chosenFilter)
{
    static const QRegularExpression extension(QStringLiteral("\\*(\\.[^ )]+)"));
    for (const QString& filter : filters)
        if (const auto match = extension.match(filter);
            match.hasMatch() && path.endsWith(match.captured(1), Qt::CaseInsensitive))
            return path;
    const auto match = extension.match(chosenFilter);
    return match.hasMatch() ? path + match.captured(1) : path;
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
