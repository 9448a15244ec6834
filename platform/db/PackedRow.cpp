#include "PackedRow.h"

#include "Exceptions.h"

#include <QDataStream>
#include <QIODevice>
#include <QDateTime>
#include <algorithm>
#include <bit>
#include <cstring>

namespace db {

namespace {

// Tags. Integers take the fewest bytes that hold them; sized values carry
// their length after the tag (one byte up to 254, else 0xff and 4 bytes);
// a date is its parts in 7 bytes, its tag telling which form it had.
enum Tag : char {
    Null = 0,
    Int8,
    Int16,
    Int32,
    Int64,
    Float,
    Text,
    DateText,
    Blob,
    Variant, // a QVariant of another kind, as QDataStream writes it
    DayText, // a date of the short form, "yyyy-MM-dd"
};

constexpr int DatePartsBytes = 7;

template <typename T> T readAs(const char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Length of a sized value and where its bytes start.
qsizetype sizedLength(const char* p, const char** data)
{
    const auto first = static_cast<unsigned char>(*p);
    if (first < 0xff) {
        *data = p + 1;
        return first;
    }
    *data = p + 5;
    return readAs<quint32>(p + 1);
}

// The bytes a value takes, tag included.
qsizetype valueSize(const char* p)
{
    const char* data = nullptr;
    switch (*p) {
    case Null: return 1;
    case Int8: return 2;
    case Int16: return 3;
    case Int32: return 5;
    case Int64:
    case Float: return 9;
    case DateText:
    case DayText: return 1 + DatePartsBytes;
    default: {
        const qsizetype n = sizedLength(p + 1, &data);
        return (data - p) + n;
    }
    }
}

const char* skipTo(const char* row, int column)
{
    for (int i = 0; i < column; ++i)
        row += valueSize(row);
    return row;
}

QVariant dateValue(const PackedCell& cell)
{
    const QDateTime dt = PackedRow::DateTime(cell);
    if (dt.isValid())
        return dt;
    return PackedRow::DateText(cell);
}

int partAt(qint64 parts, int shift) { return static_cast<int>((parts >> shift) & 0xff); }
int yearOf(qint64 parts) { return static_cast<int>(parts >> 40); }


} // namespace

namespace {

static_assert(std::endian::native == std::endian::little, "dates are read from words of little-endian bytes");

// Bytes of a word where `mask` is set that are no ASCII digit. `w` holds
// text as loaded from memory on this little-endian machine.
quint64 nonDigits(quint64 w, quint64 mask)
{
    // A digit turns into 0..9 here; adding 6 leaves it below 16, while
    // anything else has a high half set either way.
    const quint64 t = w ^ 0x3030303030303030ULL;
    return (t | (t + 0x0606060606060606ULL)) & 0xF0F0F0F0F0F0F0F0ULL & mask;
}

int digitAt(quint64 w, int byte) { return static_cast<int>((w >> (8 * byte)) & 0x0F); }

int twoDigits(quint64 w, int byte) { return digitAt(w, byte) * 10 + digitAt(w, byte + 1); }

} // namespace

bool PackedRow::ReadIsoDate(const char* s, qsizetype n, qint64& parts)
{
    // Every date a table holds comes through here as it is fetched: its
    // text is tested a word at a time, "yyyy-MM-", then "dd HH:mm" (or
    // "dd"), then ":ss".
    if (n != 19 && n != 10)
        return false;
    quint64 first = 0;
    quint64 second = 0;
    quint64 third = 0;
    std::memcpy(&first, s, 8);
    if (n == 19) {
        std::memcpy(&second, s + 8, 8);
        std::memcpy(&third, s + 16, 3);
    } else {
        std::memcpy(&second, s + 8, 2);
    }
    bool bad = nonDigits(first, 0x00FFFF00FFFFFFFFULL) || (first & 0xFF0000FF00000000ULL) != 0x2D00002D00000000ULL;
    if (n == 19)
        bad = bad || nonDigits(second, 0xFFFF00FFFF00FFFFULL) ||
              (second & 0x0000FF0000FF0000ULL) != 0x00003A0000200000ULL || nonDigits(third, 0xFFFF00ULL) ||
              (third & 0xFFULL) != 0x3AULL;
    else
        bad = bad || nonDigits(second, 0xFFFFULL);
    if (bad)
        return false;
    const int year = twoDigits(first, 0) * 100 + twoDigits(first, 2);
    qint64 value = qint64(year) << 40 | qint64(twoDigits(first, 5)) << 32 | qint64(twoDigits(second, 0)) << 24;
    if (n == 19)
        value |= qint64(twoDigits(second, 3)) << 16 | qint64(twoDigits(second, 6)) << 8 | qint64(twoDigits(third, 1));
    parts = value;
    return true;
}

QDate PackedRow::DatePart(const PackedCell& cell)
{
    return QDate(yearOf(cell.integer), partAt(cell.integer, 32), partAt(cell.integer, 24));
}

QTime PackedRow::TimePart(const PackedCell& cell)
{
    return QTime(partAt(cell.integer, 16), partAt(cell.integer, 8), partAt(cell.integer, 0));
}

QDateTime PackedRow::DateTime(const PackedCell& cell)
{
    const QDate date = DatePart(cell);
    const QTime time = TimePart(cell);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

QDateTime PackedRow::DateTime(const char* s, qsizetype n)
{
    PackedCell cell;
    cell.kind = PackedCell::Kind::DateText;
    cell.size = n;
    return ReadIsoDate(s, n, cell.integer) ? DateTime(cell) : QDateTime();
}

QString PackedRow::DateText(const PackedCell& cell)
{
    const qint64 parts = cell.integer;
    char text[19];
    const qsizetype size = WriteIsoDate(text, yearOf(parts), partAt(parts, 32), partAt(parts, 24), partAt(parts, 16),
                                        partAt(parts, 8), partAt(parts, 0), cell.size == 19);
    return QString::fromLatin1(text, size);
}

qsizetype PackedRow::WriteIsoDate(char* out, int year, int month, int day, int hour, int minute, int second,
                                  bool withTime)
{
    char* const start = out;
    const auto put = [&out](int number, int width, char after) {
        for (int i = width - 1; i >= 0; --i, number /= 10)
            out[i] = static_cast<char>('0' + number % 10);
        out += width;
        if (after)
            *out++ = after;
    };
    put(year, 4, '-');
    put(month, 2, '-');
    put(day, 2, withTime ? ' ' : 0);
    if (withTime) {
        put(hour, 2, ':');
        put(minute, 2, ':');
        put(second, 2, 0);
    }
    return out - start;
}

bool PackedRow::LooksLikeIsoDate(const char* s, qsizetype n)
{
    qint64 parts = 0;
    return ReadIsoDate(s, n, parts);
}

void PackedRowWriter::grow(size_t n) { buffer_.resize(std::max(2 * buffer_.size(), used_ + n + 64)); }

void PackedRowWriter::AddNull() { *room(1) = Null; }

void PackedRowWriter::AddInteger(qint64 value)
{
    if (value >= -128 && value <= 127) {
        char* at = room(2);
        at[0] = Int8;
        const auto v = static_cast<qint8>(value);
        std::memcpy(at + 1, &v, sizeof v);
    } else if (value >= -32768 && value <= 32767) {
        char* at = room(3);
        at[0] = Int16;
        const auto v = static_cast<qint16>(value);
        std::memcpy(at + 1, &v, sizeof v);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        char* at = room(5);
        at[0] = Int32;
        const auto v = static_cast<qint32>(value);
        std::memcpy(at + 1, &v, sizeof v);
    } else {
        char* at = room(9);
        at[0] = Int64;
        std::memcpy(at + 1, &value, sizeof value);
    }
}

void PackedRowWriter::AddFloat(double value)
{
    char* at = room(9);
    at[0] = Float;
    std::memcpy(at + 1, &value, sizeof value);
}

void PackedRowWriter::addSized(char tag, const char* data, qsizetype size)
{
    const auto n = static_cast<size_t>(size);
    if (size < 0xff) {
        char* at = room(2 + n);
        at[0] = tag;
        at[1] = static_cast<char>(size);
        if (n > 0) // an empty blob comes as a null pointer
            std::memcpy(at + 2, data, n);
    } else {
        char* at = room(6 + n);
        at[0] = tag;
        at[1] = static_cast<char>(0xff);
        const auto length = static_cast<quint32>(size);
        std::memcpy(at + 2, &length, sizeof length);
        std::memcpy(at + 6, data, n);
    }
}

void PackedRow::CheckText(const char* utf8, qsizetype size)
{
    // Oracle refuses to hand out text that is no valid UTF-8 rather than
    // guess at it; so do we.
    if (!QByteArrayView(utf8, size).isValidUtf8())
        throw EDatabaseError(QStringLiteral("ORA-29275: partial multibyte character"));
}

void PackedRowWriter::AddText(const char* utf8, qsizetype size)
{
    PackedRow::CheckText(utf8, size);
    addSized(Text, utf8, size);
}

void PackedRowWriter::addDate(qint64 parts, qsizetype isoSize)
{
    char* at = room(1 + DatePartsBytes);
    at[0] = isoSize == 19 ? DateText : DayText;
    // The parts take the low 7 bytes (the year is below 2^14).
    const auto bits = static_cast<quint64>(parts);
    for (int i = 0; i < DatePartsBytes; ++i)
        at[1 + i] = static_cast<char>(bits >> (8 * i));
}

void PackedRowWriter::AddDateText(const char* iso, qsizetype size)
{
    qint64 parts = 0;
    if (PackedRow::ReadIsoDate(iso, size, parts))
        addDate(parts, size);
    else
        AddText(iso, size);
}

void PackedRowWriter::AddBlob(const char* data, qsizetype size) { addSized(Blob, data, size); }

void PackedRowWriter::AddVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        AddNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::LongLong: AddInteger(value.toLongLong()); return;
    case QMetaType::Double: AddFloat(value.toDouble()); return;
    case QMetaType::QString: {
        // A QString holding lone surrogates does not survive UTF-8: such a
        // one keeps its exact QVariant instead.
        const QString text = value.toString();
        if (QStringView(text).isValidUtf16()) {
            const QByteArray utf8 = text.toUtf8();
            addSized(Text, utf8.constData(), utf8.size());
            return;
        }
        break;
    }
    case QMetaType::QDateTime: {
        // A local date-time of whole seconds is what a date column holds:
        // its ISO text reads back as the same value.
        const QDateTime dt = value.toDateTime();
        if (dt.isValid() && dt.timeSpec() == Qt::LocalTime && dt.time().msec() == 0 && dt.date().year() >= 1000 &&
            dt.date().year() <= 9999) {
            const QByteArray iso = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
            AddDateText(iso.constData(), iso.size());
            return;
        }
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        AddBlob(bytes.constData(), bytes.size());
        return;
    }
    default: break;
    }
    QByteArray exact;
    QDataStream out(&exact, QIODevice::WriteOnly);
    out << value;
    addSized(Variant, exact.constData(), exact.size());
}

namespace {

// The value whose tag `p` points at, and where the next one starts.
PackedCell cellAt(const char* p, const char** next)
{
    PackedCell cell;
    switch (*p) {
    case Null: *next = p + 1; return cell;
    case Int8:
        cell.kind = PackedCell::Kind::Integer;
        cell.integer = readAs<qint8>(p + 1);
        *next = p + 2;
        return cell;
    case Int16:
        cell.kind = PackedCell::Kind::Integer;
        cell.integer = readAs<qint16>(p + 1);
        *next = p + 3;
        return cell;
    case Int32:
        cell.kind = PackedCell::Kind::Integer;
        cell.integer = readAs<qint32>(p + 1);
        *next = p + 5;
        return cell;
    case Int64:
        cell.kind = PackedCell::Kind::Integer;
        cell.integer = readAs<qint64>(p + 1);
        *next = p + 9;
        return cell;
    case Float:
        cell.kind = PackedCell::Kind::Float;
        cell.real = readAs<double>(p + 1);
        *next = p + 9;
        return cell;
    case DateText:
    case DayText: {
        cell.kind = PackedCell::Kind::DateText;
        quint64 bits = 0;
        for (int i = 0; i < DatePartsBytes; ++i)
            bits |= quint64(static_cast<unsigned char>(p[1 + i])) << (8 * i);
        cell.integer = static_cast<qint64>(bits);
        cell.size = *p == DateText ? 19 : 10;
        *next = p + 1 + DatePartsBytes;
        return cell;
    }
    case Text: cell.kind = PackedCell::Kind::Text; break;
    case Blob: cell.kind = PackedCell::Kind::Blob; break;
    default: cell.kind = PackedCell::Kind::Other; break;
    }
    cell.size = sizedLength(p + 1, &cell.data);
    *next = cell.data + cell.size;
    return cell;
}

} // namespace

QVariant PackedRow::Value(const char* row, int column) { return CellValue(Cell(row, column)); }

bool PackedRow::IsNull(const char* row, int column) { return *skipTo(row, column) == Null; }

PackedCell PackedRow::Cell(const char* row, int column)
{
    const char* next = nullptr;
    return cellAt(skipTo(row, column), &next);
}

void PackedRow::Cells(const char* row, int count, PackedCell* cells)
{
    for (int i = 0; i < count; ++i)
        cells[i] = cellAt(row, &row);
}

QVariant PackedRow::CellValue(const PackedCell& cell)
{
    switch (cell.kind) {
    case PackedCell::Kind::Null: return QVariant();
    case PackedCell::Kind::Integer: return QVariant(cell.integer);
    case PackedCell::Kind::Float: return QVariant(cell.real);
    case PackedCell::Kind::Text: return QString::fromUtf8(cell.data, cell.size);
    case PackedCell::Kind::DateText: return dateValue(cell);
    case PackedCell::Kind::Blob: return QByteArray(cell.data, cell.size);
    case PackedCell::Kind::Other: break;
    }
    QDataStream in(QByteArray::fromRawData(cell.data, cell.size));
    QVariant v;
    in >> v;
    return v;
}

QVector<QVariant> PackedRow::Values(const char* row, int count)
{
    QVector<QVariant> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.push_back(CellValue(cellAt(row, &row)));
    return values;
}

} // namespace db
