/*
 * Reads a query's current record again and makes the stored values its values as read; it also
 * raises and recognises the error for a record changed or deleted meanwhile. RefreshRecord takes
 * the select from the update object's modify statement, fills its condition from the record's
 * fields and hands the fetched row to the dataset last.
 */
#include "QueryRecordCheck.h"

#include "DataSet_p.h"
#include "DataSource.h"
#include "Database.h"
#include "Exceptions.h"
#include "Query.h"
#include "UpdateSQL.h"
#include "UpdateSQLRowCheck.h"

namespace db {

namespace {

// The values of the condition's parameters for the current record: OLD_NAME
// as the field was read, NAME as it is now.
ParamValues ConditionValues(const TQuery& query, const QStringList& names)
{
    ParamValues values;
    for (const QString& name : names) {
        const TField* field = query.FindField(name);
        // A field really named OLD_PRICE wins; only without one does the prefix count, and
        // old_Price then means field Price as read.
        const bool asRead = !field && name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        if (asRead)
            field = query.FindField(name.mid(4));
        if (!field)
            throw EDatabaseError(
                QStringLiteral("Update statement parameter '%1' names no field of '%2'").arg(name, query.Name()));
        values.push_back({name, asRead ? field->OldValue() : field->Value()});
    }
    return values;
}

} // namespace

bool IsRecordChanged(const EDatabaseError& error)
{
    // The state is compared, not the C++ type, so an error rethrown as a plain EDatabaseError with
    // the same state still matches.
    return error.SqlState() == ERecordChanged::ChangedState() || error.SqlState() == ERecordChanged::DeletedState();
}

bool IsRecordDeleted(const EDatabaseError& error) { return error.SqlState() == ERecordChanged::DeletedState(); }

void RaiseRecordChanged(const QString& message, bool deleted) { throw ERecordChanged(message, deleted); }

void RefreshRecord(TQuery& query)
{
    TUpdateSQL* update = query.UpdateObject();
    if (!query.Active() || query.IsEmpty() || !update)
        throw EDatabaseError(QStringLiteral("Dataset '%1' has no record to read again").arg(query.Name()));
    const UpdateSQLRowCheck check =
        UpdateSQLRowCheck::Read(update->SQL(TUpdateKind::ukModify).join(QLatin1Char('\n')));
    if (!check.Usable())
        throw EDatabaseError(QStringLiteral("Dataset '%1' cannot read its record again: its modify statement does "
                                            "not say how to find it")
                                 .arg(query.Name()));
    const QVector<UpdateSQLRowCheck::ComparedColumn> columns = check.ComparedColumns(query);
    QVector<QVariant> stored;
    // A false result means the condition found no row, which is reported as deleted. No lock is
    // asked for, as nothing is written here.
    if (!query.Database().Connection().ReadRow(check.ReadText(columns), ConditionValues(query, check.ConditionParams()),
                                               stored, IConnection::RowLock::None))
        RaiseRecordChanged(QStringLiteral("Read failed: the record was deleted since it was read; "
                                          "another user may have changed or deleted it"),
                           true);
    // The select was built from these same columns, so the field indexes, kept in their order,
    // pair with the values in stored.
    QVector<int> fields;
    for (const UpdateSQLRowCheck::ComparedColumn& c : columns)
        fields << c.field;
    // Reached only once the row was read: a refusal above leaves the record's values as they were.
    TDataSetAccess::SetAsRead(query, fields, stored);
}

} // namespace db
