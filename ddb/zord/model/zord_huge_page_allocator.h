// Storage for a query table that the router reads at random across tens of megabytes. Such a table is one
// block, aligned to the kernel's 2 MiB pages and advised to be backed by them, so that a read at random needs
// far fewer address translations than on 4 KiB pages. The block is booked with the memory tracker, its room
// to align included; where the kernel gives no huge pages, the advice is ignored and the table is the same.
#pragma once

#include "host/core/mem_manager.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

/// The size and alignment of the pages asked for.
inline constexpr std::size_t s_zord_huge_page = std::size_t{2} << 20;

/// Where a table of a huge page or more begins in its tracked block at `tracked`, aligned as by malloc: the
/// first huge page boundary that leaves room for `tracked` just before it. That is at most a huge page in, so
/// the table ends within a block a huge page larger than it.
constexpr std::uintptr_t zord_huge_page_start(std::uintptr_t tracked) {
    return (tracked + sizeof(void*) + s_zord_huge_page - 1) & ~(s_zord_huge_page - 1);
}

/// A block of `bytes` booked to the tracker; from a huge page on, aligned to one and advised to be backed by
/// them.
inline void* zord_huge_page_allocate(std::size_t bytes, MEM_TRACKER_THUNK& tracker) {
    if (bytes < s_zord_huge_page)
        return mem_new_wrapper(bytes, tracker, __FILE__);
    // Room to align the block, and to keep where the tracked block begins just before the aligned one.
    auto const tracked =
        reinterpret_cast<std::uintptr_t>(mem_new_wrapper(bytes + s_zord_huge_page, tracker, __FILE__));
    std::uintptr_t const aligned = zord_huge_page_start(tracked);
    reinterpret_cast<void**>(aligned)[-1] = reinterpret_cast<void*>(tracked);
#ifdef MADV_HUGEPAGE
    // Only advice: a kernel without transparent huge pages refuses it, and the pages are then small.
    (void)madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

/// Releases a block of `zord_huge_page_allocate` of the same size.
inline void zord_huge_page_release(void* block, std::size_t bytes) {
    mem_free_wrapper(bytes < s_zord_huge_page || !block ? block : static_cast<void**>(block)[-1]);
}

/// Books container storage to the library whose code makes the container grow, as `MEM_STL_ALLOCATOR` does.
template <class T>
struct ZORD_HUGE_PAGE_ALLOCATOR {
    static_assert(alignof(T) <= alignof(std::max_align_t), "a small block is aligned as by malloc");
    using value_type = T;

    ZORD_HUGE_PAGE_ALLOCATOR() = default;
    template <class U>
    ZORD_HUGE_PAGE_ALLOCATOR(ZORD_HUGE_PAGE_ALLOCATOR<U> const&)
    noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(zord_huge_page_allocate(count * sizeof(T), mem_this_module()));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        zord_huge_page_release(block, count * sizeof(T));
    }

    template <class U>
    bool operator==(ZORD_HUGE_PAGE_ALLOCATOR<U> const&) const noexcept {
        return true;
    }
};

template <class T>
using ZORD_HUGE_PAGE_VECTOR = std::vector<T, ZORD_HUGE_PAGE_ALLOCATOR<T>>;
