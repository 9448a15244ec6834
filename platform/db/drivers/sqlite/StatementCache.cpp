#include "StatementCache.h"

#include <sqlite3.h>

namespace db::sqlite {

StatementCache::~StatementCache()
{
    // Statements still out belong to their cursors.
    for (const Kept& k : std::as_const(kept_))
        if (!k.busy)
            sqlite3_finalize(k.stmt);
}

sqlite3_stmt* StatementCache::prepare(const QByteArray& text, QByteArray* tail) const
{
    sqlite3_stmt* stmt = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt, &rest) != SQLITE_OK)
        return nullptr;
    if (tail)
        *tail = rest ? QByteArray(rest) : QByteArray();
    return stmt;
}

sqlite3_stmt* StatementCache::Acquire(const QByteArray& text, QByteArray* tail)
{
    auto it = kept_.find(text);
    if (it == kept_.end() || it->busy)
        return prepare(text, tail);
    it->busy = true;
    it->lastUse = ++uses_;
    if (tail)
        tail->clear();
    return it->stmt;
}

// A statement is kept once it is given back: one the caller refused (text
// after its end, say) never comes back, and is never kept.
void StatementCache::Release(const QByteArray& text, sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    if (sqlite3_bind_parameter_count(stmt) > 0)
        sqlite3_clear_bindings(stmt);
    auto it = kept_.find(text);
    if (it != kept_.end()) {
        if (it->stmt == stmt)
            it->busy = false;
        else
            sqlite3_finalize(stmt); // the text's kept statement is another
        return;
    }
    if (kept_.size() >= Limit && !makeRoom()) {
        sqlite3_finalize(stmt);
        return;
    }
    kept_.insert(text, Kept{stmt, false, ++uses_});
}

bool StatementCache::makeRoom()
{
    auto oldest = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (!it->busy && (oldest == kept_.end() || it->lastUse < oldest->lastUse))
            oldest = it;
    if (oldest == kept_.end())
        return false;
    sqlite3_finalize(oldest->stmt);
    kept_.erase(oldest);
    return true;
}

} // namespace db::sqlite
