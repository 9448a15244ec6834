#pragma once

#include <QtGlobal>
#include <vector>

namespace db::sqlite {

// The rowids of the rows a list holds already: those its read gave it and
// those it wrote itself. A read that goes on by its key after a pause finds
// again a row that moved past its place meanwhile (its own save of a new
// record whose key sorts after the rows not yet read, another user's edit
// of a row already read); such a row is passed over, so the list never
// holds a row twice.
//
// Eight bytes a row: rowids come in as read and are put in order only when
// a resumed read asks about them.
class HeldRows {
public:
    void Add(qint64 rowid)
    {
        if (sortedUpTo_ == rowids_.size() && (rowids_.empty() || rowids_.back() < rowid))
            ++sortedUpTo_; // reads in key order mostly give rising rowids
        rowids_.push_back(rowid);
    }
    bool Contains(qint64 rowid);
    void Clear()
    {
        rowids_.clear();
        sortedUpTo_ = 0;
    }

private:
    std::vector<qint64> rowids_;
    size_t sortedUpTo_ = 0; // rowids_ before this are in rising order, each once
};

} // namespace db::sqlite
