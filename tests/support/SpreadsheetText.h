#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace uitest {

// One cell of an XLSX sheet as its XML holds it.
struct XlsxCell {
    QString Type;    // the t attribute: "inlineStr", "s", "n" or empty (a number)
    QString Value;   // the number, or the text of an inline string
    QString Format;  // the number format of its style; empty for General
    bool Bold = false;
    bool Formula = false;
};

// The first sheet of an XLSX file, read back with unzip from its sheet and
// style parts: cells by their reference ("B2"), and the rows in order.
struct XlsxSheet {
    QMap<QString, XlsxCell> Cells;
    QStringList Rows; // each row's cell references, joined by spaces
    QString SheetName;
    bool Read = false; // false when the file is no readable workbook
};
XlsxSheet ReadXlsx(const QString& path);

// A CSV file's bytes as rows of fields: quoted fields may hold the
// separator, doubled quotes and line breaks; lines end in CR LF.
QList<QStringList> ParseCsv(const QByteArray& bytes, QChar separator);

} // namespace uitest
