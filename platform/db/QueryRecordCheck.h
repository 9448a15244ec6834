#pragma once

#include "DbExport.h"

#include <QString>

namespace db {

class EDatabaseError;
class TQuery;

// A query's cached change is written only over its record as it was read.
// A save or delete that finds the record changed or deleted by another user
// since is refused with an ERecordChanged, which these questions recognise
// also in a copy that names the operation; the record stays as the other
// user left it, and the query keeps its user's values.
ORVEK_DB_EXPORT bool IsRecordChanged(const EDatabaseError& error); // changed or deleted
ORVEK_DB_EXPORT bool IsRecordDeleted(const EDatabaseError& error);
[[noreturn]] ORVEK_DB_EXPORT void RaiseRecordChanged(const QString& message, bool deleted);

// Reads the query's current record again as it is stored now, through its
// update object's modify statement, and makes that the record as read: its
// user sees the other user's version and may change it knowingly. An edit
// going on keeps its state. Raises the deleted refusal when the record is
// gone.
ORVEK_DB_EXPORT void RefreshRecord(TQuery& query);

} // namespace db
