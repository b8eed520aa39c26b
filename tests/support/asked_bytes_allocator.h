// An allocator that counts what a standard container asks for, so that a test can work out, from a twin of
// the library's container, the bytes that the library's own books with the memory tracker.
#pragma once

#include <cstddef>
#include <memory>

/// The bytes asked for through ASKED_BYTES_ALLOCATOR since a test last set it to 0.
inline std::size_t g_bytes_asked = 0;

template <class T>
struct ASKED_BYTES_ALLOCATOR {
    using value_type = T;
    ASKED_BYTES_ALLOCATOR() = default;
    template <class U>
    ASKED_BYTES_ALLOCATOR(ASKED_BYTES_ALLOCATOR<U> const&)
    noexcept {}
    T* allocate(std::size_t count) {
        g_bytes_asked += count * sizeof(T);
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* block, std::size_t count) noexcept { std::allocator<T>().deallocate(block, count); }
    template <class U>
    bool operator==(ASKED_BYTES_ALLOCATOR<U> const&) const noexcept {
        return true;
    }
};
