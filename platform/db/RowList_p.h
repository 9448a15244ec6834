#pragma once

// Internal to the dataset: not part of the engine's interface.

#include "DataSet.h"
#include "LargePages_p.h"

#include <QVariant>
#include <QVector>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

namespace db {

// A record once it is written to (edited, inserted, deleted in the cache):
// its values as QVariants. Fetched rows nobody changed have none; they are
// read from the bytes the engine gave.
struct RecordChanges {
    QVector<QVariant> values;
    QVector<QVariant> original;
    std::vector<bool> blobModified;
    TUpdateStatus status = TUpdateStatus::usUnmodified;
    bool pending = false; // listed in the dataset's pending changes
    // How many ChangesRefs hold it. A copy (an editing backup) starts held
    // by none, and assigning values keeps the holders.
    struct Holders {
        int count = 0;
        Holders() = default;
        Holders(const Holders&) {}
        Holders& operator=(const Holders&) { return *this; }
    } holders;
};

// A record's changes, shared by its row and the list of pending changes:
// one word in every row, where a shared_ptr would take two in each of a
// million fetched rows.
class ChangesRef {
public:
    ChangesRef() = default;
    static ChangesRef Make() { return ChangesRef(new RecordChanges); }
    ChangesRef(const ChangesRef& other) : changes_(other.changes_)
    {
        if (changes_)
            ++changes_->holders.count;
    }
    ChangesRef(ChangesRef&& other) noexcept : changes_(std::exchange(other.changes_, nullptr)) {}
    ChangesRef& operator=(ChangesRef other) noexcept
    {
        std::swap(changes_, other.changes_);
        return *this;
    }
    ~ChangesRef() { reset(); }

    void reset()
    {
        if (changes_ && --changes_->holders.count == 0)
            delete changes_;
        changes_ = nullptr;
    }
    // Held once more, by a ref of its own.
    static ChangesRef Holding(RecordChanges* changes) { return ChangesRef(changes); }
    // Let go without giving up its hold: the caller now holds it.
    RecordChanges* release() { return std::exchange(changes_, nullptr); }
    RecordChanges* get() const { return changes_; }
    RecordChanges* operator->() const { return changes_; }
    RecordChanges& operator*() const { return *changes_; }
    explicit operator bool() const { return changes_ != nullptr; }
    bool operator==(const ChangesRef& other) const { return changes_ == other.changes_; }

private:
    explicit ChangesRef(RecordChanges* changes) : changes_(changes)
    {
        if (changes_)
            ++changes_->holders.count;
    }
    RecordChanges* changes_ = nullptr;
};

// A row of the list: the bytes it was fetched with until it is written to,
// then its changes (which from then on hold all its values), and its
// bookmark. The bytes and the changes share one word, told apart by its
// lowest bit (fetched rows are stored at even addresses): a row takes 16
// bytes, and a list of a million rows is written to fresh memory.
class Row {
public:
    Row() = default;
    Row(const Row& other) : id(other.id), word_(other.word_)
    {
        if (RecordChanges* changes = Changes())
            ++changes->holders.count;
    }
    Row(Row&& other) noexcept : id(other.id), word_(std::exchange(other.word_, 0)) {}
    Row& operator=(Row other) noexcept
    {
        std::swap(word_, other.word_);
        id = other.id;
        return *this;
    }
    ~Row() { ForgetChanges(); }

    // The values as fetched (see PackedRow); null for a record inserted
    // here and for one written to.
    const char* Packed() const { return word_ & ChangesBit ? nullptr : reinterpret_cast<const char*>(word_); }
    // `packed` is at an even address (see RowArena).
    void SetPacked(const char* packed)
    {
        ForgetChanges();
        word_ = reinterpret_cast<uintptr_t>(packed);
    }
    // Null while nobody wrote to the record.
    RecordChanges* Changes() const
    {
        return word_ & ChangesBit ? reinterpret_cast<RecordChanges*>(word_ & ~ChangesBit) : nullptr;
    }
    ChangesRef HoldChanges() const { return ChangesRef::Holding(Changes()); }
    void SetChanges(ChangesRef changes)
    {
        ForgetChanges();
        word_ = reinterpret_cast<uintptr_t>(changes.release()) | ChangesBit;
    }
    // Back to no values of its own (a forward-only record, whose values
    // are the current row of cells).
    void ForgetChanges()
    {
        RecordChanges* changes = Changes();
        word_ = 0;
        if (changes && --changes->holders.count == 0)
            delete changes;
    }

    TBookmark id = NoBookmark;

private:
    static constexpr uintptr_t ChangesBit = 1;
    uintptr_t word_ = 0;
};

// The dataset's rows in their order, in blocks of up to 128: inserting or
// removing a record in the middle moves one block's rows, never the whole
// list, so a save costs the same however many rows are fetched. Larger
// blocks made every insert on the detail screen move hundreds of rows;
// smaller ones would make the blocks' starts, moved on every insert, the
// larger cost in a list of a million rows.
class RowList {
public:
    size_t size() const { return size_; }
    // Changes whenever a row may have moved to another position (an
    // insert, a removal): positions taken before name the same rows while
    // it stays the same.
    quint64 Version() const { return version_; }
    bool empty() const { return size_ == 0; }
    Row& operator[](size_t position) { return locate(position); }
    const Row& operator[](size_t position) const { return locate(position); }

    void push_back(Row row);
    void insert(size_t position, Row row);
    void erase(size_t position);
    void clear();

    // Calls f(row) for every row, in order.
    template <typename F> void forEach(F f) const
    {
        for (const auto& block : blocks_)
            for (const Row& r : block)
                f(r);
    }
    // Removes every row for which pred(row) holds.
    template <typename P> void eraseIf(P pred)
    {
        std::vector<Row> kept;
        kept.reserve(size_);
        forEach([&](const Row& r) {
            if (!pred(r))
                kept.push_back(r);
        });
        clear();
        for (Row& r : kept)
            push_back(std::move(r));
    }
    // Position of the first row for which pred(row) holds; -1 when none.
    template <typename P> long long find(P pred) const
    {
        long long position = 0;
        for (const auto& block : blocks_)
            for (const Row& r : block) {
                if (pred(r))
                    return position;
                ++position;
            }
        return -1;
    }

private:
    static constexpr size_t BlockLimit = 128;
    size_t blockOf(size_t position) const;
    // Reading goes row after row, and fields read the current row again and
    // again: the block read last is looked at first, without a call.
    Row& locate(size_t position) const
    {
        if (lastBlock_ < blocks_.size()) {
            const size_t start = starts_[lastBlock_];
            if (position >= start && position - start < blocks_[lastBlock_].size())
                return const_cast<Row&>(blocks_[lastBlock_][position - start]);
        }
        const size_t b = blockOf(position);
        return const_cast<Row&>(blocks_[b][position - starts_[b]]);
    }
    void shiftStarts(size_t fromBlock, long long by);
    void split(size_t block);

    // Blocks are carved one after the other from memory of the list's own,
    // each buffer twice the last, the large ones in large pages: a long read
    // fills tens of thousands of blocks. A block's room is given back when
    // the list is cleared; a full block is split rather than grown, so
    // little is left unused meanwhile.
    std::pmr::monotonic_buffer_resource memory_{BlockLimit * sizeof(Row) + 64, &LargePages::Instance()};
    std::pmr::vector<std::pmr::vector<Row>> blocks_{&memory_};
    std::vector<size_t> starts_; // position of each block's first row
    size_t size_ = 0;
    quint64 version_ = 0;
    mutable size_t lastBlock_ = 0; // reading goes row after row: look there first
};

// Holds the packed bytes of fetched rows in large chunks: no allocation per
// row, and nothing per row but its bytes.
class RowArena {
public:
    RowArena() = default;
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;
    ~RowArena() { Clear(); }

    const char* Store(const char* bytes, qsizetype size);
    void Clear();

private:
    struct Chunk {
        char* data;
        size_t size;
    };
    static Chunk allocate(size_t size);
    size_t nextChunkSize(size_t rowSize) const;
    static void release(const Chunk& chunk);

    // The first chunk holds a first screen's rows; each next one is twice
    // the last, up to a large page.
    static constexpr size_t FirstChunkSize = 16 * 1024;
    static constexpr size_t ChunkSize = LargePages::PageSize;
    std::vector<Chunk> chunks_;
    std::vector<Chunk> large_;
    size_t used_ = 0; // of the last chunk
};

} // namespace db
