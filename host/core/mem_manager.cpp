#include "host/core/mem_manager.h"

#include "host/core/gen_string.h"

#include <cstdlib>
#include <map>
#include <new>
#include <string>

namespace {

/// Stands before every block.
struct alignas(std::max_align_t) BLOCK_HEADER {
    MEM_TRACKER_THUNK* m_tracker;
    std::size_t m_size;
};

auto& trackers() {
    static auto& by_tag = *new std::map<std::string, MEM_TRACKER_THUNK, std::less<>>;
    return by_tag;
}

} // namespace

MEM_TRACKER_THUNK& MEM_MANAGER::tracker(std::string_view module_tag) {
    return trackers()[std::string(module_tag)];
}

std::uint64_t MEM_MANAGER::current_total_memory() {
    std::uint64_t total = 0;
    for (auto const& [tag, tracker] : trackers())
        total += tracker.m_bytes;
    return total;
}

std::vector<std::pair<std::string, std::uint64_t>> MEM_MANAGER::accounts() {
    std::vector<std::pair<std::string, std::uint64_t>> result;
    for (auto const& [tag, tracker] : trackers())
        result.emplace_back(tag, tracker.m_bytes);
    return result;
}

void* mem_malloc_wrapper(std::size_t size, MEM_TRACKER_THUNK& tracker) {
    if (size > PTRDIFF_MAX - sizeof(BLOCK_HEADER))
        return nullptr;
    void* const storage = std::malloc(sizeof(BLOCK_HEADER) + size);
    if (!storage)
        return nullptr;
    tracker.m_bytes += size;
    return new (storage) BLOCK_HEADER{&tracker, size} + 1;
}

void mem_free_wrapper(void* block) {
    if (!block)
        return;
    auto* const header = static_cast<BLOCK_HEADER*>(block) - 1;
    header->m_tracker->m_bytes -= header->m_size;
    std::free(header);
}

void* mem_new_wrapper(std::size_t size, MEM_TRACKER_THUNK& tracker, char const* source_path) {
    void* const block = mem_malloc_wrapper(size, tracker);
    MSG_CHECK_MSG(block, stl_sprintf("Out of memory: %s asked for %zu bytes", source_path, size));
    return block;
}

void mem_msg_local_vdebug(char const* module_tag, char const* format, va_list arguments) {
    msg_local_vdebug(module_tag, MSG_D_NORMAL, format, arguments);
}
