#pragma once

#include <QString>
#include <QVariant>

namespace db {
class TField;
}

namespace ui {

// The text a grid cell or a data-aware control shows for a value of a field
// that is not necessarily the current record's: the same rules as the
// field's own DisplayText, applied to any row's value.
QString FieldDisplayText(const db::TField* field, const QVariant& value);

// The text an editor starts from (blobs show their content, not a marker).
QString FieldEditText(const db::TField* field, const QVariant& value);

// The value of a field in a row of its dataset, by position.
QVariant FieldValueAt(const db::TField* field, int row);

} // namespace ui
