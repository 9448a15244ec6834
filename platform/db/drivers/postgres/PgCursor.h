#pragma once

#include "PgResult.h"
#include "db/Driver.h"

#include <QByteArray>
#include <QVector>

namespace db::postgres {

class PgConnection;

// A forward read of a server-side cursor, fetched in blocks: a small first
// block for the first screen, larger ones after. The cursor is closed on the
// server at its last row or when the reader goes.
class PgCursor : public ICursor {
public:
    PgCursor(PgConnection& connection, QByteArray name);
    ~PgCursor() override;
    PgCursor(const PgCursor&) = delete;
    PgCursor& operator=(const PgCursor&) = delete;

    // Fetches the first block, which also tells the columns.
    void Start();

    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    ColumnInfo Column(int index) const override { return columns_.at(index); }
    bool Next(QVector<QVariant>& row) override;
    bool NextPacked(PackedRowWriter& row) override;

    // The session the cursor lived in is gone and another took its place:
    // the cursor cannot go on, and says so when it needs more rows.
    void SessionLost();

private:
    // Whether a row is at hand, fetching the next block when needed.
    bool haveRow();
    void fetch();
    void close();

    PgConnection& connection_;
    QByteArray name_;
    QVector<ColumnInfo> columns_;
    PgResult block_;
    int rowInBlock_ = 0;
    int blockSize_ = 0;
    bool lastBlock_ = false;
    bool open_ = true;
    bool sessionLost_ = false;
};

} // namespace db::postgres
