/*
 * Writes a grid to a spreadsheet through one TListExport, which gets its sheet name and CSV style
 * before WriteTo makes the file.
 */
#include "SheetExport.h"

#include <QLocale>

void ExportToSheet(ui::TDBGrid& grid, const QString& title, const QString& path, TExportFormat format)
{
    TListExport exporter(TGridContent::Of(&grid));
    exporter.SheetName = title;
    exporter.Csv = QLocale::system().decimalPoint() == QLatin1String(",") ? report::CsvStyle::ForDecimalComma()
                                                                          : report::CsvStyle::ForDecimalPoint();
    exporter.WriteTo(path, format);
}
