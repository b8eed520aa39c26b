/*
 * Checks the hash maps and the hash set in three ways: long random runs beside the standard
 * containers, hand-worked hash values and iteration orders, and exact bucket counts. Several tests
 * also compare the memory manager's total before and after, so a leaked entry shows as a
 * difference. The expected orders follow from the bucket counts, so a change to the growth rule or
 * the hash changes them too.
 */
#include "h/vtl_hash_lite_sys.h"
#include "h/vtl_hash_set_lite_sys.h"
#include "h/vtl_hash_sys.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using testing::ElementsAre;

namespace {

template <class MAP>
std::vector<int> keys_of(MAP const& map) {
    std::vector<int> keys;
    for (auto const& [key, value] : map)
        keys.push_back(key);
    return keys;
}

// Runs 6000 steps over 700 possible keys, so that inserts, repeated finds and successful erasures
// all occur. Steps 2500 and 5000 clear the map, and multiples of 900 replace it by a copy of
// itself. The inner block destroys the map before the memory total is compared.
template <class MAP>
void expect_map_agrees_with_the_standard_one() {
    auto const memory_before = MEM_MANAGER::current_total_memory();
    {
        std::mt19937 random(11);
        MAP map;
        std::map<std::string, std::string> twin;
        for (int step = 1; step <= 6000; ++step) {
            std::string const key = "a key too long to lie in the string " + std::to_string(random() % 700);
            if (step % 2500 == 0) {
                map.clear();
                twin.clear();
            } else if (step % 900 == 0) {
                map = MAP(map);
            } else if (random() % 4 == 0) {
                ASSERT_EQ(map.erase(key), twin.erase(key) == 1) << "step " << step;
            } else {
                ASSERT_EQ(map[key] += 'x', twin[key] += 'x') << "step " << step;
            }
            ASSERT_EQ(map.size(), twin.size()) << "step " << step;
            ASSERT_EQ(map.contains(key), twin.contains(key)) << "step " << step;
        }
        EXPECT_THAT(std::vector(map.begin(), map.end()), testing::UnorderedElementsAreArray(twin));
    }
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), memory_before);
}

TEST(Hash, RandomOperationsAgreeWithTheStandardMap) {
    expect_map_agrees_with_the_standard_one<VTL_HASH<std::string, std::string, VTL_STL_STRING_OPS>>();
}

TEST(HashLite, RandomOperationsAgreeWithTheStandardMap) {
    expect_map_agrees_with_the_standard_one<VTL_HASH_LITE<std::string, std::string, VTL_STL_STRING_OPS>>();
}

TEST(Hash, NamesHashWithSignedBytes) {
    EXPECT_EQ(VTL_STL_STRING_OPS::hash(""), 0U);
    // The values fit the step hash ^= (hash << 5) + (hash >> 2) + byte, from 0: "a" gives 97, "ab"
    // 97 ^ 3226 = 3323, "abc" 3323 ^ 107265 = 110586. The byte 0xE9 counts as -23.
    EXPECT_EQ(VTL_STL_STRING_OPS::hash("ab"), 3323U);
    EXPECT_EQ(VTL_CSTR_OPS::hash("abc"), 110586U);
    EXPECT_EQ(VTL_CSTR_OPS::hash("\xE9"), static_cast<unsigned>(-23));

    VTL_HASH<char const*, int, VTL_CASE_INSENSITIVE_CSTR_OPS> table;
    table["Timing"] = 4;
    EXPECT_EQ(table.find(std::string("TIMING"))->second, 4);
}

TEST(Hash, IteratesByBucketAndNewestFirst) {
    VTL_HASH<int, bool> table;
    for (int const key : {85, 0, 61, -40, 100, 24}) // buckets of 61: 24, 0, 0, 17, 39, 24
        table[key] = true;
    // Bucket 0 got 0 and then 61, so 61 comes first; bucket 24 likewise gives 24 before 85. The
    // key -40 counts as the unsigned 4294967256, whose remainder by 61 is 17. The copy inserts in
    // this order and so reverses each shared bucket.
    EXPECT_THAT(keys_of(table), ElementsAre(61, 0, -40, 24, 85, 100));
    EXPECT_THAT(keys_of(VTL_HASH(table)), ElementsAre(0, 61, -40, 85, 24, 100)) << "a copy inserts anew";
}

TEST(Hash, AnAssignedTableTakesTheOthersBucketCount) {
    VTL_HASH<int, int> sized(48);    // the first prime from 1.5 * 48
    for (int const key : {1, 74, 2}) // buckets of 73: 1, 1, 2
        sized[key] = key;
    EXPECT_THAT(keys_of(sized), ElementsAre(74, 1, 2));

    VTL_HASH<int, int> plain; // 61 buckets, where 74 would lie in bucket 13
    plain[5] = 5;
    plain = sized;
    EXPECT_EQ(plain.bucket_count(), 73U);
    // The source is walked as 74, 1, 2 and 74 % 73 is 1, so 1 lands in front of 74. The old entry
    // 5 is gone.
    EXPECT_THAT(keys_of(plain), ElementsAre(1, 74, 2));
}

TEST(Hash, GrowsOnThe52ndEntryWithoutMovingValues) {
    VTL_HASH<int, int> table;
    int const* const first_value = &table[0];
    for (int key = 1; key < 51; ++key)
        table[key] = key;
    EXPECT_EQ(table.bucket_count(), 61U);
    table[51] = 51;
    EXPECT_EQ(table.bucket_count(), 101U); // the first prime from 1.5 * 65
    // Code may hold a reference to a value across growth: the entries stay at their addresses when
    // the buckets are replaced.
    EXPECT_EQ(&table[0], first_value);
    table.clear();
    EXPECT_EQ(table.bucket_count(), 101U);
}

TEST(HashLite, InsertKeepsTheFirstValue) {
    VTL_HASH_LITE<unsigned, int> table;
    EXPECT_TRUE(table.insert(3, 30).second);
    EXPECT_FALSE(table.insert(3, 31).second);
    EXPECT_EQ(table.find(3)->second, 30);
}

TEST(HashLite, KeysThatDifferOnlyAboveTheirLow32BitsSpreadOverTheBuckets) {
    // Packed keys whose low half repeats, and pointers a fixed stride apart: with a hash of the low 32 bits
    // alone the first would all share one chain.
    VTL_HASH_LITE<std::uint64_t, unsigned, VTL_MIXED_OPS<std::uint64_t>> packed;
    std::vector<int> objects(4000);
    VTL_HASH_LITE<int const*, unsigned, VTL_MIXED_OPS<int const*>> pointers;
    for (unsigned i = 0; i < 4000; ++i) {
        // The widening comes before the shift, since shifting a 32-bit number by 32 is undefined.
        packed.insert(std::uint64_t{i} << 32 | 0x20003, i);
        pointers.insert(&objects[i], i);
    }
    auto const longest_chain = [](auto const& table) {
        unsigned longest = 0;
        for (unsigned bucket = 0; bucket < table.bucket_count(); ++bucket)
            longest = std::max(longest, table.bucket_size(bucket));
        return longest;
    };
    EXPECT_LE(longest_chain(packed), 12U);
    EXPECT_LE(longest_chain(pointers), 12U);
    for (unsigned i = 0; i < 4000; ++i) {
        ASSERT_EQ(packed.find(std::uint64_t{i} << 32 | 0x20003)->second, i);
        ASSERT_EQ(pointers.find(&objects[i])->second, i);
    }
    EXPECT_EQ(packed.find(std::uint64_t{4000} << 32 | 0x20003), packed.end());
}

TEST(HashSetLite, RandomOperationsAgreeWithTheStandardSet) {
    std::mt19937 random(13);
    VTL_HASH_SET_LITE<unsigned> set;
    std::set<unsigned> twin;
    for (int round = 0; round < 8; ++round) {
        for (int step = 0; step < 600; ++step) {
            // The keys are multiples of 67, the set's starting bucket count, so they would share
            // one bucket there if the bucket is the plain remainder.
            unsigned const key = random() % 500 * 67;
            ASSERT_EQ(set.find(key) != set.end(), twin.contains(key));
            ASSERT_EQ(set.insert(key).second, twin.insert(key).second);
        }
        ASSERT_THAT(std::vector(set.begin(), set.end()), testing::UnorderedElementsAreArray(twin));
        // Eight rounds go twice through the four combinations of the two flags. An entry that
        // survived a clear would show in the next round's first comparisons.
        set.clear(round & 1, round & 2);
        twin.clear();
    }
}

TEST(HashSetLite, GrowsPastItsThresholdAndReusesWhatClearKeeps) {
    auto const memory_before = MEM_MANAGER::current_total_memory();
    VTL_HASH_SET_LITE<unsigned> set;
    auto const fill = [&](unsigned count) {
        for (unsigned key = 0; key < count; ++key)
            set.insert(key);
    };

    fill(50);
    EXPECT_EQ(set.bucket_count(), 67U); // the first prime from 48 * 4 / 3, good for 67 * 3 / 4 = 50 entries
    EXPECT_EQ(set.resize_threshold(), 50U);
    // The first 50 keys are present already, so one insert alone crosses the threshold.
    fill(51);
    EXPECT_EQ(set.bucket_count(), 101U);
    EXPECT_EQ(set.resize_threshold(), 75U);

    fill(1000);
    auto const memory_when_full = MEM_MANAGER::current_total_memory();
    set.clear(true, true);
    fill(1000);
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), memory_when_full);

    set.clear(false, false);
    EXPECT_EQ(set.bucket_count(), 67U);
    // The set is still alive here, so an empty set of the starting size must book no memory.
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), memory_before);
}

} // namespace
