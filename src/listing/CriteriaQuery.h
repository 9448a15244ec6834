#pragma once

#include <QString>

namespace db {
class TComponent;
class TQuery;
class TUpdateSQL;
} // namespace db

// The in-memory table of filter criteria, as the list screen keeps it and
// the filter dialog edits it: five text columns (CONECTOR, CAMPO, OPERADOR,
// VALOR1, VALOR2) from a select that never returns a row, made editable by
// update statements that are only comments, so that the rows live in the
// cache and never reach the database.
struct TCriteriaQuery {
    db::TQuery* Query;
    db::TUpdateSQL* Update;

    static TCriteriaQuery Create(db::TComponent* owner, const QString& queryName, const QString& updateName,
                                 const QString& databaseName);
};
