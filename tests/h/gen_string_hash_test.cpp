/*
 * Tests a string-keyed hash table that keeps a red-black tree in each bucket and iterates in the
 * order of insertion. The tests compare it with a standard map, drive it over its growth limit,
 * hold it to a single bucket, and send it through an archive and back. Two helpers carry most of
 * the checks: one collects the keys in iteration order, the other walks the bucket trees and
 * matches their node total with the table's size.
 */
#include "h/gen_string_hash_sys.h"
#include "h/pdb_root_sys.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using NAMES = GEN_STRING_HASH<unsigned>;

std::vector<std::string> keys_in_order(NAMES const& names) {
    std::vector<std::string> keys;
    for (auto const& pair : names)
        keys.push_back(pair.m_key);
    return keys;
}

/// The red-black rules of one tree: no red node has a red child, every path to the sentinel crosses the
/// same number of black nodes, and keys ascend from left to right. Returns that black height.
int black_height(GEN_STRING_RBTREE<unsigned> const& tree, GEN_STRING_RBTREE_NODE<unsigned> const* node,
                 std::string const* low, std::string const* high) {
    // The sentinel counts as one black node, so a lone black root has height 2.
    if (node == tree.nil())
        return 1;
    // A null bound means that side is still open, as both are at the root. The comparison is
    // strict, so a key held twice in one tree fails as well.
    if (low) {
        EXPECT_LT(*low, node->m_pair.m_key);
    }
    if (high) {
        EXPECT_LT(node->m_pair.m_key, *high);
    }
    // A missing child is the sentinel, whose colour is read here too, so it has to be black.
    if (node->m_colour == GEN_STRING_RBTREE_RED) {
        EXPECT_EQ(node->m_left->m_colour, GEN_STRING_RBTREE_BLACK) << node->m_pair.m_key;
        EXPECT_EQ(node->m_right->m_colour, GEN_STRING_RBTREE_BLACK) << node->m_pair.m_key;
    }
    // Each step down narrows one bound to this node's key, so a misplaced key is caught against
    // all its ancestors, not just its parent.
    int const left = black_height(tree, node->m_left, low, &node->m_pair.m_key);
    int const right = black_height(tree, node->m_right, &node->m_pair.m_key, high);
    EXPECT_EQ(left, right) << "under " << node->m_pair.m_key;
    return left + (node->m_colour == GEN_STRING_RBTREE_BLACK ? 1 : 0);
}

void expect_every_tree_is_sound(NAMES const& names) {
    unsigned nodes = 0;
    for (int bucket = 0; bucket < names.bucket_count(); ++bucket) {
        auto const* const tree = names.tree_of(bucket);
        // A bucket may have no tree at all.
        if (!tree)
            continue;
        EXPECT_EQ(tree->root()->m_colour, GEN_STRING_RBTREE_BLACK);
        black_height(*tree, tree->root(), nullptr, nullptr);
        nodes += tree->size();
    }
    EXPECT_EQ(nodes, names.size());
}

TEST(StringHash, AgreesWithAStandardMapAndTheInsertionOrderAcrossGrowth) {
    // The fixed seed makes each run repeat the same steps.
    std::mt19937 random(5);
    NAMES names(7, true);
    std::map<std::string, unsigned> twin;
    std::vector<std::string> order;
    for (int step = 0; step < 4000; ++step) {
        std::string const key = "PIN_" + std::to_string(random() % 2500);
        if (random() % 3 == 0) {
            auto const* const found = names.find(key);
            auto const expected = twin.find(key);
            ASSERT_EQ(found != nullptr, expected != twin.end()) << key;
            if (found) {
                ASSERT_EQ(found->m_value, expected->second) << key;
            }
            continue;
        }
        // Has to come before the twin's own insertion below, after which each key would look
        // present and the order would stay empty.
        if (!twin.contains(key))
            order.push_back(key);
        // Adding to a new key relies on its value starting at zero, as it does in the standard
        // map.
        names[key] += static_cast<unsigned>(step);
        twin[key] += static_cast<unsigned>(step);
        ASSERT_EQ(names.size(), twin.size());
    }
    // By the growth rule that the next test pins, the count would go 7, 29, 127, 509, 2039.
    EXPECT_GT(names.bucket_count(), 2000);
    EXPECT_EQ(keys_in_order(names), order);
    for (auto const& [key, value] : twin)
        EXPECT_EQ(names.find(key)->m_value, value) << key;
    expect_every_tree_is_sound(names);
}

TEST(StringHash, GrowsOnceWhenTheEntriesReachTheBucketCount) {
    NAMES names(1021, true);
    for (int i = 0; i < 1020; ++i)
        names["IO_" + std::to_string(i)] = static_cast<unsigned>(i);
    EXPECT_EQ(names.bucket_count(), 1021);
    names["IO_1020"] = 1020;
    // The bound is 4083; 4085, 4087 (61 x 67) and 4089 are not prime, so 4091 is next.
    EXPECT_EQ(names.bucket_count(), 4091) << "the smallest prime above 2 x 2 x 1021 - 1";
    for (int i = 0; i <= 1020; ++i)
        ASSERT_EQ(names.find("IO_" + std::to_string(i))->m_value, static_cast<unsigned>(i));
    EXPECT_EQ(keys_in_order(names).front(), "IO_0");
    EXPECT_EQ(keys_in_order(names).back(), "IO_1020");
    expect_every_tree_is_sound(names);
}

TEST(StringHash, KeysAreExactBytesAndTheEmptyKeyLiesInBucketZero) {
    NAMES names(61, false);
    EXPECT_EQ(names.bucket_of(""), 0);
    names["a1"] = 1;
    names["A1"] = 2;
    names[""] = 3;
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.find("a1")->m_value, 1u);
    EXPECT_EQ(names.find("A1")->m_value, 2u);
    // A prefix of a stored key is no match.
    EXPECT_EQ(names.find("a"), nullptr);
    names["a1"];
    EXPECT_EQ(names.size(), 3u) << "a present key adds nothing";
    // The empty key sorts before any other and went in last, so it can be the root only while it
    // is alone in its bucket.
    EXPECT_EQ(names.tree_of(0)->tree_search(names.tree_of(0)->root(), ""), names.tree_of(0)->root());
}

TEST(StringHash, WithoutGrowthOneBucketStaysABalancedTree) {
    NAMES names(1, false);
    // 7919 and 500 share no factor, so the keys are 500 different numbers in mixed order: 0, 419,
    // 338 and so on.
    for (int i = 0; i < 500; ++i)
        names[std::to_string(i * 7919 % 500)] = static_cast<unsigned>(i);
    EXPECT_EQ(names.bucket_count(), 1);
    EXPECT_EQ(names.tree_of(0)->size(), 500u);
    expect_every_tree_is_sound(names);
}

// Carries the table as a field, so that it is stored as part of a whole object.
struct PACKAGE_NAMES : PDB_OBJECT<PACKAGE_NAMES> {
    static void pdb_fields(PDB_FIELDS<PACKAGE_NAMES>& fields) { PDB_FIELD(m_names); }
    NAMES m_names{1021, true};
};

TEST(StringHash, AStoredTableComesBackInInsertionOrder) {
    TEMPORARY_FOLDER const folder;
    pdb_register_classes<PACKAGE_NAMES>();
    PACKAGE_NAMES stored;
    std::vector<std::string> order;
    for (int i = 0; i < 1500; ++i) {
        // 37 and 1500 share no factor, so no key repeats. The order is not sorted: P0, P37, P74,
        // and at step 41 P17.
        order.push_back("P" + std::to_string((i * 37) % 1500));
        stored.m_names[order.back()] = static_cast<unsigned>(i);
    }
    PDB_ARCHIVE archive("names");
    ASSERT_TRUE(pdb_write_lzma2(&stored, archive, "", 6));

    PACKAGE_NAMES* read = nullptr;
    ASSERT_TRUE(pdb_read_(read, archive, ""));
    // The object that was read belongs to the caller, who must delete it.
    std::unique_ptr<PACKAGE_NAMES> const owner(read);
    EXPECT_EQ(keys_in_order(read->m_names), order);
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(read->m_names.find(order[i])->m_value, static_cast<unsigned>(i));
}

TEST(StringHash, ReadingIntoAFilledTableFirstEmptiesIt) {
    TEMPORARY_FOLDER const folder;
    PDB_ARCHIVE archive("names");
    {
        NAMES stored(61, true);
        // The second A raises its value to 2 but keeps its first place, which gives C, A, B.
        for (char const* key : {"C", "A", "B", "A"})
            stored[key] += 1;
        PDB_SEGMENT_WRITER writer(archive, PDB_DDB_SEG_BASE::s_segment_info, "",
                                  PDB_DDB_SEG_BASE::s_extension);
        writer.transfer(stored);
        writer.commit(0, CLW_COMPRESSION_NONE);
    }
    NAMES target(61, true);
    // Z is missing from the stored table and A is in it: a leftover Z, or an A that is not exactly
    // 2, would show that old entries survived.
    target["Z"] = 9;
    target["A"] = 7;
    PDB_SEGMENT_READER reader(archive, PDB_DDB_SEG_BASE::s_segment_info, "", PDB_DDB_SEG_BASE::s_extension);
    ASSERT_TRUE(reader.load());
    reader.transfer(target);
    EXPECT_THAT(keys_in_order(target), testing::ElementsAre("C", "A", "B"));
    EXPECT_EQ(target.find("A")->m_value, 2u);
    EXPECT_EQ(target.find("Z"), nullptr);
}

} // namespace
