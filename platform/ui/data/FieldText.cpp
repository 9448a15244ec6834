/*
 * Turns field values into text for editing and for display, and reads a field's value at a given
 * row. Display text is edit text except for binary fields.
 */
#include "FieldText.h"

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Format.h"

namespace ui {

namespace {

bool isBinaryBlob(const db::TField* field)
{
    const db::TFieldType type = field->DataType();
    return type == db::TFieldType::ftBlob || type == db::TFieldType::ftGraphic || type == db::TFieldType::ftBytes ||
           type == db::TFieldType::ftVarBytes;
}

} // namespace

QString FieldEditText(const db::TField* field, const QVariant& value)
{
    if (db::VarIsNull(value))
        return QString();
    // Memo bytes are decoded as UTF-8; a memo value of another type goes to VarToStr.
    if (field && field->DataType() == db::TFieldType::ftMemo && value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return db::VarToStr(value);
}

QString FieldDisplayText(const db::TField* field, const QVariant& value)
{
    // Tested before the type, so a null blob shows as empty, not as the marker.
    if (db::VarIsNull(value))
        return QString();
    // Binary content means nothing as text; the marker says a value is there.
    if (field && isBinaryBlob(field))
        return QStringLiteral("(BLOB)");
    return FieldEditText(field, value);
}

QVariant FieldValueAt(const db::TField* field, int row)
{
    if (!field || !field->DataSet())
        return QVariant();
    return field->DataSet()->ValueAt(row, field->Index());
}

} // namespace ui
