#pragma once

#include <QString>
#include <QStringList>

// The column-search dialog's sort by a title: the statement's text is split
// into its head, its condition and its order, and written again ordered by
// the clicked column, each further click on the same title switching
// between ascending and descending.
//
// The clauses are found with the engine's tokenizer at the outermost level
// of the statement, so a "where" or "order by" inside a literal, a quoted
// name, a comment or a nested select is never taken for a clause.
namespace column_sort {

struct Clauses {
    QString head;      // the text before the condition (or before the order)
    QString condition; // after "where", up to the order; empty when none
    QString order;     // after "order by", to the end; empty when none
};

// S is the statement's lines, each followed by a line break.
QString StatementText(const QStringList& lines);
Clauses Split(const QString& statement);
// The new text for a click on the column named fieldName.
QString SortedText(const QString& statement, const QString& fieldName);

} // namespace column_sort
