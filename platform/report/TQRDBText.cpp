#include "TQRDBText.h"

#include "PrintContext.h"

#include "db/Fields.h"

namespace report {

QString TQRDBText::Text(const PrintContext& context) const
{
    const db::TField* field = context.FieldFor(dataSet_, dataField_);
    return field ? field->DisplayText() : QString();
}

} // namespace report
