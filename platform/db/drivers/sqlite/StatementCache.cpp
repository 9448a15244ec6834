#include "StatementCache.h"

#include <sqlite3.h>

namespace db::sqlite {

StatementCache::~StatementCache()
{
    for (sqlite3_stmt* s : idle_)
        sqlite3_finalize(s);
}

sqlite3_stmt* StatementCache::Acquire(const QByteArray& text, QByteArray* tail)
{
    auto it = idle_.find(text);
    if (it != idle_.end()) {
        sqlite3_stmt* s = it.value();
        idle_.erase(it);
        order_.remove(text);
        if (tail)
            tail->clear();
        return s;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt, &rest) != SQLITE_OK)
        return nullptr;
    if (tail)
        *tail = rest ? QByteArray(rest) : QByteArray();
    return stmt;
}

void StatementCache::Release(const QByteArray& text, sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (idle_.contains(text)) {
        sqlite3_finalize(stmt);
        return;
    }
    if (idle_.size() >= Limit && !order_.empty()) {
        sqlite3_finalize(idle_.take(order_.front()));
        order_.pop_front();
    }
    idle_.insert(text, stmt);
    order_.push_back(text);
}

} // namespace db::sqlite
