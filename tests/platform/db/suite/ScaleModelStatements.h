#pragma once

#include "db/DataSet.h"

#include <QStringList>

// The scale-model registration's statements, written as the module writes
// them: the list select (with and without the clause-marker lines before
// its ORDER BY) and the update object's insert, update and delete.
namespace suite_engine {

inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The table's sixteen columns, in table order.
const QStringList& ScaleColumns();

QStringList ScaleListSelect();
QStringList MarkedScaleListSelect();
// The marked list select with a filter's WHERE part after the WHERE marker:
// "WHERE " and then one line per criterion.
QStringList FilteredScaleListSelect(const QStringList& criteria);

void SetScaleUpdateStatements(db::TUpdateSQL& update);

} // namespace suite_engine
