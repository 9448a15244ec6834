#pragma once

#include <QtGlobal>

namespace db {

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum class TUpdateKind { ukModify, ukInsert, ukDelete };

// A bookmark names a record for as long as the dataset stays open.
using TBookmark = qint64;
constexpr TBookmark NoBookmark = -1;

} // namespace db
