#pragma once

#include "DbExport.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <QVector>
#include <vector>

namespace db {

// One row's values in a compact form: a tag byte per value, then small
// integers in as few bytes as they need, doubles as they are, texts and
// blobs as the engine gave them (UTF-8, raw bytes) and dates as the numbers
// their ISO text spells, in 7 bytes rather than 19 (a million fetched rows
// are written to fresh memory, and each byte of it costs). Nothing is
// converted while rows are fetched; a value becomes a QVariant (a QString,
// a QDateTime) only when it is read.
//
// A driver writes rows with PackedRowWriter; the dataset keeps the bytes
// and reads values with PackedRow.
class ORVEK_DB_EXPORT PackedRowWriter {
public:
    // Keeps the buffer: a read reuses it row after row.
    void Clear() { used_ = 0; }
    void AddNull();
    void AddInteger(qint64 value);
    void AddFloat(double value);
    // UTF-8 text. Raises EDatabaseError for bytes that are not valid UTF-8:
    // a save would otherwise write replacement characters back over them.
    void AddText(const char* utf8, qsizetype size);
    // A date as the file keeps it: "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd". A
    // text of another shape, or an impossible date, reads back as text.
    void AddDateText(const char* iso, qsizetype size);
    void AddBlob(const char* data, qsizetype size);
    // Any value in the forms cursors give (null, numbers, QString,
    // QDateTime, QByteArray); other types keep their exact QVariant.
    void AddVariant(const QVariant& value);

    const char* Data() const { return buffer_.data(); }
    qsizetype Size() const { return static_cast<qsizetype>(used_); }

private:
    // Room for `n` more bytes at the end. Every value of every fetched row
    // is written through here: the buffer only grows, and is not cleared.
    char* room(size_t n)
    {
        if (used_ + n > buffer_.size())
            grow(n);
        char* at = buffer_.data() + used_;
        used_ += n;
        return at;
    }
    void grow(size_t n);
    void addSized(char tag, const char* data, qsizetype size);
    void addDate(qint64 parts, qsizetype isoSize);
    std::vector<char> buffer_;
    size_t used_ = 0;
};

// One value of a packed row as it is kept, for a reader that wants a
// number or a text without a QVariant made in between.
struct PackedCell {
    enum class Kind : char { Null, Integer, Float, Text, DateText, Blob, Other };
    Kind kind = Kind::Null;
    qint64 integer = 0;         // Integer; DateText: the date's parts (see PackedRow::DateParts)
    double real = 0;            // Float
    const char* data = nullptr; // Text (UTF-8), Blob
    qsizetype size = 0;         // of data; DateText: the length of its ISO text (10 or 19)
};

// Reads values of a packed row. `row` points at the first tag; `count` is
// the number of values the row holds.
class ORVEK_DB_EXPORT PackedRow {
public:
    static QVariant Value(const char* row, int column);
    static PackedCell Cell(const char* row, int column);
    // Every value of a row as cells, in one pass over its bytes: what a
    // reader of several values of one row wants.
    static void Cells(const char* row, int count, PackedCell* cells);
    // What Value gives for the value a cell holds.
    static QVariant CellValue(const PackedCell& cell);
    // The local date-time an ISO date text stands for; invalid when it
    // names no such moment (it then reads as text).
    static QDateTime DateTime(const char* iso, qsizetype size);
    // The same for a DateText cell.
    static QDateTime DateTime(const PackedCell& cell);
    // The day and time of day a DateText cell names, as written: no local
    // moment is worked out.
    static QDate DatePart(const PackedCell& cell);
    static QTime TimePart(const PackedCell& cell);
    // Whether text has the shape of a date as the file keeps it, and then
    // its parts as one number: year, month, day, hour, minute and second, a
    // byte each (the year two), as their digits spell them, whether they
    // make a date or not.
    static bool ReadIsoDate(const char* text, qsizetype size, qint64& parts);
    // A DateText cell's ISO text, exactly as the engine gave it.
    static QString DateText(const PackedCell& cell);
    // Writes a date as the file keeps it, "yyyy-MM-dd HH:mm:ss" (without
    // `withTime`, "yyyy-MM-dd"), each part zero-padded to its width (the
    // year below 10000); the number of characters written.
    static qsizetype WriteIsoDate(char* out, int year, int month, int day, int hour, int minute, int second,
                                  bool withTime = true);
    static QVector<QVariant> Values(const char* row, int count);
    static bool IsNull(const char* row, int column);
    // Raises EDatabaseError for text that is not valid UTF-8: a save would
    // otherwise write replacement characters back over it.
    static void CheckText(const char* utf8, qsizetype size);
    // Whether text has the shape of a date as the file keeps it
    // ("yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd").
    static bool LooksLikeIsoDate(const char* text, qsizetype size);
};

} // namespace db
