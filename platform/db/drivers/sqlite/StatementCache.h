#pragma once

#include <QByteArray>
#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

// Prepared statements kept for reuse by their text. A statement is checked
// out while it runs (or while a cursor reads it) and given back reset, so
// the same text run again skips the engine's parsing and planning.
//
// A save runs three kept statements, so checking one out and giving it back
// is one lookup each, with nothing allocated: a kept statement stays in the
// table while it is out, marked busy.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A ready statement (reset, no bindings), or nullptr when SQLite refused
    // the text (its error is on the connection). `tail` gets the text after
    // the first statement. A text whose kept statement is out already gets
    // a statement of its own, finalized when given back.
    sqlite3_stmt* Acquire(const QByteArray& text, QByteArray* tail);
    // Gives a statement back, reset: it is kept for its text, unless the
    // cache holds another for it already or is full of statements still out;
    // then it is finalized.
    void Release(const QByteArray& text, sqlite3_stmt* stmt);

private:
    struct Kept {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
        quint64 lastUse = 0;
    };
    static constexpr int Limit = 64;
    sqlite3_stmt* prepare(const QByteArray& text, QByteArray* tail) const;
    // Makes room for one more by finalizing the idle statement used least
    // recently; false when every kept statement is out.
    bool makeRoom();

    sqlite3* db_;
    QHash<QByteArray, Kept> kept_;
    quint64 uses_ = 0;
};

} // namespace db::sqlite
