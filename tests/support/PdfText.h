#pragma once

#include <QString>
#include <QStringList>

namespace uitest {

// The text of a PDF file as pdftotext extracts it (layout kept, so a
// printed line stays one line), one string per page; empty when the file
// cannot be read.
QStringList PdfPages(const QString& path);

// The title a PDF file carries in its metadata, as pdfinfo reads it.
QString PdfTitle(const QString& path);

} // namespace uitest
