#include "LargePages_p.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace db {

namespace {

// A mapping's length in whole large pages: a part page at the end would be
// faulted in small pages, one fault for every 4 KiB written. The room past
// the bytes asked for costs nothing until it is written to.
size_t whole(size_t bytes) { return (bytes + LargePages::PageSize - 1) / LargePages::PageSize * LargePages::PageSize; }

} // namespace

LargePages& LargePages::Instance()
{
    static LargePages pages;
    return pages;
}

void* LargePages::do_allocate(size_t bytes, size_t alignment)
{
    if (bytes < PageSize)
        return alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(bytes)
                                                             : ::operator new(bytes, std::align_val_t(alignment));
    // Mapped with room to spare, then cut down to whole pages on a boundary.
    const size_t length = whole(bytes);
    const size_t mapped = length + PageSize;
    void* at = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(at);
    const uintptr_t aligned = (start + PageSize - 1) & ~(uintptr_t(PageSize) - 1);
    const size_t head = aligned - start;
    if (head > 0)
        munmap(at, head);
    munmap(reinterpret_cast<void*>(aligned + length), mapped - head - length);
    // Only a hint: where the system gives no large pages, small ones serve.
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void LargePages::do_deallocate(void* p, size_t bytes, size_t alignment)
{
    if (bytes < PageSize && alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(p, bytes);
    else if (bytes < PageSize)
        ::operator delete(p, bytes, std::align_val_t(alignment));
    else
        munmap(p, whole(bytes));
}

} // namespace db
