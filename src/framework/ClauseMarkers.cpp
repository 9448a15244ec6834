#include "ClauseMarkers.h"

#include "db/sql/SqlText.h"

namespace clause_markers {

namespace {

// The column sort never cuts at line 0: a marker there is kept as written.
int SortableOrderByLine(const QStringList& sql)
{
    const int line = LastLineWith(sql, OrderByMarker());
    return line > 0 ? line : -1;
}

QStringList LinesBefore(const QStringList& lines, int line) { return line < 0 ? lines : lines.mid(0, line); }

QString OrderByLine(const QString& fieldName)
{
    return QStringLiteral("ORDER BY ") + db::sql::QuotedIdentifier(fieldName);
}

QString DirectionWord(SortDirection direction)
{
    return direction == SortDirection::Descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

// The sort shared by the list screen's plain grids and views.
QStringList SortedForListScreen(const QStringList& sql, const QString& orderByLine)
{
    // Asked of the whole text before the ORDER BY part is cut off.
    const bool hasWhereMarker = AnyLineHolds(sql, WhereMarker());
    QStringList sorted = LinesBefore(sql, SortableOrderByLine(sql));
    if (!hasWhereMarker)
        sorted.append(WhereMarker());
    sorted.append(OrderByMarker());
    sorted.append(orderByLine);
    return sorted;
}

} // namespace

QString WhereMarker() { return QStringLiteral("/* Clausula WHERE */"); }

QString OrderByMarker() { return QStringLiteral("/* Clausula ORDER BY */"); }

int LastLineWith(const QStringList& lines, const QString& marker)
{
    for (int i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).contains(marker))
            return i;
    }
    return -1;
}

bool AnyLineHolds(const QStringList& lines, const QString& marker) { return LastLineWith(lines, marker) >= 0; }

QStringList SortByColumnList(const QStringList& sql, const QString& fieldName)
{
    return SortedForListScreen(sql, OrderByLine(fieldName));
}

QStringList SortByColumnView(const QStringList& sql, const QString& fieldName, SortDirection direction)
{
    return SortedForListScreen(sql, OrderByLine(fieldName) + QLatin1Char(' ') + DirectionWord(direction));
}

QStringList SortByColumnDetail(const QStringList& sql, const QString& fieldName)
{
    const int orderByLine = SortableOrderByLine(sql);
    QStringList sorted = LinesBefore(sql, orderByLine);
    if (orderByLine < 0)
        sorted.append(WhereMarker());
    sorted.append(OrderByMarker());
    sorted.append(OrderByLine(fieldName));
    return sorted;
}

} // namespace clause_markers
