#pragma once

#include "listing/ListExport.h"

#include <QString>

namespace ui {
class TDBGrid;
}

// The spreadsheet orvek-report writes instead of a listing: the grid over
// the statement's result, one column per result column, to an XLSX or CSV
// file. A CSV file follows the system's language: a semicolon between
// values where the decimal point is a comma.
void ExportToSheet(ui::TDBGrid& grid, const QString& title, const QString& path, TExportFormat format);
