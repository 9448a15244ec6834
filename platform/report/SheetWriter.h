#pragma once

#include "SheetColumn.h"

#include <QByteArray>
#include <QDateTime>
#include <vector>

namespace report {

// Writes a table to a spreadsheet file, whole or not at all: the file is
// written under a temporary name and takes its name at Finish; a writer
// destroyed before that (a cancelled or failed export) leaves nothing, and
// an older file of that name as it was. The heading row comes first, then
// each row's cells, column by column, each row closed by EndRow. Failures
// raise db::Exception naming the file.
class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // The headings; called once, before the first row.
    virtual void Begin(const std::vector<SheetColumn>& columns) = 0;
    // A text as UTF-8; written as text whatever it looks like.
    virtual void Text(const QByteArray& utf8) = 0;
    virtual void Number(double value) = 0;
    virtual void Date(const QDateTime& value) = 0;
    // A null value: an empty cell.
    virtual void Empty() = 0;
    virtual void EndRow() = 0;
    // Everything is written: the file takes its name.
    virtual void Finish() = 0;

protected:
    SheetWriter() = default;
};

} // namespace report
