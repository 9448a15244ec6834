#pragma once

#include "DbExport.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// The module's own copy of the run-time format settings. Every date and
// number turned into text, or read from text without an explicit format,
// uses them.
struct ORVEK_DB_EXPORT TFormatSettings {
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
};

ORVEK_DB_EXPORT TFormatSettings& FormatSettings();

// Null is the invalid QVariant (and any null QVariant).
ORVEK_DB_EXPORT bool VarIsNull(const QVariant& v);
// Whether the value is held as a number (integer, floating or boolean).
ORVEK_DB_EXPORT bool VarIsNumber(const QVariant& v);
ORVEK_DB_EXPORT QVariant Null();

// Text forms in the format settings: a float with an integral value has no
// decimals ("1", not "1.0"); a date-time without a time part shows the date
// only; null is the empty text.
ORVEK_DB_EXPORT QString FloatToStr(double value);
ORVEK_DB_EXPORT QString DateToStr(const QDateTime& value);
ORVEK_DB_EXPORT QString DateTimeToStr(const QDateTime& value);
ORVEK_DB_EXPORT QString VarToStr(const QVariant& value);

// Readers raise EConvertError with a clear message on text they cannot read.
// Numbers accept the decimal separator of the settings and the point.
ORVEK_DB_EXPORT double StrToFloat(const QString& text);
ORVEK_DB_EXPORT bool TryStrToFloat(const QString& text, double& value);
ORVEK_DB_EXPORT qint64 StrToInt(const QString& text);
ORVEK_DB_EXPORT bool TryStrToInt(const QString& text, qint64& value);
// Reads a date in the short date format (day, month, year in its order; the
// time part, when present, in hours, minutes and optional seconds).
ORVEK_DB_EXPORT QDateTime StrToDateTime(const QString& text);
ORVEK_DB_EXPORT bool TryStrToDateTime(const QString& text, QDateTime& value);
// A date in the short date format only: its separator, a four-digit year,
// no time part.
ORVEK_DB_EXPORT bool TryStrToDate(const QString& text, QDateTime& value);

// Variant conversions by the platform's rules: numbers and numeric text are
// true when non-zero; "true"/"false" text is read as such; null and anything
// else raise EConvertError.
ORVEK_DB_EXPORT bool VarToBool(const QVariant& value);
ORVEK_DB_EXPORT double VarToFloat(const QVariant& value);
ORVEK_DB_EXPORT QDateTime VarToDateTime(const QVariant& value);

// A date-time as a count of days (the module compares clocks this way).
ORVEK_DB_EXPORT double DateTimeToDays(const QDateTime& value);
ORVEK_DB_EXPORT QDateTime DaysToDateTime(double days);

// Formats a number with a format written the platform's way: literal text
// around one digit pattern of 0 (a digit always shown), # (a digit shown if
// significant), "," (thousands grouped) and "." (the decimals), so
// "Total:,0" gives "Total:1.234" and "#,##0.00" gives "1.234,50". Text in
// quotes is literal.
ORVEK_DB_EXPORT QString FormatFloat(const QString& format, double value);

// Formats a date with a format written the platform's way ("dd/mm/yyyy",
// "hh:nn:ss": m is month, n is minute).
ORVEK_DB_EXPORT QString FormatDateTime(const QString& format, const QDateTime& value);

} // namespace db
