#pragma once

#include "DbExport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

class TDataSet;
struct PackedCell;

enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic
};

ORVEK_DB_EXPORT QString FieldTypeName(TFieldType type);

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// One column of a dataset, created when the dataset opens. Values live in
// the dataset's current record; a field only reads and writes them. Each
// concrete class answers its exact class name and data type.
class ORVEK_DB_EXPORT TField {
public:
    TField(TDataSet* dataSet, int index, const QString& name, TFieldType type, int size);
    virtual ~TField();

    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    virtual QString ClassName() const = 0;

    TDataSet* DataSet() const { return dataSet_; }
    const QString& FieldName() const { return name_; }
    int Index() const { return index_; }
    int FieldNo() const { return index_ + 1; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }

    QString DisplayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    virtual TAlignment Alignment() const { return TAlignment::taLeftJustify; }

    // The current record's value; null is the invalid QVariant.
    QVariant Value() const;
    // Converts to the field's kind and stores it in the current record; the
    // dataset must be in edit or insert state.
    void SetValue(const QVariant& value);
    QVariant OldValue() const;
    QVariant NewValue() const { return Value(); }
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }

    // Text form in the module's format settings; null is the empty text.
    virtual QString AsString() const;
    virtual void SetAsString(const QString& text);
    // AsString() as UTF-8: a text the engine gave is handed over as it came.
    QByteArray AsUtf8() const;
    virtual double AsFloat() const;
    void SetAsFloat(double value) { SetValue(value); }
    virtual qint64 AsInteger() const;
    void SetAsInteger(qint64 value) { SetValue(value); }
    virtual QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value) { SetValue(value); }
    virtual bool AsBoolean() const;
    void SetAsBoolean(bool value) { SetValue(value ? 1 : 0); }
    QVariant AsVariant() const { return Value(); }
    void SetAsVariant(const QVariant& value) { SetValue(value); }

    // What a grid or a data-aware control shows and what it writes back.
    virtual QString DisplayText() const { return AsString(); }
    QString Text() const { return AsString(); }
    void SetText(const QString& text) { SetAsString(text); }

    // Converts a value to this field's stored form; raises EConvertError.
    virtual QVariant Convert(const QVariant& value) const = 0;

    std::function<void(TField*)> OnChange;

protected:
    [[noreturn]] void conversionError(const QString& text, const QString& kind) const;
    // The current record's value as the engine gave it, while nobody
    // changed the record; null otherwise.
    const PackedCell* packedCell() const;

private:
    TDataSet* dataSet_;
    int index_;
    QString name_;
    TFieldType type_;
    int size_;
    QString displayLabel_;
    int displayWidth_ = 0;
    bool visible_ = true;
    bool readOnly_ = false;
};

class ORVEK_DB_EXPORT TStringField : public TField {
public:
    TStringField(TDataSet* ds, int index, const QString& name, int size);
    QString ClassName() const override { return QStringLiteral("TStringField"); }
    QVariant Convert(const QVariant& value) const override;
};

class ORVEK_DB_EXPORT TNumericField : public TField {
public:
    using TField::TField;
    TAlignment Alignment() const override { return TAlignment::taRightJustify; }
};

class ORVEK_DB_EXPORT TFloatField : public TNumericField {
public:
    TFloatField(TDataSet* ds, int index, const QString& name);
    QString ClassName() const override { return QStringLiteral("TFloatField"); }
    QVariant Convert(const QVariant& value) const override;

    // What the column declares (NUMBER(p,s)): digits in all and after the
    // point; -1 when it declares none (a plain NUMBER, an expression).
    int Precision() const { return precision_; }
    int Scale() const { return scale_; }
    void SetPrecision(int precision, int scale)
    {
        precision_ = precision;
        scale_ = scale;
    }

private:
    int precision_ = -1;
    int scale_ = -1;
};

class ORVEK_DB_EXPORT TIntegerField : public TNumericField {
public:
    TIntegerField(TDataSet* ds, int index, const QString& name);
    QString ClassName() const override { return QStringLiteral("TIntegerField"); }
    QVariant Convert(const QVariant& value) const override;
};

class ORVEK_DB_EXPORT TDateTimeField : public TField {
public:
    TDateTimeField(TDataSet* ds, int index, const QString& name);
    ~TDateTimeField() override;
    QString ClassName() const override { return QStringLiteral("TDateTimeField"); }
    QVariant Convert(const QVariant& value) const override;
    QString AsString() const override;

private:
    // Texts of dates already shown, by the date as the engine keeps it: the
    // same dates come back row after row, and making a local date-time of
    // each costs more than the rest of the read.
    struct ShownDates;
    mutable std::unique_ptr<ShownDates> shown_;
};

class ORVEK_DB_EXPORT TBlobField : public TField {
public:
    TBlobField(TDataSet* ds, int index, const QString& name, TFieldType type = TFieldType::ftBlob);
    QString ClassName() const override { return QStringLiteral("TBlobField"); }
    QVariant Convert(const QVariant& value) const override;
    QString AsString() const override;
    QString DisplayText() const override;
    QByteArray AsBytes() const;
    // Set when the current record's value was written since it was read.
    bool Modified() const;
    void SetModified(bool modified);
};

class ORVEK_DB_EXPORT TMemoField : public TBlobField {
public:
    TMemoField(TDataSet* ds, int index, const QString& name);
    QString ClassName() const override { return QStringLiteral("TMemoField"); }
    QVariant Convert(const QVariant& value) const override;
    QString AsString() const override;
    QString DisplayText() const override { return AsString(); }
};

} // namespace db
