#include "PgCursor.h"

#include "PgConnection.h"
#include "PgValues.h"
#include "db/Exceptions.h"

namespace db::postgres {

namespace {
// The first block covers a screen of a list; later ones pay for the round
// trip with more rows.
constexpr int FirstBlock = 100;
constexpr int LaterBlock = 2000;
} // namespace

PgCursor::PgCursor(PgConnection& connection, QByteArray name) : connection_(connection), name_(std::move(name)) {}

PgCursor::~PgCursor() { close(); }

void PgCursor::Start()
{
    fetch();
    const int count = PQnfields(block_.get());
    columns_.reserve(count);
    for (int i = 0; i < count; ++i)
        columns_.append(PgValues::Column(block_.get(), i));
}

void PgCursor::fetch()
{
    blockSize_ = blockSize_ == 0 ? FirstBlock : LaterBlock;
    block_.reset();
    rowInBlock_ = 0;
    try {
        block_ = connection_.RunCursorCommand(QByteArrayLiteral("FETCH FORWARD ") + QByteArray::number(blockSize_) +
                                              QByteArrayLiteral(" FROM ") + name_);
    } catch (const EDatabaseError& error) {
        // A rollback of the transaction that declared the cursor ends it on
        // the server: say so rather than show the server's bare words.
        if (error.SqlState() == QLatin1String("34000")) {
            open_ = false;
            throw EDatabaseError(QStringLiteral("The list's read was ended by a rolled-back transaction; refresh it"),
                                 error.SqlState(), false, false);
        }
        throw;
    }
    lastBlock_ = PQntuples(block_.get()) < blockSize_;
    // Everything is here: the server need not keep the cursor.
    if (lastBlock_)
        close();
}

bool PgCursor::haveRow()
{
    while (!block_ || rowInBlock_ >= PQntuples(block_.get())) {
        if (lastBlock_)
            return false;
        if (sessionLost_)
            throw EDatabaseError(QStringLiteral("The connection to the database server was lost: no connection to "
                                                "the server for the rest of this list; open it again"),
                                 QStringLiteral("08003"), false, true);
        if (!open_)
            return false;
        fetch();
    }
    return true;
}

bool PgCursor::Next(QVector<QVariant>& row)
{
    if (!haveRow())
        return false;
    const int count = static_cast<int>(columns_.size());
    row.resize(count);
    for (int i = 0; i < count; ++i)
        row[i] = PgValues::Value(block_.get(), rowInBlock_, i);
    ++rowInBlock_;
    return true;
}

bool PgCursor::NextPacked(PackedRowWriter& row)
{
    if (!haveRow())
        return false;
    const int count = static_cast<int>(columns_.size());
    for (int i = 0; i < count; ++i)
        PgValues::Pack(block_.get(), rowInBlock_, i, row);
    ++rowInBlock_;
    return true;
}

void PgCursor::SessionLost()
{
    // The server ended it with the session; there is nothing to close.
    open_ = false;
    sessionLost_ = true;
}

void PgCursor::close()
{
    if (!open_)
        return;
    open_ = false;
    connection_.CloseCursor(this, name_);
}

} // namespace db::postgres
