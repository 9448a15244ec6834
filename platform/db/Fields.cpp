#include "Fields.h"

#include "DataSet_p.h"
#include "Exceptions.h"
#include "Format.h"
#include "PackedRow.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace db {

QString FieldTypeName(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString: return QStringLiteral("ftString");
    case TFieldType::ftSmallint: return QStringLiteral("ftSmallint");
    case TFieldType::ftInteger: return QStringLiteral("ftInteger");
    case TFieldType::ftWord: return QStringLiteral("ftWord");
    case TFieldType::ftBoolean: return QStringLiteral("ftBoolean");
    case TFieldType::ftFloat: return QStringLiteral("ftFloat");
    case TFieldType::ftCurrency: return QStringLiteral("ftCurrency");
    case TFieldType::ftBCD: return QStringLiteral("ftBCD");
    case TFieldType::ftDate: return QStringLiteral("ftDate");
    case TFieldType::ftTime: return QStringLiteral("ftTime");
    case TFieldType::ftDateTime: return QStringLiteral("ftDateTime");
    case TFieldType::ftBytes: return QStringLiteral("ftBytes");
    case TFieldType::ftVarBytes: return QStringLiteral("ftVarBytes");
    case TFieldType::ftAutoInc: return QStringLiteral("ftAutoInc");
    case TFieldType::ftBlob: return QStringLiteral("ftBlob");
    case TFieldType::ftMemo: return QStringLiteral("ftMemo");
    case TFieldType::ftGraphic: return QStringLiteral("ftGraphic");
    case TFieldType::ftUnknown: break;
    }
    return QStringLiteral("ftUnknown");
}

TField::TField(TDataSet* dataSet, int index, const QString& name, TFieldType type, int size)
    : dataSet_(dataSet), index_(index), name_(name), type_(type), size_(size)
{
}

TField::~TField() = default;

int TField::DisplayWidth() const
{
    if (displayWidth_ > 0)
        return displayWidth_;
    switch (type_) {
    case TFieldType::ftString: return std::max(size_, static_cast<int>(name_.size()));
    case TFieldType::ftDateTime: return 18;
    case TFieldType::ftBlob:
    case TFieldType::ftMemo: return 10;
    default: return std::max(10, static_cast<int>(name_.size()));
    }
}

QVariant TField::Value() const { return dataSet_->CurrentValue(index_); }
QVariant TField::OldValue() const { return TDataSetAccess::OldValue(*dataSet_, index_); }

// A record nobody changed still holds the engine's bytes: numbers, texts
// and dates are read from them as the QVariant would give them, without
// making one. Anything else takes the QVariant's road.
const PackedCell* TField::packedCell() const
{
    const PackedCell* cells = TDataSetAccess::Cells(*dataSet_);
    return cells ? cells + index_ : nullptr;
}

bool TField::IsNull() const
{
    const PackedCell* cell = packedCell();
    if (cell && cell->kind != PackedCell::Kind::Other)
        return cell->kind == PackedCell::Kind::Null;
    return VarIsNull(Value());
}

void TField::SetValue(const QVariant& value)
{
    if (readOnly_)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(name_));
    TDataSetAccess::SetValue(*dataSet_, index_, VarIsNull(value) ? QVariant() : Convert(value));
    if (OnChange)
        OnChange(this);
}

QString TField::AsString() const
{
    if (const PackedCell* cell = packedCell()) {
        switch (cell->kind) {
        case PackedCell::Kind::Null: return QString();
        case PackedCell::Kind::Integer: return QString::number(cell->integer);
        case PackedCell::Kind::Float: return FloatToStr(cell->real);
        case PackedCell::Kind::Text: return QString::fromUtf8(cell->data, cell->size);
        default: break;
        }
    }
    return VarToStr(Value());
}

QByteArray TField::AsUtf8() const
{
    const PackedCell* cell = type_ == TFieldType::ftString ? packedCell() : nullptr;
    if (cell && cell->kind == PackedCell::Kind::Text)
        return QByteArray(cell->data, cell->size);
    return AsString().toUtf8();
}

void TField::SetAsString(const QString& text)
{
    if (text.isEmpty() && type_ != TFieldType::ftString) {
        Clear();
        return;
    }
    SetValue(text);
}

double TField::AsFloat() const
{
    if (const PackedCell* cell = packedCell()) {
        switch (cell->kind) {
        case PackedCell::Kind::Null: return 0;
        case PackedCell::Kind::Integer: return static_cast<double>(cell->integer);
        case PackedCell::Kind::Float: return cell->real;
        default: break;
        }
    }
    const QVariant v = Value();
    if (VarIsNull(v))
        return 0;
    return VarToFloat(v);
}

qint64 TField::AsInteger() const
{
    if (const PackedCell* cell = packedCell()) {
        switch (cell->kind) {
        case PackedCell::Kind::Null: return 0;
        case PackedCell::Kind::Integer: return static_cast<qint64>(std::llround(static_cast<double>(cell->integer)));
        case PackedCell::Kind::Float: return static_cast<qint64>(std::llround(cell->real));
        default: break;
        }
    }
    const QVariant v = Value();
    if (VarIsNull(v))
        return 0;
    if (v.typeId() == QMetaType::QString)
        return StrToInt(v.toString());
    return static_cast<qint64>(std::llround(VarToFloat(v)));
}

QDateTime TField::AsDateTime() const
{
    if (const PackedCell* cell = packedCell()) {
        if (cell->kind == PackedCell::Kind::Null)
            return QDateTime();
        if (cell->kind == PackedCell::Kind::DateText) {
            const QDateTime dt = PackedRow::DateTime(*cell);
            if (dt.isValid())
                return dt;
        }
    }
    return VarToDateTime(Value());
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    return VarIsNull(v) ? false : VarToBool(v);
}

void TField::conversionError(const QString& text, const QString& kind) const
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2 value for field '%3'").arg(text, kind, name_));
}

// --- string

TStringField::TStringField(TDataSet* ds, int index, const QString& name, int size)
    : TField(ds, index, name, TFieldType::ftString, size)
{
}

QVariant TStringField::Convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::Double)
        return FloatToStr(value.toDouble());
    return VarToStr(value);
}

// --- numbers

TFloatField::TFloatField(TDataSet* ds, int index, const QString& name)
    : TNumericField(ds, index, name, TFieldType::ftFloat, 0)
{
}

QVariant TFloatField::Convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString) {
        double d = 0;
        if (!TryStrToFloat(value.toString(), d))
            conversionError(value.toString(), QStringLiteral("floating point"));
        return d;
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        conversionError(VarToStr(value), QStringLiteral("floating point"));
    return d;
}

TIntegerField::TIntegerField(TDataSet* ds, int index, const QString& name)
    : TNumericField(ds, index, name, TFieldType::ftInteger, 0)
{
}

QVariant TIntegerField::Convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString) {
        qint64 i = 0;
        if (!TryStrToInt(value.toString(), i))
            conversionError(value.toString(), QStringLiteral("integer"));
        return i;
    }
    if (value.typeId() == QMetaType::Bool)
        return qint64(value.toBool() ? 1 : 0);
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || d != std::floor(d) || std::fabs(d) > 9.2e18)
        conversionError(VarToStr(value), QStringLiteral("integer"));
    return static_cast<qint64>(d);
}

// --- dates

TDateTimeField::TDateTimeField(TDataSet* ds, int index, const QString& name)
    : TField(ds, index, name, TFieldType::ftDateTime, 0)
{
}

QVariant TDateTimeField::Convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString) {
        QDateTime dt;
        if (!TryStrToDateTime(value.toString(), dt)) {
            dt = QDateTime::fromString(value.toString(), Qt::ISODate);
            if (!dt.isValid())
                conversionError(value.toString(), QStringLiteral("date"));
        }
        return dt;
    }
    const QDateTime dt = VarToDateTime(value);
    if (!dt.isValid())
        conversionError(VarToStr(value), QStringLiteral("date"));
    return dt;
}

struct TDateTimeField::ShownDates {
    static constexpr qsizetype Limit = 4096;
    QString shortDateFormat;
    QString longTimeFormat;
    QChar dateSeparator;
    QChar timeSeparator;
    QHash<qint64, QString> texts; // by the date's parts and its form
};

TDateTimeField::~TDateTimeField() = default;

QString TDateTimeField::AsString() const
{
    const PackedCell* cell = packedCell();
    if (!cell || cell->kind != PackedCell::Kind::DateText)
        return TField::AsString();
    if (!shown_)
        shown_ = std::make_unique<ShownDates>();
    ShownDates* shown = shown_.get();
    // A text holds as long as the format settings it was made with.
    const TFormatSettings& settings = FormatSettings();
    if (shown->shortDateFormat != settings.ShortDateFormat || shown->longTimeFormat != settings.LongTimeFormat ||
        shown->dateSeparator != settings.DateSeparator || shown->timeSeparator != settings.TimeSeparator ||
        shown->texts.size() >= ShownDates::Limit) {
        shown->texts.clear();
        shown->shortDateFormat = settings.ShortDateFormat;
        shown->longTimeFormat = settings.LongTimeFormat;
        shown->dateSeparator = settings.DateSeparator;
        shown->timeSeparator = settings.TimeSeparator;
    }
    // The parts take 55 bits: the form goes above them.
    const qint64 key = cell->integer | (cell->size == 19 ? qint64(1) << 62 : 0);
    const auto found = shown->texts.constFind(key);
    if (found != shown->texts.constEnd())
        return *found;
    const QString text = TField::AsString();
    shown->texts.insert(key, text);
    return text;
}

// --- blobs

TBlobField::TBlobField(TDataSet* ds, int index, const QString& name, TFieldType type) : TField(ds, index, name, type, 0)
{
}

QVariant TBlobField::Convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    return value.toByteArray();
}

QByteArray TBlobField::AsBytes() const { return Value().toByteArray(); }
QString TBlobField::AsString() const { return QString::fromUtf8(AsBytes()); }
QString TBlobField::DisplayText() const { return IsNull() ? QString() : QStringLiteral("(BLOB)"); }
bool TBlobField::Modified() const { return TDataSetAccess::BlobModified(*DataSet(), Index()); }
void TBlobField::SetModified(bool modified) { TDataSetAccess::SetBlobModified(*DataSet(), Index(), modified); }

TMemoField::TMemoField(TDataSet* ds, int index, const QString& name) : TBlobField(ds, index, name, TFieldType::ftMemo)
{
}

QVariant TMemoField::Convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return VarToStr(value);
}

QString TMemoField::AsString() const
{
    const QVariant v = Value();
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : VarToStr(v);
}

} // namespace db
