// The memory tracker: every allocation of a library is booked under that library's tag.
//
// A block remembers its tracker and its size, so any library may release what another allocated.
// The counts are not guarded: like the libraries, the tracker serves one thread at a time.
#pragma once

#include "host/core/host_api.h"
#include "host/core/msg.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The account of one module tag. It lives as long as the process.
struct MEM_TRACKER_THUNK {
    std::uint64_t m_bytes = 0;
};

class HOST_API MEM_MANAGER {
public:
    /// The account of a tag, opened on first use.
    static MEM_TRACKER_THUNK& tracker(std::string_view module_tag);

    /// Bytes held by all modules together.
    static std::uint64_t current_total_memory();

    /// Bytes held by one module.
    static std::uint64_t current_memory(std::string_view module_tag) { return tracker(module_tag).m_bytes; }

    /// Every account opened so far with the bytes it holds, by tag in alphabetical order.
    static std::vector<std::pair<std::string, std::uint64_t>> accounts();
};

/// Registers a module's tag while its library loads. A tag may be registered any number of times.
class HOST_API MEM_INITIALIZER {
public:
    explicit MEM_INITIALIZER(char const* module_tag) { MEM_MANAGER::tracker(module_tag); }
};

/// The account of the library being compiled.
inline MEM_TRACKER_THUNK& mem_this_module() {
    static MEM_TRACKER_THUNK& tracker = MEM_MANAGER::tracker(MSG_MODULE_TAG);
    return tracker;
}

/// A block aligned as by malloc, or null when memory has run out.
HOST_API void* mem_malloc_wrapper(std::size_t size, MEM_TRACKER_THUNK& tracker);

/// The same. `source_path` names the caller, as the product's form of the call has it; zlib's allocation
/// callbacks use this form.
inline void* mem_malloc_wrapper(std::size_t size, MEM_TRACKER_THUNK& tracker, char const* /*source_path*/) {
    return mem_malloc_wrapper(size, tracker);
}

/// Releases a block of any of the allocating functions. Null is ignored.
HOST_API void mem_free_wrapper(void* block);

/// As mem_malloc_wrapper, but running out of memory is a fatal error that names `source_path`.
HOST_API void* mem_new_wrapper(std::size_t size, MEM_TRACKER_THUNK& tracker, char const* source_path);

inline void* mem_new_array_wrapper(std::size_t size, MEM_TRACKER_THUNK& tracker, char const* source_path) {
    return mem_new_wrapper(size, tracker, source_path);
}

inline void mem_delete_wrapper(void* block) {
    mem_free_wrapper(block);
}

inline void* mem_stl_allocate(std::size_t size, MEM_TRACKER_THUNK& tracker) {
    return mem_new_wrapper(size, tracker, __FILE__);
}

inline void mem_stl_deallocate(void* block) {
    mem_free_wrapper(block);
}

/// The tracker's own debug log, for statistics about memory. Its lines are of the normal level.
HOST_API void mem_msg_local_vdebug(char const* module_tag, char const* format, va_list arguments);

/// Books container storage to the library whose code makes the container grow.
template <class T>
struct MEM_STL_ALLOCATOR {
    using value_type = T;

    MEM_STL_ALLOCATOR() = default;
    template <class U>
    MEM_STL_ALLOCATOR(MEM_STL_ALLOCATOR<U> const&)
    noexcept {}

    T* allocate(std::size_t count) {
        // NOLINTNEXTLINE(bugprone-sizeof-expression): T is the element, a pointer in a container of pointers.
        return static_cast<T*>(mem_stl_allocate(count * sizeof(T), mem_this_module()));
    }
    void deallocate(T* block, std::size_t) noexcept { mem_stl_deallocate(block); }

    template <class U>
    bool operator==(MEM_STL_ALLOCATOR<U> const&) const noexcept {
        return true;
    }
};

/// Base of a class T that is made with `new` or `std::make_unique`: books its objects to the library that
/// makes them. T only keeps the empty bases of nested objects distinct, so that they take no room.
template <class T>
struct MEM_TRACKED {
    static void* operator new(std::size_t size) { return mem_new_wrapper(size, mem_this_module(), __FILE__); }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* object) noexcept { mem_delete_wrapper(object); }
    static void operator delete(void*, void*) noexcept {}
};
