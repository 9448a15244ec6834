#pragma once

#include "db/sql/TokenSpan.h"

#include <QVector>

// One level of a query: a SELECT and its clauses, up to the end of the
// statement or the parenthesis that closes the level. Internal to the
// translation, for the rewrites that move a level's clauses about.
namespace db::sql {

struct SelectLevel {
    int select = -1;
    int from = -1;     // FROM, or -1
    int where = -1;    // WHERE, or -1
    int whereEnd = -1; // the first token after the WHERE condition
    int end = -1;      // one past the level's last token
    // GROUP BY, HAVING, ORDER BY, CONNECT BY, a set operator or DISTINCT:
    // something that works on the rows after WHERE has chosen them.
    bool reordersRows = false;
};

SelectLevel LevelAt(const TokenSpan& span, int select);

// A rewrite of a statement: the tokens [begin, end) give way to `text`.
struct TokenEdit {
    int begin = 0;
    int end = 0;
    QString text;
};

// The conditions joined by AND at the top of [begin, end) (the AND of a
// BETWEEN belongs to it); empty when an OR stands at the top, because then
// the condition is no conjunction.
QVector<TokenSpan> Conjuncts(const TokenSpan& span, int begin, int end);

// Whether the select list of `level` calls an aggregate function.
bool HasAggregate(const TokenSpan& span, const SelectLevel& level);

} // namespace db::sql
