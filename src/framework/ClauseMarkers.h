#pragma once

#include <QString>
#include <QStringList>

// The suite's selects carry two comment lines that mark where their
// replaceable parts begin: the WHERE part and the ORDER BY part, the ORDER BY
// part always last. Sorting by a column title and the filter dialog rewrite
// only what follows a marker, so a screen's own select list and joins are
// never touched.
//
// Everything here is plain text work on a select's lines; the screens open
// the query with the result.
namespace clause_markers {

QString WhereMarker();   // "/* Clausula WHERE */"
QString OrderByMarker(); // "/* Clausula ORDER BY */"

// Index of the last line holding the marker anywhere in it, or -1.
//
// The two users read a marker on the first line differently, and each keeps
// its own reading because screens were written against it: the column sort
// takes an ORDER BY marker on line 0 as absent (it then keeps that line and
// appends a fresh marker), while the filter takes a marker on any line,
// line 0 included.
int LastLineWith(const QStringList& lines, const QString& marker);

// True when some line holds the marker.
bool AnyLineHolds(const QStringList& lines, const QString& marker);

enum class SortDirection { Ascending, Descending };

// The select of a plain grid sorted ascending by one field: everything from
// the last ORDER BY marker line on (line 0 excluded) is replaced by the
// marker and "ORDER BY "field"". The WHERE marker is added before it when the
// text holds none, so the filter later finds the place for its condition.
// Sorting again by any field replaces the ORDER BY part, so the text does not
// grow with repeated clicks.
QStringList SortByColumnList(const QStringList& sql, const QString& fieldName);

// As SortByColumnList, with the direction written after the field name.
QStringList SortByColumnView(const QStringList& sql, const QString& fieldName, SortDirection direction);

// The detail screen's grids sort ascending too, but decide about the WHERE
// marker by the ORDER BY marker alone: when there is an ORDER BY marker line
// (above line 0) only the part from it on is replaced; otherwise a WHERE
// marker is appended whether or not the text already has one.
QStringList SortByColumnDetail(const QStringList& sql, const QString& fieldName);

} // namespace clause_markers
