#pragma once

#include "GridContent.h"

#include "report/CsvStyle.h"

#include <QString>
#include <functional>

// The spreadsheet formats a list is exported to.
enum class TExportFormat { Xlsx, Csv };

// Writes what a list screen's grid shows to a spreadsheet file: the shown
// columns in the grid's order, headed by their captions, and the rows in
// the grid's order as the data set holds them (the user's filter
// included). Numbers stay numbers with their column's decimals, dates stay
// dates, texts stay texts. The file appears whole or not at all.
class TListExport {
public:
    explicit TListExport(TGridContent content);

    // Called every ProgressStep rows with the rows written so far; answering
    // false stops the export, which then leaves no file.
    using Progress = std::function<bool(int rowsWritten)>;
    static constexpr int ProgressStep = 1000;

    // The format a file name asks for: CSV for ".csv", XLSX otherwise.
    static TExportFormat FormatOf(const QString& path);

    // The sheet's name in an XLSX workbook.
    QString SheetName;
    report::CsvStyle Csv;
    Progress OnProgress;

    // False when stopped through OnProgress; raises db::Exception when the
    // file cannot be written. Either way the target is left as it was.
    bool WriteTo(const QString& path, TExportFormat format);
    // Rows written by the last WriteTo.
    int RowsWritten() const { return rows_; }

private:
    TGridContent content_;
    int rows_ = 0;
};
