// libFuzzer harness of the packed row store: the rows a dataset keeps.
//
// An input is a list of rows, each a list of values told by a kind byte
// (null, integers of each width, doubles, texts, dates, blobs, a row end),
// texts and blobs as long as two bytes say, repeated up to a row of a few
// hundred kilobytes. Each row is written, stored in the row arena beside
// the others, and read back once all are stored: every value must read
// back as it was written, whole, in every way the dataset reads it.

#include "RowList_p.h"
#include "db/Exceptions.h"
#include "db/PackedRow.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariant>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    template <typename T> T Number()
    {
        T value{};
        const size_t n = std::min(sizeof value, size_ - std::min(at_, size_));
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }
    // Up to `length` bytes, the input's next bytes repeated to that length.
    QByteArray Bytes(size_t length)
    {
        const size_t available = std::min<size_t>(32, size_ - std::min(at_, size_));
        QByteArray bytes(static_cast<qsizetype>(length), 'x');
        for (size_t i = 0; available > 0 && i < length; ++i)
            bytes[static_cast<qsizetype>(i)] = static_cast<char>(data_[at_ + i % available]);
        at_ += available;
        return bytes;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct StoredRow {
    const char* bytes;
    QVector<QVariant> expected;
};

// A date from the input's bytes, as the file keeps one, and what it reads
// back as: a local date-time when it names one, else its text.
QByteArray dateText(Input& in, QVariant& expected)
{
    char iso[19];
    const int year = 1 + in.Number<uint16_t>() % 9999;
    const bool withTime = in.Byte() & 1;
    const qsizetype n =
        db::PackedRow::WriteIsoDate(iso, year, in.Byte() % 14, in.Byte() % 33, in.Byte() % 25, in.Byte() % 61,
                                    in.Byte() % 61, withTime);
    const QByteArray text(iso, n);
    const QDateTime dt = db::PackedRow::DateTime(iso, n);
    expected = dt.isValid() ? QVariant(dt) : QVariant(QString::fromLatin1(text));
    return text;
}

bool writeInteger(qint64 value, db::PackedRowWriter& row, QVector<QVariant>& expected)
{
    row.AddInteger(value);
    expected << QVariant(value);
    return true;
}

bool writeValue(Input& in, uint8_t kind, db::PackedRowWriter& row, QVector<QVariant>& expected)
{
    switch (kind % 9) {
    case 0: row.AddNull(); expected << QVariant(); return true;
    case 1: return writeInteger(in.Number<int8_t>(), row, expected);
    case 2: return writeInteger(in.Number<int32_t>(), row, expected);
    case 3: return writeInteger(in.Number<int64_t>(), row, expected);
    case 4: {
        const double v = in.Number<double>();
        row.AddFloat(v);
        expected << QVariant(v);
        return true;
    }
    case 5:
    case 6: {
        // Lengths up to 64 KiB at a time: a few make a row wider than any
        // chunk the store starts with.
        const QByteArray bytes = in.Bytes(in.Number<uint16_t>());
        if (kind % 9 == 6) {
            row.AddBlob(bytes.constData(), bytes.size());
            expected << QVariant(bytes);
            return true;
        }
        try {
            row.AddText(bytes.constData(), bytes.size());
        } catch (const db::EDatabaseError&) {
            if (QByteArrayView(bytes).isValidUtf8())
                std::abort(); // valid text refused
            return false;     // the row is not kept: its text is no UTF-8
        }
        if (!QByteArrayView(bytes).isValidUtf8())
            std::abort(); // invalid text taken
        expected << QVariant(QString::fromUtf8(bytes));
        return true;
    }
    case 7: {
        QVariant value;
        const QByteArray text = dateText(in, value);
        row.AddDateText(text.constData(), text.size());
        expected << value;
        return true;
    }
    default: return true; // no value: the row ends here
    }
}

bool sameValue(const QVariant& read, const QVariant& expected)
{
    if (read.typeId() != expected.typeId() && !(read.isNull() && expected.isNull()))
        return false;
    if (expected.typeId() == QMetaType::Double) {
        const double a = read.toDouble();
        const double b = expected.toDouble();
        return std::memcmp(&a, &b, sizeof a) == 0; // NaN and -0.0 too, bit for bit
    }
    return read == expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    db::RowArena arena;
    std::vector<StoredRow> rows;
    db::PackedRowWriter row;
    while (!in.AtEnd() && rows.size() < 64) {
        row.Clear();
        QVector<QVariant> expected;
        bool kept = true;
        for (uint8_t kind = in.Byte(); kept && kind % 9 != 8 && expected.size() < 64 && !in.AtEnd();
             kind = in.Byte())
            kept = writeValue(in, kind, row, expected);
        if (!kept)
            continue;
        const char* stored = arena.Store(row.Data(), row.Size());
        if (reinterpret_cast<uintptr_t>(stored) & 1)
            std::abort(); // a row list tells rows from changes by the lowest bit
        rows.push_back({stored, expected});
    }
    for (const StoredRow& r : rows) {
        const int count = static_cast<int>(r.expected.size());
        const QVector<QVariant> values = db::PackedRow::Values(r.bytes, count);
        std::vector<db::PackedCell> cells(static_cast<size_t>(count));
        db::PackedRow::Cells(r.bytes, count, cells.data());
        for (int i = 0; i < count; ++i) {
            if (!sameValue(values[i], r.expected[i]) || !sameValue(db::PackedRow::Value(r.bytes, i), r.expected[i]) ||
                !sameValue(db::PackedRow::CellValue(cells[static_cast<size_t>(i)]), r.expected[i]) ||
                db::PackedRow::IsNull(r.bytes, i) != r.expected[i].isNull())
                std::abort();
        }
    }
    return 0;
}
