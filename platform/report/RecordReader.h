#pragma once

#include <functional>

class QString;

namespace db {
class TDataSet;
class TField;
} // namespace db

namespace report {

// The order a report's records print in when it is not its data set's own
// (a grid that orders its rows itself): the data set's 0-based row at each
// position, or -1 past the last. Empty: the data set's own order.
using TQRRecordOrder = std::function<int(int position)>;

// Reads a report's data set once, in place: the rows it holds, in the order
// asked for, then (in its own order) the rows it has not fetched yet, which
// it fetches as a grid scrolling down would. So a printout shows exactly the
// rows a screen's grid shows, never the result of running the statement
// again. The data set's controls are kept still while it is read, and it is
// put back on its record afterwards. A forward-only data set is read as it
// goes and keeps nothing behind.
class RecordReader {
public:
    // No data set: no records.
    RecordReader(db::TDataSet* dataSet, TQRRecordOrder order = {});
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    db::TDataSet* Source() const { return source_; }
    bool Eof() const;
    void Next();
    // The current record's field of that name (without regard to case);
    // null when there is none.
    db::TField* FindField(const QString& name) const;

private:
    void readForward(db::TDataSet& dataSet);
    void readInPlace(db::TDataSet& dataSet);
    void moveToPosition();

    db::TDataSet* source_ = nullptr;
    db::TDataSet* reading_ = nullptr;
    TQRRecordOrder order_;
    int position_ = 0;
    bool orderedEof_ = false;
    // Reading in place: the record to go back to.
    long long bookmark_ = -1;
    bool controlsDisabled_ = false;
};

} // namespace report
