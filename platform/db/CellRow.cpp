#include "CellRow.h"

namespace db {

void CellRow::addBytes(PackedCell::Kind kind, const char* data, qsizetype size)
{
    const char* was = bytes_.data();
    const size_t at = bytes_.size();
    bytes_.insert(bytes_.end(), data, data + size);
    // The bytes moved to a larger buffer: the cells made before follow them.
    if (bytes_.data() != was) {
        for (int i = 0; i < count_; ++i) {
            PackedCell& c = cells_[static_cast<size_t>(i)];
            if (c.data)
                c.data = bytes_.data() + (c.data - was);
        }
    }
    PackedCell& cell = next();
    cell = PackedCell();
    cell.kind = kind;
    cell.data = bytes_.data() + at;
    cell.size = size;
}

void CellRow::AddText(const char* utf8, qsizetype size)
{
    PackedRow::CheckText(utf8, size);
    addBytes(PackedCell::Kind::Text, utf8, size);
}

void CellRow::AddDateText(const char* iso, qsizetype size)
{
    qint64 parts = 0;
    if (!PackedRow::ReadIsoDate(iso, size, parts)) {
        AddText(iso, size);
        return;
    }
    // A date is its parts, as a packed row keeps it: no bytes copied.
    PackedCell& cell = next();
    cell = PackedCell();
    cell.kind = PackedCell::Kind::DateText;
    cell.integer = parts;
    cell.size = size;
}

void CellRow::AddBlob(const char* data, qsizetype size) { addBytes(PackedCell::Kind::Blob, data, size); }

void CellRow::AssignPacked(const char* row, qsizetype size, int count)
{
    bytes_.assign(row, row + size);
    cells_.resize(static_cast<size_t>(std::max(count, 0)));
    count_ = count;
    PackedRow::Cells(bytes_.data(), count, cells_.data());
}

QVector<QVariant> CellRow::Values() const
{
    QVector<QVariant> values;
    values.reserve(count_);
    for (int i = 0; i < count_; ++i)
        values.push_back(PackedRow::CellValue(cells_[static_cast<size_t>(i)]));
    return values;
}

} // namespace db
