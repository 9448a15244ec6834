/*
 * Keeps a statement parameter's value together with its data type. The typed setters fix the type
 * first and then go through SetValue, which works out a type from the value only while none is
 * known.
 */
#include "Param.h"

#include "Format.h"

namespace db {

void TParam::SetValue(const QVariant& value)
{
    value_ = VarIsNull(value) ? QVariant() : value;
    bound_ = true;
    // A known type stays: after SetAsInteger, a QString given here leaves ftInteger. A null says
    // nothing about the type.
    if (type_ != TFieldType::ftUnknown || VarIsNull(value))
        return;
    switch (value.typeId()) {
    case QMetaType::Double: type_ = TFieldType::ftFloat; break;
    case QMetaType::Int:
    case QMetaType::LongLong: type_ = TFieldType::ftInteger; break;
    case QMetaType::QDateTime: type_ = TFieldType::ftDateTime; break;
    case QMetaType::QByteArray: type_ = TFieldType::ftBlob; break;
    default: type_ = TFieldType::ftString; break;
    }
}

void TParam::SetAsString(const QString& value)
{
    type_ = TFieldType::ftString;
    SetValue(value);
}

void TParam::SetAsFloat(double value)
{
    type_ = TFieldType::ftFloat;
    SetValue(value);
}

void TParam::SetAsInteger(qint64 value)
{
    type_ = TFieldType::ftInteger;
    SetValue(value);
}

void TParam::SetAsDateTime(const QDateTime& value)
{
    type_ = TFieldType::ftDateTime;
    SetValue(value);
}

void TParam::SetAsBlob(const QByteArray& value)
{
    type_ = TFieldType::ftBlob;
    SetValue(value);
}

void TParam::Clear()
{
    value_ = QVariant();
    // Null counts as a given value, so TParams::Values accepts the parameter.
    bound_ = true;
}

QString TParam::AsString() const { return VarToStr(value_); }
double TParam::AsFloat() const { return VarToFloat(value_); }

} // namespace db
