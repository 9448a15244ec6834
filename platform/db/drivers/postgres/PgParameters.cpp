/*
 * Turns a statement's named values into the parallel arrays libpq takes. The constructor looks up
 * each placeholder's value and hands it to add, which picks type, format and bytes and appends one
 * entry to each of five vectors. The pointers libpq reads are collected last and aim into the
 * stored byte arrays, so they hold only while this object keeps those.
 */
#include "PgParameters.h"

#include "PgTypes.h"
#include "db/Exceptions.h"
#include "db/sql/SqlText.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace db::postgres {

namespace {

// The first match in any letter case wins. The pointer aims into the caller's list, so it must be
// used while that list lives.
const QVariant* findValue(const ParamValues& params, const QString& name)
{
    for (const ParamValue& p : params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p.Value;
    return nullptr;
}

} // namespace

PgParameters::PgParameters(const QStringList& names, const ParamValues& values)
{
    values_.reserve(names.size());
    for (const QString& name : names) {
        const QVariant* value = findValue(values, name);
        if (!value)
            throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(name));
        add(*value);
    }
    // The byte arrays do not move once all are in.
    pointers_.reserve(values_.size());
    // A null pointer is how libpq is told NULL, whatever length and format say.
    for (std::size_t i = 0; i < values_.size(); ++i)
        pointers_.push_back(nulls_[i] ? nullptr : values_[i].constData());
}

// Both raises come before the first push, and either path pushes once to each vector, so an index
// means the same parameter in all of them.
void PgParameters::add(const QVariant& value)
{
    Oid type = 0;
    int format = 0;
    QByteArray text;
    if (sql::IsOracleNull(value)) {
        values_.push_back(QByteArray());
        types_.push_back(0);
        lengths_.push_back(0);
        formats_.push_back(0);
        nulls_.push_back(true);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        type = PgTypes::Int8;
        text = QByteArray::number(value.toLongLong());
        break;
    case QMetaType::Bool:
        type = PgTypes::Int8;
        text = value.toBool() ? "1" : "0";
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            throw EDatabaseError(QStringLiteral("The value %1 is not a number the database can store").arg(number));
        type = PgTypes::Numeric;
        // The shortest text that reads back as the same double: 3.49, not
        // 3.4900000000000002.
        text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        break;
    }
    case QMetaType::QDateTime:
        type = PgTypes::Timestamp;
        // Fractions of a second are dropped: 12:00:00.750 goes as 12:00:00.
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        break;
    case QMetaType::QDate:
        type = PgTypes::Timestamp;
        text = value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        break;
    case QMetaType::QByteArray:
        type = PgTypes::Bytea;
        format = 1;
        text = value.toByteArray();
        break;
    default:
        text = value.toString().toUtf8();
        // libpq reads a text-format value up to its first NUL and ignores the length, so the rest
        // would be lost silently.
        if (text.contains('\0'))
            throw EDatabaseError(QStringLiteral("A text parameter holds a NUL character"));
        break;
    }
    // The length is taken before the move empties text.
    lengths_.push_back(static_cast<int>(text.size()));
    values_.push_back(std::move(text));
    types_.push_back(type);
    formats_.push_back(format);
    nulls_.push_back(false);
}

} // namespace db::postgres
