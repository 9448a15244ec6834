/*
 * Holds a parameter's name, value and type, with a flag that tells a parameter set to null from
 * one never set. TParams::Values refuses a parameter whose flag is down.
 */
#pragma once

#include "DbExport.h"
#include "Fields.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// A parameter of a statement, parsed from ":name" in its text.
class ORVEK_DB_EXPORT TParam {
public:
    explicit TParam(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    TFieldType DataType() const { return type_; }
    // Gives no value, so Bound stays as it was; a later SetValue keeps this type unless it is
    // ftUnknown.
    void SetDataType(TFieldType type) { type_ = type; }
    // Whether a value (null included) was given.
    bool Bound() const { return bound_; }

    QVariant Value() const { return value_; }
    void SetValue(const QVariant& value);
    void SetAsString(const QString& value);
    void SetAsFloat(double value);
    void SetAsInteger(qint64 value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsBlob(const QByteArray& value);
    void Clear();
    // Also true before a value is given.
    bool IsNull() const { return !value_.isValid() || value_.isNull(); }
    QString AsString() const;
    double AsFloat() const;

private:
    QString name_;
    TFieldType type_ = TFieldType::ftUnknown;
    QVariant value_;
    bool bound_ = false;
};

} // namespace db
