#pragma once

#include <QByteArray>
#include <QHash>
#include <list>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

// Prepared statements kept for reuse by their text. A statement is checked
// out while it runs (or while a cursor reads it) and given back reset, so
// the same text run again skips the engine's parsing and planning.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A ready statement (reset, no bindings), or nullptr when SQLite refused
    // the text (its error is on the connection). `tail` gets the text after
    // the first statement.
    sqlite3_stmt* Acquire(const QByteArray& text, QByteArray* tail);
    // Gives a statement back; it is reset and kept, or finalized when the
    // cache already holds one for its text or is full.
    void Release(const QByteArray& text, sqlite3_stmt* stmt);

private:
    static constexpr int Limit = 64;
    sqlite3* db_;
    QHash<QByteArray, sqlite3_stmt*> idle_;
    std::list<QByteArray> order_; // least recently given back first
};

} // namespace db::sqlite
