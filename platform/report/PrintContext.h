#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class TDataSet;
class TField;
} // namespace db

namespace report {

class RecordReader;

// What the elements of a band see while a page is composed: the page
// number, the part across it shows, the moment the report started printing
// and the current record.
struct PrintContext {
    int PageNumber = 0;
    // 1-based; a report that fits its paper has one part.
    int PartAcross = 1;
    int PartsAcross = 1;
    QDateTime PrintedAt;
    const RecordReader* Records = nullptr;

    // The field a data element names on a data set: the report's own data
    // set is read through the record reader; any other one as it stands.
    db::TField* FieldFor(db::TDataSet* dataSet, const QString& fieldName) const;
};

} // namespace report
