#pragma once

#include <memory>

class QString;

namespace db {
class TDataSet;
class TField;
class TQuery;
} // namespace db

namespace report {

// Reads a report's data set forward, once, fetching rows as it goes: the
// first page needs only its own rows, and no row is kept once it is
// printed. A query is read through a forward-only twin (same database,
// statement and parameter values), so that the screen's own data set keeps
// its current record and the rows it fetched; any other data set is read in
// place and put back on its record afterwards.
class RecordReader {
public:
    // No data set: no records.
    explicit RecordReader(db::TDataSet* dataSet);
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
    void openTwin(db::TQuery& query);
    void readInPlace(db::TDataSet& dataSet);

    db::TDataSet* source_ = nullptr;
    db::TDataSet* reading_ = nullptr;
    std::unique_ptr<db::TQuery> twin_;
    // Reading in place: the record to go back to.
    long long bookmark_ = -1;
    bool controlsDisabled_ = false;
};

} // namespace report
