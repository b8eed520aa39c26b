#include "host/core/mem_containers.h"
#include "host/core/vtl_mem_pool.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

static_assert(std::is_same_v<decltype(MEM_MANAGER::current_total_memory()), std::uint64_t>,
              "a design's memory passes 4 GiB");

namespace {

struct TRACKED_RECORD : MEM_TRACKED<TRACKED_RECORD> {
    char m_bytes[40];
};

} // namespace

TEST(MemoryTracker, CountsTheBytesOfEachTagUntilTheyAreReleased) {
    MEM_TRACKER_THUNK& device = MEM_MANAGER::tracker("DEV");
    MEM_TRACKER_THUNK& delay = MEM_MANAGER::tracker("ZORD_FDI");
    std::uint64_t const total = MEM_MANAGER::current_total_memory();

    void* const first = mem_new_wrapper(100, device, __FILE__);
    void* const second = mem_new_array_wrapper(1000, delay, __FILE__);
    void* const third = mem_malloc_wrapper(11, delay);
    EXPECT_EQ(MEM_MANAGER::current_memory("DEV"), 100u);
    EXPECT_EQ(MEM_MANAGER::current_memory("ZORD_FDI"), 1011u);
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), total + 1111);

    mem_delete_wrapper(second); // another library may release what this one allocated
    EXPECT_EQ(MEM_MANAGER::current_memory("ZORD_FDI"), 11u);
    mem_free_wrapper(third);
    mem_stl_deallocate(first);
    mem_free_wrapper(nullptr);
    EXPECT_EQ(MEM_MANAGER::current_memory("DEV"), 0u);
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), total);
}

TEST(MemoryTracker, ATagMayBeRegisteredAgainAndKeepsItsAccount) {
    MEM_INITIALIZER const first("U2B2_CFG");
    void* const block = mem_new_wrapper(64, MEM_MANAGER::tracker("U2B2_CFG"), __FILE__);
    MEM_INITIALIZER const again("U2B2_CFG");
    EXPECT_EQ(&MEM_MANAGER::tracker("U2B2_CFG"), &MEM_MANAGER::tracker(std::string("U2B2_") + "CFG"));
    EXPECT_EQ(MEM_MANAGER::current_memory("U2B2_CFG"), 64u);
    mem_free_wrapper(block);
    EXPECT_EQ(MEM_MANAGER::current_memory("U2B2_CFG"), 0u);
}

TEST(MemoryTracker, ListsEveryAccountByTagWithWhatItHolds) {
    void* const block = mem_new_wrapper(24, MEM_MANAGER::tracker("ZZ_LISTED"), __FILE__);
    MEM_INITIALIZER const empty("AA_LISTED");
    auto const accounts = MEM_MANAGER::accounts();
    EXPECT_THAT(accounts, testing::Contains(std::pair<std::string, std::uint64_t>("ZZ_LISTED", 24)));
    EXPECT_THAT(accounts, testing::Contains(std::pair<std::string, std::uint64_t>("AA_LISTED", 0)));
    EXPECT_TRUE(std::ranges::is_sorted(accounts, {}, [](auto const& account) { return account.first; }));
    mem_free_wrapper(block);
}

TEST(MemoryTracker, ContainersAndTrackedObjectsBookTheirStorage) {
    std::uint64_t const before = MEM_MANAGER::current_memory(MSG_MODULE_TAG);
    {
        MEM_VECTOR<std::uint64_t> numbers(1000);
        EXPECT_EQ(MEM_MANAGER::current_memory(MSG_MODULE_TAG), before + 8000);
        MEM_MAP<int, int> map{{1, 2}, {3, 4}};
        auto const record = std::make_unique<TRACKED_RECORD>();
        EXPECT_GE(MEM_MANAGER::current_memory(MSG_MODULE_TAG),
                  before + 8000 + sizeof(TRACKED_RECORD) + 2 * 2 * sizeof(int));
    }
    EXPECT_EQ(MEM_MANAGER::current_memory(MSG_MODULE_TAG), before);
}

TEST(MemoryTracker, RunningOutOfMemoryIsFatalOnlyWhereTheCallerCannotCope) {
    std::size_t const impossible = SIZE_MAX / 2;
    MEM_TRACKER_THUNK& tracker = MEM_MANAGER::tracker("DEV");
    EXPECT_EQ(mem_malloc_wrapper(impossible, tracker), nullptr);
    EXPECT_EQ(MEM_MANAGER::current_memory("DEV"), 0u);
    EXPECT_FATAL(mem_new_wrapper(impossible, tracker, "ddb/dev/files/dev_archive.cpp"),
                 "Out of memory: ddb/dev/files/dev_archive.cpp asked for " + std::to_string(impossible) +
                     " bytes");
}

TEST(MemoryPool, HandsOutAlignedBlocksAndFreesThemTogether) {
    MEM_TRACKER_THUNK& tracker = MEM_MANAGER::tracker("POOL");
    {
        VTL_MEM_POOL pool({4, 256, 4096, 4, 3}, tracker);
        EXPECT_EQ(MEM_MANAGER::current_memory("POOL"), 0u) << "no chunk before the first block";
        std::vector<std::pair<std::uintptr_t, std::size_t>> blocks;
        for (std::size_t size : {1, 3, 8, 24, 200, 5000, 7, 16}) {
            for (std::size_t alignment : {1, 4, 8, 16, 64}) {
                auto* const block = static_cast<unsigned char*>(pool.allocate(size, alignment));
                std::fill_n(block, size, 0xAB);
                auto const address = reinterpret_cast<std::uintptr_t>(block);
                EXPECT_EQ(address % std::max<std::size_t>(alignment, 4), 0u) << size << " at " << alignment;
                blocks.emplace_back(address, size);
            }
        }
        std::ranges::sort(blocks);
        for (std::size_t i = 1; i < blocks.size(); ++i)
            EXPECT_LE(blocks[i - 1].first + blocks[i - 1].second, blocks[i].first) << "blocks overlap";
        EXPECT_GT(MEM_MANAGER::current_memory("POOL"), 5000u);
    }
    EXPECT_EQ(MEM_MANAGER::current_memory("POOL"), 0u);
}
