#pragma once

#include "Driver.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class TDataSet;
class TField;

// What a modify or delete statement of an update object tells about the
// record it writes: the table, the condition that finds the record, and, for
// a modify, which column each field's parameter sets. A save reads the
// record again through the same condition before it writes, so that a
// record another user changed or deleted since it was read is never
// overwritten unseen. The statement itself runs exactly as written.
class UpdateSQLRowCheck {
public:
    // One "column = :parameter" of a modify's SET list.
    struct SetColumn {
        QString column;
        QString param;
    };
    // A column the check reads, and the field that was read from it.
    struct ComparedColumn {
        QString column;
        int field;
    };

    // Reads "UPDATE table SET ... WHERE condition" or
    // "DELETE [FROM] table WHERE condition". A statement of another shape,
    // or without a condition, gives a check that is not Usable().
    static UpdateSQLRowCheck Read(const QString& statement);

    bool Usable() const { return !table_.isEmpty(); }
    const QStringList& ConditionParams() const { return conditionParams_; }
    bool SameTable(const UpdateSQLRowCheck& other) const;
    // The columns the SET list sets plainly from a field of the dataset (by
    // the parameter's name); others (an expression, an OLD_ value) are not
    // compared.
    QVector<ComparedColumn> ComparedColumns(const TDataSet& dataSet) const;

    // The select that reads the record as stored now, found by the
    // condition: the columns given, or 1 when there are none.
    QString ReadText(const QVector<ComparedColumn>& columns) const;
    // Inside the save's transaction, before the statement runs: reads the
    // record again through `readText`, locking it for the save, and raises
    // the refusal when it is gone or no longer holds the values as read.
    static void Verify(IConnection& connection, const TDataSet& dataSet, const QString& readText,
                       const QVector<ComparedColumn>& columns, const ParamValues& params,
                       const QVector<QVariant>& asRead, bool deleting);

    // Whether the value stored now is the value the dataset read: Oracle's
    // empty text is null, a number is compared at the field's scale (the
    // engine rounded it there when it was stored), a date to the second.
    static bool SameAsRead(const QVariant& stored, const QVariant& asRead, const TField* field);
    // The same for a value as the connection read it, before it is made a
    // QVariant: the usual answer, the same value, comes without one.
    static bool SameAsRead(const PackedCell& stored, const QVariant& asRead, const TField* field);

private:
    QString table_;
    QString condition_;
    QStringList conditionParams_;
    QVector<SetColumn> setColumns_;
};

} // namespace db
