/*
 * Runs the command-line tools pdftotext and pdfinfo on a file and parses what they print. A tool
 * that cannot start, takes over a minute or exits with an error gives an empty result.
 */
#include "PdfText.h"

#include <QProcess>

namespace uitest {

QStringList PdfPages(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends pages with a form feed, so "A\fB\f" splits into "A", "B" and an empty tail,
    // which is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PdfTitle(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    if (!pdfinfo.waitForFinished(60000) || pdfinfo.exitCode() != 0)
        return QString();
    // "Title:" is six characters long, so "Title:   Lista" yields "Lista".
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return QString();
}

} // namespace uitest
