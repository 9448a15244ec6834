#include "UpdateSQL.h"

namespace db {

TUpdateSQL::~TUpdateSQL() = default;

const QStringList& TUpdateSQL::SQL(TUpdateKind kind) const
{
    switch (kind) {
    case TUpdateKind::ukModify: return ModifySQL;
    case TUpdateKind::ukInsert: return InsertSQL;
    case TUpdateKind::ukDelete: break;
    }
    return DeleteSQL;
}

} // namespace db
