#pragma once

#include <QString>
#include <QVector>

namespace db::sqlite {

// How a select over one table is read on after a pause: by the values of its
// ORDER BY terms in the last row given and by that row's rowid, which makes
// the order total. The select is run with those values appended as hidden
// columns and the rowid as its last ORDER BY term; a resumed read asks for
// the rows that come after them in that order. Whatever others deleted,
// changed or inserted meanwhile, no row is lost and none repeated.
class SqliteKeyset {
public:
    struct Term {
        QString expression; // with its COLLATE, if the ORDER BY term had one
        bool descending = false;
        bool nullsFirst = true;
    };

    // An unusable plan for selects of another shape (joins, groups,
    // DISTINCT, compound selects, LIMIT, aggregates): those are read on by
    // counting the rows given.
    static SqliteKeyset Plan(const QString& sqliteSelect);

    bool Usable() const { return usable_; }
    int KeyCount() const { return static_cast<int>(terms_.size()); }
    // The select with the key columns after its own and the rowid last in
    // its ORDER BY.
    const QString& ReadText() const { return readText_; }
    // The same select limited to the rows after a row whose key values are
    // bound from placeholder ?firstPlaceholder on (one for each key that is
    // not null, in key order).
    QString ResumeText(const QVector<bool>& keyIsNull, int firstPlaceholder) const;

private:
    QString afterCondition(int term, const QVector<bool>& keyIsNull, int& placeholder) const;

    bool usable_ = false;
    QVector<Term> terms_;
    QString selectFrom_; // SELECT list, keys FROM table
    QString where_;      // the select's own condition, or empty
    QString orderBy_;    // ORDER BY terms, rowid
    QString readText_;
};

} // namespace db::sqlite
