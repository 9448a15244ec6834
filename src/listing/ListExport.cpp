#include "ListExport.h"

#include "db/DataSet.h"
#include "db/Fields.h"
#include "report/CsvSheetWriter.h"
#include "report/XlsxSheetWriter.h"

#include <memory>

namespace {

using report::SheetValueKind;

SheetValueKind kindOf(const db::TField* field)
{
    if (!field)
        return SheetValueKind::Text;
    switch (field->DataType()) {
    case db::TFieldType::ftSmallint:
    case db::TFieldType::ftInteger:
    case db::TFieldType::ftWord:
    case db::TFieldType::ftAutoInc:
    case db::TFieldType::ftFloat:
    case db::TFieldType::ftCurrency:
    case db::TFieldType::ftBCD:
        return SheetValueKind::Number;
    case db::TFieldType::ftDate:
    case db::TFieldType::ftDateTime:
        return SheetValueKind::Date;
    default:
        return SheetValueKind::Text;
    }
}

// The decimals the column declares; a whole-number column has none, a
// number of no declared scale shows what each value has.
int decimalsOf(const db::TField* field)
{
    if (const auto* number = dynamic_cast<const db::TFloatField*>(field))
        return number->Scale();
    return kindOf(field) == SheetValueKind::Number ? 0 : -1;
}

// A grid's width in pixels as a spreadsheet's in characters.
double charactersOf(int pixels) { return pixels > 0 ? pixels / 7.0 : 0; }

std::unique_ptr<report::SheetWriter> writerFor(TExportFormat format, const QString& path, const TListExport& export_)
{
    if (format == TExportFormat::Csv)
        return std::make_unique<report::CsvSheetWriter>(path, export_.Csv);
    return std::make_unique<report::XlsxSheetWriter>(path, export_.SheetName);
}

struct Cell {
    db::TField* field;
    SheetValueKind kind;
};

void writeCell(report::SheetWriter& writer, const Cell& cell)
{
    if (!cell.field || cell.field->IsNull()) {
        writer.Empty();
        return;
    }
    switch (cell.kind) {
    case SheetValueKind::Number:
        writer.Number(cell.field->AsFloat());
        break;
    case SheetValueKind::Date:
        writer.Date(cell.field->AsDateTime());
        break;
    case SheetValueKind::Text:
        writer.Text(cell.field->AsUtf8());
        break;
    }
}

} // namespace

TListExport::TListExport(TGridContent content) : content_(std::move(content)) {}

TExportFormat TListExport::FormatOf(const QString& path)
{
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? TExportFormat::Csv : TExportFormat::Xlsx;
}

bool TListExport::WriteTo(const QString& path, TExportFormat format)
{
    rows_ = 0;
    const std::vector<TGridColumn> columns = content_.VisibleColumns();
    const std::unique_ptr<report::SheetWriter> writer = writerFor(format, path, *this);
    // Read as the printed listing reads it: the rows the grid holds, in its
    // order, then the rest as the grid would fetch them; the grid's record
    // stays where it was.
    report::RecordReader reader(content_.DataSet, content_.RecordOrder);
    std::vector<report::SheetColumn> headings;
    std::vector<Cell> cells;
    for (const TGridColumn& c : columns) {
        db::TField* field = c.FieldName.isEmpty() ? nullptr : reader.FindField(c.FieldName);
        cells.push_back({field, kindOf(field)});
        headings.push_back({c.Caption, kindOf(field), decimalsOf(field), charactersOf(c.Width)});
    }
    writer->Begin(headings);
    for (; !reader.Eof(); reader.Next()) {
        for (const Cell& cell : cells)
            writeCell(*writer, cell);
        writer->EndRow();
        if (++rows_ % ProgressStep == 0 && OnProgress && !OnProgress(rows_))
            return false;
    }
    writer->Finish();
    return true;
}
