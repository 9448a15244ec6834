#pragma once

#include <QString>
#include <QVector>

namespace db::sqlite {

// How a select is read on after a pause: by the values of its ORDER BY
// terms in the last row given and by what makes that row one of a kind,
// which makes the order total: the rowid of each of its tables (one table
// or a join), or for a DISTINCT select its own columns. The select is run
// with those values appended as hidden columns and the tie-breakers as its
// last ORDER BY terms; a resumed read asks for the rows that come after
// them in that order. Whatever others deleted, changed or inserted
// meanwhile, no row is lost and none repeated.
//
// A term that is one of the select's own columns (the same expression, an
// alias or an ordinal naming it) is taken from that column: the engine
// works out every column of every row, and a hidden copy of one the select
// already returns would be worked out twice.
class SqliteKeyset {
public:
    struct Term {
        QString expression; // with its COLLATE, if the ORDER BY term had one
        bool descending = false;
        bool nullsFirst = true;
        // The select's own column that holds the term's value; -1 when it
        // comes as a hidden column.
        int selectColumn = -1;
    };

    // An unusable plan for selects of another shape (groups, compound
    // selects, LIMIT, aggregates, subqueries as sources): those are read on
    // by counting the rows given.
    static SqliteKeyset Plan(const QString& sqliteSelect);

    bool Usable() const { return usable_; }
    // The (first) table read, as the engine names it (no schema, no quotes).
    const QString& Table() const { return table_; }
    // The terms that hold the rowids of the tables read, the first table's
    // first; none for a DISTINCT select, whose rows are no table's rows.
    const QVector<int>& RowidTerms() const { return rowidTerms_; }
    int KeyCount() const { return static_cast<int>(terms_.size()); }
    // How many key values come as hidden columns, after the select's own.
    int HiddenCount() const { return hiddenCount_; }
    // The column of the read text's rows that holds key `term`, given where
    // the hidden columns start.
    int KeyColumn(int term, int firstHiddenColumn) const;
    // The select with the hidden key columns after its own and the rowid
    // last in its ORDER BY.
    const QString& ReadText() const { return readText_; }
    // The same select limited to the rows after a row whose key values are
    // bound from placeholder ?firstPlaceholder on (one for each key that is
    // not null, in key order).
    QString ResumeText(const QVector<bool>& keyIsNull, int firstPlaceholder) const;

private:
    QString afterCondition(int term, const QVector<bool>& keyIsNull, int& placeholder) const;

    bool usable_ = false;
    QString table_;
    QVector<Term> terms_;
    QVector<int> rowidTerms_;
    int hiddenCount_ = 0;
    QString selectFrom_; // SELECT list, keys FROM table
    QString where_;      // the select's own condition, or empty
    QString orderBy_;    // ORDER BY terms, rowid
    QString readText_;
};

} // namespace db::sqlite
