/*
 * Converts the cells of a text-format libpq result, and describes its columns, in the terms the
 * dataset layer uses. Column names and types come from the result's metadata; Value switches on
 * the column's type identifier and parses the server's text through the helpers above it. Pack
 * takes shortcuts for numbers, texts and plain timestamps and otherwise falls back on Value, so
 * both must agree on what a cell means. No state is kept between calls.
 */
#include "PgValues.h"

#include "PgTypes.h"
#include "db/Exceptions.h"

#include <QDateTime>
#include <QTimeZone>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace db::postgres {

namespace {

// Unquoted names come back from the server in lower case; Oracle gives them
// in upper case. A name with capitals was a quoted alias and keeps its case.
QString oracleColumnName(const char* name)
{
    // total becomes TOTAL, while Total stays as it is. A quoted alias written wholly in lower case
    // cannot be told apart and is raised too.
    const QString text = QString::fromUtf8(name);
    return text == text.toLower() ? text.toUpper() : text;
}

// The server packs precision into the high 16 bits and scale into the low 16, then adds 4.
// NUMERIC(10,2) arrives as 655366: less 4 it is 655362, which is 10 * 65536 + 2. A column with no
// precision has -1 and becomes plain NUMBER.
QString numberType(int typeModifier)
{
    if (typeModifier < 4)
        return QStringLiteral("NUMBER");
    const int precision = ((typeModifier - 4) >> 16) & 0xffff;
    const int scale = (typeModifier - 4) & 0xffff;
    return scale == 0 ? QStringLiteral("NUMBER(%1)").arg(precision)
                      : QStringLiteral("NUMBER(%1,%2)").arg(precision).arg(scale);
}

// The modifier is the declared length plus 4, so 64 gives VARCHAR2(60); -1 means no length was
// declared.
QString textType(const char* oracleName, int typeModifier)
{
    const QString name = QString::fromLatin1(oracleName);
    return typeModifier >= 4 ? QStringLiteral("%1(%2)").arg(name).arg(typeModifier - 4) : name;
}

// A table column's type in Oracle's terms; an expression's is left empty,
// so its first value decides, as on the embedded engine.
QString declaredType(Oid type, int typeModifier)
{
    switch (type) {
    case PgTypes::Numeric: return numberType(typeModifier);
    case PgTypes::Int2: return QStringLiteral("SMALLINT");
    case PgTypes::Int4: return QStringLiteral("INTEGER");
    case PgTypes::Int8: return QStringLiteral("BIGINT");
    // Matches Value, which gives a boolean as 1 or 0.
    case PgTypes::Bool: return QStringLiteral("NUMBER(1)");
    case PgTypes::Float4:
    case PgTypes::Float8: return QStringLiteral("FLOAT");
    case PgTypes::Varchar: return textType("VARCHAR2", typeModifier);
    case PgTypes::Character: return textType("CHAR", typeModifier);
    case PgTypes::Text: return QStringLiteral("CLOB");
    case PgTypes::Date:
    case PgTypes::Timestamp:
    case PgTypes::TimestampTz: return QStringLiteral("DATE");
    case PgTypes::Bytea: return QStringLiteral("BLOB");
    default: return QString();
    }
}

// An expression's date or timestamp is still a date: the one kind the first
// value cannot always tell.
QString expressionType(Oid type)
{
    switch (type) {
    case PgTypes::Date:
    case PgTypes::Timestamp:
    case PgTypes::TimestampTz: return QStringLiteral("DATE");
    case PgTypes::Bytea: return QStringLiteral("BLOB");
    default: return QString();
    }
}

// Whole numbers stay exact as qint64: "42" gives an integer, "42.00" a double. Digits past the
// 64-bit range set errno, and "Infinity" stops strtoll at its first letter; both then go to
// strtod, as NaN does directly.
QVariant numberValue(const char* text)
{
    if (!std::strpbrk(text, ".eEN")) {
        char* end = nullptr;
        errno = 0;
        const long long whole = std::strtoll(text, &end, 10);
        if (errno == 0 && end && *end == '\0')
            return QVariant(qint64(whole));
    }
    return QVariant(std::strtod(text, nullptr));
}

// Does no checking: the caller must know that count decimal digits stand at text.
int digits(const char* text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// ISO text from the server ("2026-01-31 12:00:00[.ffffff][+hh]"), read
// without the general date parser: lists read many of them.
QVariant dateTimeValue(const char* text, Oid type)
{
    // The shape test turns away what lies outside four-digit years: "infinity" is shorter than 10
    // characters, and "10000-01-01" has a digit where the first dash belongs.
    const std::size_t length = std::strlen(text);
    // Oracle's dates run from year 1 to 9999; the server's further (and to
    // infinity). A date beyond is Oracle's error, never a wrong value.
    if (length < 10 || text[4] != '-' || text[7] != '-' || std::strstr(text, " BC"))
        throw EDatabaseError(QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"),
                             QStringLiteral("22008"), false, false);
    const QDate date(digits(text, 4), digits(text + 5, 2), digits(text + 8, 2));
    // A plain date has no time part and stays at midnight.
    QTime time(0, 0);
    std::size_t next = 10;
    if (length >= 19 && text[10] == ' ') {
        int milliseconds = 0;
        next = 19;
        if (length > 20 && text[19] == '.') {
            std::size_t k = 20;
            // Only three digits count: ".123456" adds 100, 20 and 3, after which scale is 0. The
            // loop still walks the remaining digits, because next must land on the zone offset.
            int scale = 100;
            for (; k < length && text[k] >= '0' && text[k] <= '9'; ++k, scale /= 10)
                milliseconds += (text[k] - '0') * scale;
            next = k;
        }
        time = QTime(digits(text + 11, 2), digits(text + 14, 2), digits(text + 17, 2), milliseconds);
    }
    if (type == PgTypes::TimestampTz && next < length) {
        const int sign = text[next] == '-' ? -1 : 1;
        const int hours = digits(text + next + 1, 2);
        // "+05:30" gives 5 and 30, "+02" has no minutes. The sign applies to the whole sum, so
        // "-03:30" is -12600 seconds.
        const int minutes = length >= next + 6 && text[next + 3] == ':' ? digits(text + next + 4, 2) : 0;
        const QDateTime utcOffset(date, time, QTimeZone(sign * (hours * 3600 + minutes * 60)));
        return QVariant(utcOffset.toLocalTime());
    }
    // A value without a zone keeps its clock reading and is merely labelled local; nothing is
    // shifted.
    return QVariant(QDateTime(date, time, Qt::LocalTime));
}

QVariant bytesValue(const PGresult* result, int row, int column)
{
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    // The server's hex form: "\x4f4b" is the two bytes 4f 4b. Anything else is taken as the escape
    // form, which libpq decodes into memory of its own; it is copied before being freed.
    if (length >= 2 && text[0] == '\\' && text[1] == 'x')
        return QVariant(QByteArray::fromHex(QByteArray::fromRawData(text + 2, length - 2)));
    std::size_t size = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    QByteArray value(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    PQfreemem(bytes);
    return QVariant(value);
}

} // namespace

ColumnInfo PgValues::Column(const PGresult* result, int column)
{
    const Oid type = PQftype(result, column);
    // Expressions have no source table, and only a table column's declared type is reported in
    // full.
    const bool tableColumn = PQftable(result, column) != InvalidOid;
    return ColumnInfo{oracleColumnName(PQfname(result, column)),
                      tableColumn ? declaredType(type, PQfmod(result, column)) : expressionType(type)};
}

QVariant PgValues::Value(const PGresult* result, int row, int column)
{
    // Must come first: for a null cell PQgetvalue gives an empty string, which the parsers would
    // read as a value.
    if (PQgetisnull(result, row, column))
        return QVariant();
    const char* text = PQgetvalue(result, row, column);
    switch (PQftype(result, column)) {
    case PgTypes::Int2:
    case PgTypes::Int4:
    case PgTypes::Int8:
    case PgTypes::ObjectId: return QVariant(qint64(std::strtoll(text, nullptr, 10)));
    case PgTypes::Bool: return QVariant(qint64(text[0] == 't' ? 1 : 0));
    case PgTypes::Float4:
    case PgTypes::Float8: return QVariant(std::strtod(text, nullptr));
    case PgTypes::Numeric: return numberValue(text);
    case PgTypes::Date:
    case PgTypes::Timestamp:
    case PgTypes::TimestampTz: return dateTimeValue(text, PQftype(result, column));
    case PgTypes::Bytea: return bytesValue(result, row, column);
    default: return QVariant(QString::fromUtf8(text, PQgetlength(result, row, column)));
    }
}

// Appends one entry per call. The text pointer belongs to the result and is not to be used after
// it is cleared.
void PgValues::Pack(const PGresult* result, int row, int column, PackedRowWriter& packed)
{
    if (PQgetisnull(result, row, column)) {
        packed.AddNull();
        return;
    }
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (PQftype(result, column)) {
    case PgTypes::Numeric: {
        const QVariant number = numberValue(text);
        // numberValue's choice decides the packed kind, so a whole number is not turned into a
        // double here either.
        if (number.typeId() == QMetaType::LongLong)
            packed.AddInteger(number.toLongLong());
        else
            packed.AddFloat(number.toDouble());
        return;
    }
    case PgTypes::Varchar:
    case PgTypes::Character:
    case PgTypes::Text: packed.AddText(text, length); return;
    case PgTypes::Timestamp:
        // A whole-second timestamp of years 1000 to 9999 is the packed row's
        // own date text; anything else is read and checked in full.
        if (length == 19 && text[0] != '0' && PackedRow::LooksLikeIsoDate(text, length)) {
            packed.AddDateText(text, length);
            return;
        }
        break;
    default: break;
    }
    // Value runs before anything is appended, so a date it refuses leaves no entry behind.
    packed.AddVariant(Value(result, row, column));
}

} // namespace db::postgres
