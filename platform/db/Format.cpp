#include "Format.h"

#include "Exceptions.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace db {

namespace {

// Every local date-time the engine makes asks the C library for the local
// time zone, and with TZ unset the C library reads /etc/localtime again on
// every call: a quarter of reading a table went there. Naming the same file
// in TZ, once, when the library loads (before any thread of ours reads the
// environment), lets it resolve the zone once. A TZ the user set is left as
// it is; Qt reads ":/etc/localtime" as the system zone too.
const bool localTimeZoneResolvedOnce = [] {
    if (std::getenv("TZ") == nullptr) {
        setenv("TZ", ":/etc/localtime", 0);
        tzset();
    }
    return true;
}();

} // namespace

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

bool VarIsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool VarIsNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}
QVariant Null() { return QVariant(); }

QString FloatToStr(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    return text;
}

namespace {

// A date format read once: literal text and numeric parts (day, month,
// year, hour, minute, second with their widths) written straight from the
// value's date and time; the text for Qt, for the forms that name days and
// months.
struct DateFormatPlan {
    struct Piece {
        char part = 0; // 0 for literal text, else d M y h m s
        int width = 0;
        QString literal;
    };
    QString format;
    QChar dateSeparator, timeSeparator;
    QString qtFormat;
    std::vector<Piece> pieces;
    bool numericOnly = true;
};

DateFormatPlan makePlan(const QString& format)
{
    // The platform writes minutes as "nn" and months as "mm"; Qt wants "mm"
    // and "MM". Translate letter runs one by one so that literal text stays.
    DateFormatPlan plan;
    plan.format = format;
    plan.dateSeparator = FormatSettings().DateSeparator;
    plan.timeSeparator = FormatSettings().TimeSeparator;
    auto numeric = [&plan](char part, int width) {
        plan.pieces.push_back({part, width, QString()});
        if (width > 2 && part != 'y')
            plan.numericOnly = false; // day and month names
    };
    auto literal = [&plan](const QString& text) { plan.pieces.push_back({0, 0, text}); };
    const QString& f = format;
    for (int i = 0; i < f.size();) {
        const QChar c = f.at(i).toLower();
        int run = 1;
        while (i + run < f.size() && f.at(i + run).toLower() == c)
            ++run;
        const QString piece = f.mid(i, run);
        if (c == QLatin1Char('d')) {
            plan.qtFormat += QString(run, QLatin1Char('d'));
            numeric('d', run);
        } else if (c == QLatin1Char('m')) {
            plan.qtFormat += QString(run, QLatin1Char('M'));
            numeric('M', run);
        } else if (c == QLatin1Char('y')) {
            const int width = run <= 2 ? 2 : 4;
            plan.qtFormat += QString(width, QLatin1Char('y'));
            numeric('y', width);
        } else if (c == QLatin1Char('h')) {
            plan.qtFormat += QString(run, QLatin1Char('h'));
            numeric('h', run);
        } else if (c == QLatin1Char('n')) {
            plan.qtFormat += QString(run, QLatin1Char('m'));
            numeric('m', run);
        } else if (c == QLatin1Char('s')) {
            plan.qtFormat += QString(run, QLatin1Char('s'));
            numeric('s', run);
        } else if (c == QLatin1Char('/')) {
            plan.qtFormat += QString(run, plan.dateSeparator);
            literal(QString(run, plan.dateSeparator));
        } else if (c == QLatin1Char(':')) {
            plan.qtFormat += QString(run, plan.timeSeparator);
            literal(QString(run, plan.timeSeparator));
        } else {
            plan.qtFormat += QLatin1Char('\'') + piece + QLatin1Char('\'');
            literal(piece);
            // Qt reads quotes inside quoted text its own way.
            if (piece.contains(QLatin1Char('\'')))
                plan.numericOnly = false;
        }
        i += run;
    }
    return plan;
}

// Grids and listings format the same few formats over and over: each is
// read once per thread, and read again when the separators change.
const DateFormatPlan& planFor(const QString& format)
{
    thread_local std::vector<DateFormatPlan> plans;
    const TFormatSettings& settings = FormatSettings();
    for (const DateFormatPlan& p : plans)
        if (p.format == format && p.dateSeparator == settings.DateSeparator &&
            p.timeSeparator == settings.TimeSeparator)
            return p;
    if (plans.size() >= 16)
        plans.clear();
    plans.push_back(makePlan(format));
    return plans.back();
}

void appendNumber(QString& out, int value, int width)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        out += QLatin1Char('0');
    while (n > 0)
        out += QLatin1Char(digits[--n]);
}

} // namespace

QString FormatDateTime(const QString& format, const QDateTime& value)
{
    const DateFormatPlan& plan = planFor(format);
    const QDate date = value.date();
    if (!plan.numericOnly || !value.isValid() || date.year() < 1 || date.year() > 9999)
        return value.toString(plan.qtFormat);
    const QTime time = value.time();
    QString out;
    out.reserve(format.size() + 4);
    for (const DateFormatPlan::Piece& p : plan.pieces) {
        switch (p.part) {
        case 0: out += p.literal; break;
        case 'd': appendNumber(out, date.day(), p.width); break;
        case 'M': appendNumber(out, date.month(), p.width); break;
        case 'y': appendNumber(out, p.width == 2 ? date.year() % 100 : date.year(), p.width); break;
        case 'h': appendNumber(out, time.hour(), p.width); break;
        case 'm': appendNumber(out, time.minute(), p.width); break;
        case 's': appendNumber(out, time.second(), p.width); break;
        default: break;
        }
    }
    return out;
}

QString DateToStr(const QDateTime& value)
{
    return value.isValid() ? FormatDateTime(FormatSettings().ShortDateFormat, value) : QString();
}

QString DateTimeToStr(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    if (value.time() == QTime(0, 0))
        return DateToStr(value);
    return DateToStr(value) + QLatin1Char(' ') + FormatDateTime(FormatSettings().LongTimeFormat, value);
}

QString VarToStr(const QVariant& value)
{
    if (VarIsNull(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return FloatToStr(value.toDouble());
    case QMetaType::QDateTime: return DateTimeToStr(value.toDateTime());
    case QMetaType::QDate: return DateToStr(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

bool TryStrToFloat(const QString& text, double& value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QChar sep = FormatSettings().DecimalSeparator;
    if (sep != QLatin1Char('.'))
        t.replace(sep, QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return false;
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

double StrToFloat(const QString& text)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

bool TryStrToInt(const QString& text, qint64& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

qint64 StrToInt(const QString& text)
{
    qint64 value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

namespace {

// Reads day, month and year in the order the short date format gives them.
bool readDate(const QStringList& parts, QDate& date)
{
    const QString fmt = FormatSettings().ShortDateFormat.toLower();
    const int dPos = fmt.indexOf(QLatin1Char('d'));
    const int mPos = fmt.indexOf(QLatin1Char('m'));
    const int yPos = fmt.indexOf(QLatin1Char('y'));
    struct Slot {
        int pos;
        char what;
    };
    Slot order[3] = {{dPos, 'd'}, {mPos, 'm'}, {yPos, 'y'}};
    std::sort(std::begin(order), std::end(order), [](const Slot& a, const Slot& b) { return a.pos < b.pos; });
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = parts.at(i).toInt(&ok);
        if (!ok)
            return false;
        if (order[i].what == 'd')
            day = v;
        if (order[i].what == 'm')
            month = v;
        if (order[i].what == 'y')
            year = v;
    }
    if (parts.at(order[2].what == 'y' ? 2 : 0).size() <= 2 && year < 100)
        year += year < 50 ? 2000 : 1900;
    date = QDate(year, month, day);
    return date.isValid();
}

} // namespace

bool TryStrToDateTime(const QString& text, QDateTime& value)
{
    const QString t = text.trimmed();
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,4})\\D(\\d{1,2})\\D(\\d{1,4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return false;
    // Only the date separator of the settings (or the ISO dash) separates
    // the date parts.
    QDate date;
    if (m.captured(1).size() == 4) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!date.isValid())
            return false;
    } else if (!readDate({m.captured(1), m.captured(2), m.captured(3)}, date)) {
        return false;
    }
    QTime time(0, 0);
    if (!m.captured(4).isEmpty()) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!time.isValid())
            return false;
    }
    value = QDateTime(date, time);
    return true;
}

bool TryStrToDate(const QString& text, QDateTime& value)
{
    // Day, month and a four-digit year in the short date format's order,
    // parted by the settings' date separator and nothing else.
    const QString sep = QRegularExpression::escape(QString(FormatSettings().DateSeparator));
    const QRegularExpression re(QStringLiteral("^(\\d{1,4})%1(\\d{1,2})%1(\\d{1,4})$").arg(sep));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const QStringList parts{m.captured(1), m.captured(2), m.captured(3)};
    const QString fmt = FormatSettings().ShortDateFormat.toLower();
    const int yearAt = fmt.indexOf(QLatin1Char('y')) < fmt.indexOf(QLatin1Char('d')) ? 0 : 2;
    if (parts.at(yearAt).size() != 4 || parts.at(2 - yearAt).size() > 2)
        return false;
    QDate date;
    if (!readDate(parts, date))
        return false;
    value = QDateTime(date, QTime(0, 0));
    return true;
}

QDateTime StrToDateTime(const QString& text)
{
    QDateTime value;
    if (!TryStrToDateTime(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return value;
}

bool VarToBool(const QVariant& value)
{
    if (VarIsNull(value))
        throw EConvertError(QStringLiteral("Could not convert variant of type (Null) into type (Boolean)"));
    if (VarIsNumber(value))
        return value.toDouble() != 0;
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        double d = 0;
        if (TryStrToFloat(t, d))
            return d != 0;
    }
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Boolean)")
                            .arg(QString::fromLatin1(value.typeName())));
}

double VarToFloat(const QVariant& value)
{
    if (VarIsNull(value))
        return 0;
    switch (value.typeId()) {
    case QMetaType::QString: return StrToFloat(value.toString());
    case QMetaType::Bool: return value.toBool() ? -1 : 0;
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Double)")
                                    .arg(QString::fromLatin1(value.typeName())));
        return d;
    }
    }
}

QDateTime VarToDateTime(const QVariant& value)
{
    if (VarIsNull(value))
        return QDateTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString();
        const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
        if (iso.isValid())
            return iso;
        return StrToDateTime(t);
    }
    if (value.canConvert<double>())
        return DaysToDateTime(value.toDouble());
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Date)")
                            .arg(QString::fromLatin1(value.typeName())));
}

namespace {
const QDateTime& epoch()
{
    static const QDateTime e(QDate(1899, 12, 30), QTime(0, 0));
    return e;
}
} // namespace

double DateTimeToDays(const QDateTime& value)
{
    const qint64 ms = epoch().msecsTo(value);
    return static_cast<double>(ms) / 86400000.0;
}

QDateTime DaysToDateTime(double days) { return epoch().addMSecs(static_cast<qint64>(std::llround(days * 86400000.0))); }

QString FormatFloat(const QString& format, double value)
{
    auto isPatternChar = [](QChar ch) {
        return ch == QLatin1Char('0') || ch == QLatin1Char('#') || ch == QLatin1Char(',') || ch == QLatin1Char('.');
    };
    // Literal text before and after the first run of pattern characters;
    // quoted text is always literal.
    QString prefix, pattern, suffix;
    QChar quote;
    for (const QChar ch : format) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            else
                (pattern.isEmpty() ? prefix : suffix) += ch;
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            continue;
        }
        if (isPatternChar(ch) && suffix.isEmpty())
            pattern += ch;
        else
            (pattern.isEmpty() ? prefix : suffix) += ch;
    }
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouped = whole.contains(QLatin1Char(','));
    const int minWhole = static_cast<int>(whole.count(QLatin1Char('0')));
    const int maxDecimals = static_cast<int>(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    const int minDecimals = static_cast<int>(fraction.count(QLatin1Char('0')));

    QString digits = QString::number(std::abs(value), 'f', maxDecimals);
    QString wholeDigits = digits.section(QLatin1Char('.'), 0, 0);
    QString decimals = maxDecimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (decimals.size() > minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (wholeDigits == QLatin1String("0") && minWhole == 0)
        wholeDigits.clear();
    while (wholeDigits.size() < minWhole)
        wholeDigits.prepend(QLatin1Char('0'));
    if (grouped)
        for (int at = static_cast<int>(wholeDigits.size()) - 3; at > 0; at -= 3)
            wholeDigits.insert(at, FormatSettings().ThousandSeparator);
    QString number = wholeDigits;
    if (!decimals.isEmpty())
        number += FormatSettings().DecimalSeparator + decimals;
    const bool negative = value < 0 && number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

} // namespace db
