#pragma once

#include "CsvStyle.h"
#include "SheetWriter.h"

#include "db/FileReplacement.h"

#include <QString>

namespace report {

// A spreadsheet as CSV: UTF-8 with a byte-order mark (so that spreadsheets
// do not take it for the system's code page), a heading row, the style's
// separator and decimal point, lines ended by CR LF. A text that a
// spreadsheet would run as a formula (one starting with = + - @, a tab or a
// carriage return) gets a single quote in front, which makes it plain text.
class CsvSheetWriter : public SheetWriter {
public:
    CsvSheetWriter(const QString& path, const CsvStyle& style);
    ~CsvSheetWriter() override;

    void Begin(const std::vector<SheetColumn>& columns) override;
    void Text(const QByteArray& utf8) override;
    void Number(double value) override;
    void Date(const QDateTime& value) override;
    void Empty() override;
    void EndRow() override;
    void Finish() override;

private:
    void startCell();
    void writeText(const QByteArray& utf8);
    void flushIfFull();

    db::FileReplacement file_;
    QIODevice& device_;
    CsvStyle style_;
    std::vector<int> decimals_;
    int column_ = 0;
    QByteArray buffer_;
};

} // namespace report
