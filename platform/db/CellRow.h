#pragma once

#include "DbExport.h"
#include "PackedRow.h"

#include <vector>

namespace db {

// One row's values as cells, written value after value as PackedRowWriter
// takes them: numbers in their cells, texts and blobs copied into the row's
// own bytes. What a forward-only read holds of its current row: the fields
// read the cells as they are, without a packed form read back first, and
// the row stays readable whatever the engine does with its own copy.
class ORVEK_DB_EXPORT CellRow {
public:
    // Keeps the buffers: a forward-only read reuses them row after row.
    void Clear()
    {
        bytes_.clear();
        count_ = 0;
    }
    void AddNull() { next() = PackedCell(); }
    void AddInteger(qint64 value)
    {
        PackedCell& cell = next();
        cell = PackedCell();
        cell.kind = PackedCell::Kind::Integer;
        cell.integer = value;
    }
    void AddFloat(double value)
    {
        PackedCell& cell = next();
        cell = PackedCell();
        cell.kind = PackedCell::Kind::Float;
        cell.real = value;
    }
    // UTF-8 text; raises EDatabaseError for bytes that are not valid UTF-8,
    // as PackedRowWriter does.
    void AddText(const char* utf8, qsizetype size);
    // A date as the file keeps it; text of another shape reads as text.
    void AddDateText(const char* iso, qsizetype size);
    void AddBlob(const char* data, qsizetype size);
    // The values of a packed row (see PackedRow), copied.
    void AssignPacked(const char* row, qsizetype size, int count);

    int Count() const { return count_; }
    // The bytes its texts and blobs take.
    qsizetype ByteSize() const { return static_cast<qsizetype>(bytes_.size()); }
    const PackedCell* Cells() const { return cells_.data(); }
    QVector<QVariant> Values() const;

private:
    // Values come one after the other, row after row: a cell already made
    // for an earlier row is written over.
    PackedCell& next()
    {
        if (static_cast<size_t>(count_) == cells_.size())
            cells_.emplace_back();
        return cells_[static_cast<size_t>(count_++)];
    }
    void addBytes(PackedCell::Kind kind, const char* data, qsizetype size);

    std::vector<PackedCell> cells_;
    std::vector<char> bytes_;
    int count_ = 0;
};

} // namespace db
