#pragma once

#include "db/DbExport.h"
#include "db/Exceptions.h"

#include <QByteArrayView>

namespace db::sql {

// What Oracle would say of a failure that the engines word alike for
// different statements: a mandatory column left NULL by an INSERT
// (ORA-01400) and one set to NULL by an UPDATE (ORA-01407). `statement` is
// the text that ran, as the engine got it.
ORVEK_DB_EXPORT EDatabaseError StatementFailure(const EDatabaseError& error, QByteArrayView statement);

} // namespace db::sql
