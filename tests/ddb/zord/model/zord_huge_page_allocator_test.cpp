// A table on huge pages: from 2 MiB on, one block aligned to a huge page and advised to be backed by them,
// booked with the memory tracker, room to align included, and given back whole; below that, a plain tracked
// block. What the table holds is the same either way.

#include "ddb/zord/model/zord_huge_page_allocator.h"

#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_builder.h"
#include "sample/devices/korbanel_sample_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The flags of the mapping that holds the address, as /proc/self/smaps gives them; empty where none does.
std::string mapping_flags(void const* address) {
    auto const wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-')
            inside = begin <= wanted && wanted < end;
        else if (inside && line.starts_with("VmFlags:"))
            return line;
    }
    return {};
}

TEST(HugePageAllocator, ATableFromAHugePageOnIsAlignedAdvisedAndBookedWhole) {
    std::size_t const count = 3 * s_zord_huge_page / sizeof(std::uint64_t) + 5;
    std::uint64_t const before = MEM_MANAGER::current_total_memory();
    ZORD_HUGE_PAGE_VECTOR<std::uint64_t> table;
    // Grown one entry at a time, the table moves from plain blocks to aligned ones and keeps its entries.
    for (std::size_t entry = 0; entry < count; ++entry)
        table.push_back(entry * 0x9E3779B97F4A7C15u);
    for (std::size_t entry = 0; entry < count; ++entry)
        ASSERT_EQ(table[entry], entry * 0x9E3779B97F4A7C15u) << entry;

    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table.data()) % s_zord_huge_page, 0u);
    EXPECT_EQ(MEM_MANAGER::current_total_memory() - before,
              table.capacity() * sizeof(std::uint64_t) + s_zord_huge_page);
    // A kernel with transparent huge pages marks an advised mapping; one without them refuses the advice.
    if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
        EXPECT_NE(mapping_flags(table.data()).find(" hg"), std::string::npos) << mapping_flags(table.data());
    }

    ZORD_HUGE_PAGE_VECTOR<std::uint64_t>().swap(table);
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), before);
}

TEST(HugePageAllocator, ATableBeginsAtTheFirstHugePageThatLeavesRoomForItsBlocksAddress) {
    // Worked by hand: a block at a boundary puts its table a whole huge page in, the most there is room for;
    // a block 8 bytes before one, the least that leaves room for its address, puts it there.
    std::uintptr_t const page = s_zord_huge_page;
    struct CASE {
        std::uintptr_t tracked;
        std::uintptr_t start;
    };
    for (CASE const& each : {CASE{7 * page, 8 * page}, CASE{7 * page + 16, 8 * page},
                             CASE{8 * page - 16, 8 * page}, CASE{8 * page - 8, 8 * page}})
        EXPECT_EQ(zord_huge_page_start(each.tracked), each.start) << std::hex << each.tracked;
}

TEST(HugePageAllocator, ASmallerTableIsAPlainTrackedBlock) {
    std::uint64_t const before = MEM_MANAGER::current_total_memory();
    {
        ZORD_HUGE_PAGE_VECTOR<std::uint32_t> table(1000, 7);
        EXPECT_EQ(MEM_MANAGER::current_total_memory() - before, 1000 * sizeof(std::uint32_t));
        EXPECT_EQ(mapping_flags(table.data()).find(" hg"), std::string::npos);
    }
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), before);
}

TEST(HugePageAllocator, TheEdgesSwitchEntriesOfALargeDieLieOnHugePages) {
    // 40,000 nodes of eight fanouts: 320,000 entries of 8 bytes, more than one huge page.
    KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({});
    ZORD_DIE_INFO die(sample.m_device.get());
    ZORD_DIE_BUILDER build(&die, 1, 1);
    std::vector<unsigned> nodes;
    for (int i = 0; i < 40000; ++i)
        nodes.push_back(build.add_route_element(static_cast<DEV_ELEMENT_ENUM>(30), 0, 0));
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t edge = 1; edge <= 8; ++edge)
            build.add_edge(nodes[i], nodes[(i + edge * 977) % nodes.size()]);
    ZORD_FITTER_DELAY_INFO_BODY body;
    body.add_fitter_delay_element(new ZORD_FITTER_DELAY_ELEMENT_ID(static_cast<DEV_ELEMENT_ENUM>(30)));
    body.set_data_loaded(true);
    body.set_transient_data_members(&die);

    body.load_delay_query_data(true);
    auto const& entries = body.get_query_data().vec_of_fanout_switches;
    ASSERT_EQ(entries.size(), 8 * nodes.size());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(entries.data()) % s_zord_huge_page, 0u);
    if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
        EXPECT_NE(mapping_flags(entries.data()).find(" hg"), std::string::npos)
            << mapping_flags(entries.data());
    }
    body.free_delay_query_data();
}

} // namespace
