#pragma once

// Internal to the engine: not part of its interface.

#include <memory_resource>

namespace db {

// Memory for what grows with the rows a dataset fetches: a request of the
// machine's large page size or more is mapped on a boundary of those pages
// and asks for them, smaller ones come from the heap. Reading a whole table
// fills tens of megabytes, and faulting them in 4 KiB pages cost more than
// reading the rows.
class LargePages : public std::pmr::memory_resource {
public:
    static constexpr size_t PageSize = 2 * 1024 * 1024;
    static LargePages& Instance();

private:
    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* p, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

} // namespace db
