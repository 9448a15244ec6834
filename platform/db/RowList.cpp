#include "RowList_p.h"

#include "LargePages_p.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace db {

size_t RowList::blockOf(size_t position) const
{
    if (lastBlock_ < blocks_.size() && position >= starts_[lastBlock_] &&
        position < starts_[lastBlock_] + blocks_[lastBlock_].size())
        return lastBlock_;
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    lastBlock_ = static_cast<size_t>(after - starts_.begin()) - 1;
    return lastBlock_;
}

void RowList::shiftStarts(size_t fromBlock, long long by)
{
    for (size_t b = fromBlock; b < starts_.size(); ++b)
        starts_[b] = static_cast<size_t>(static_cast<long long>(starts_[b]) + by);
}

void RowList::push_back(Row row)
{
    if (blocks_.empty() || blocks_.back().size() >= BlockLimit) {
        blocks_.emplace_back().reserve(BlockLimit);
        starts_.push_back(size_);
    }
    blocks_.back().push_back(std::move(row));
    ++size_;
}

void RowList::insert(size_t position, Row row)
{
    if (position >= size_) {
        push_back(std::move(row));
        return;
    }
    ++version_;
    size_t b = blockOf(position);
    if (blocks_[b].size() >= BlockLimit) {
        // A full block is split in halves first, so that it never grows
        // past the room it was given, and the next inserts here move half
        // as much.
        split(b);
        b = blockOf(position);
    }
    auto& block = blocks_[b];
    block.insert(block.begin() + static_cast<long long>(position - starts_[b]), std::move(row));
    ++size_;
    shiftStarts(b + 1, 1);
}

void RowList::split(size_t b)
{
    auto& block = blocks_[b];
    const size_t half = block.size() / 2;
    std::pmr::vector<Row> tail(&memory_);
    tail.reserve(BlockLimit);
    tail.insert(tail.end(), std::make_move_iterator(block.begin() + static_cast<long long>(half)),
                std::make_move_iterator(block.end()));
    block.erase(block.begin() + static_cast<long long>(half), block.end());
    const size_t tailStart = starts_[b] + half;
    blocks_.insert(blocks_.begin() + static_cast<long long>(b) + 1, std::move(tail));
    starts_.insert(starts_.begin() + static_cast<long long>(b) + 1, tailStart);
}

void RowList::erase(size_t position)
{
    ++version_;
    const size_t b = blockOf(position);
    auto& block = blocks_[b];
    block.erase(block.begin() + static_cast<long long>(position - starts_[b]));
    --size_;
    shiftStarts(b + 1, -1);
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<long long>(b));
        starts_.erase(starts_.begin() + static_cast<long long>(b));
        lastBlock_ = 0;
    }
}

void RowList::clear()
{
    ++version_;
    // The list of blocks lives in the same memory: it goes too, room and
    // all, before that memory does.
    decltype(blocks_)(&memory_).swap(blocks_);
    starts_.clear();
    size_ = 0;
    lastBlock_ = 0;
    memory_.release();
}

// Every byte is written before it is read: chunks are not cleared.
RowArena::Chunk RowArena::allocate(size_t size)
{
    return {static_cast<char*>(LargePages::Instance().allocate(size, 1)), size};
}

void RowArena::release(const Chunk& chunk) { LargePages::Instance().deallocate(chunk.data, chunk.size, 1); }

// A row wider than the chunk that would come next (the first is small, for
// a first screen of narrow rows) gets a chunk as wide as itself.
size_t RowArena::nextChunkSize(size_t rowSize) const
{
    const size_t usual = chunks_.empty() ? FirstChunkSize : std::min(ChunkSize, 2 * chunks_.back().size);
    return std::max(usual, rowSize);
}

const char* RowArena::Store(const char* bytes, qsizetype size)
{
    const auto n = static_cast<size_t>(size);
    char* at = nullptr;
    if (n > ChunkSize / 4) {
        // A row of large texts or blobs gets a chunk of its own, so that it
        // never leaves most of a shared chunk unused.
        large_.push_back(allocate(n));
        at = large_.back().data;
    } else {
        // Rows start at even addresses: a row list tells a row's bytes from
        // its changes by the lowest bit.
        used_ += used_ & 1;
        if (chunks_.empty() || used_ + n > chunks_.back().size) {
            chunks_.push_back(allocate(nextChunkSize(n)));
            used_ = 0;
        }
        assert(used_ + n <= chunks_.back().size);
        at = chunks_.back().data + used_;
        used_ += n;
    }
    if (n > 0) // a row of no values comes as a null pointer
        std::memcpy(at, bytes, n);
    return at;
}

void RowArena::Clear()
{
    for (const Chunk& c : chunks_)
        release(c);
    for (const Chunk& c : large_)
        release(c);
    chunks_.clear();
    large_.clear();
    used_ = 0;
}

} // namespace db
