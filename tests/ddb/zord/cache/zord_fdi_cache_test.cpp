/*
 * Drives ZORD_FDI_CACHE through its life: objects are added, kinds are marked as loaded, the store
 * is written to an archive, read back and replayed. The makers in s_makers are indexed by kind
 * number, so a loop over kinds can build an object and compare its type with the index. Adding an
 * object is not enough for a write to produce a file; at least one kind has to be marked with
 * set_cache_type_loaded first. After a read, get_next_object walks each kind from its own position
 * until reset_object_iterators takes it back to the start. The tests that write archives name them
 * without a folder and hold a TEMPORARY_FOLDER while they do so.
 */
#include "ddb/zord/cache/zord_fdi_cache.h"

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_family_enum.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// Turns a plain number into an element type, so the makers can use element numbers without naming
// enumerators.
auto const type = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };

/// One object of each of the fifteen kinds, by kind, each with members that tell it apart.
std::vector<std::function<ZORD_FDI_CACHE_OBJECT*()>> const s_makers = {
    [] {
        // A maker hands out a raw pointer that nobody owns yet: the caller either wraps it in a
        // unique_ptr or gives it to a store with add_object.
        auto* data = new ZORD_FDI_PREPARATION_DATA;
        MEM_VECTOR<int> wire_type = {0, 1, 3};
        data->set_wire_type(wire_type);
        periphery_re_type_info info;
        info.re_type = type(7);
        info.start_gid = 0x40000100u;
        info.nelem = 12;
        info.is_sink = true;
        MEM_VECTOR<periphery_re_type_info> infos = {info};
        data->set_periphery_re_type_info(infos);
        // Bit 3 of the five is set and bit 2 is left alone; the test of the archive checks both,
        // so a row that came back shifted or inverted would show.
        VTL_BOOL_VECTOR row(5);
        row.set_value(3, true);
        MEM_VECTOR<VTL_BOOL_VECTOR> matrix = {row};
        data->set_chip_conn_matrix(matrix);
        // Listed high to low here and low to high where the archive is checked; as sets the two
        // compare equal.
        MEM_SET<unsigned> points = {0x40000105u, 0x40000101u};
        data->set_periphery_starting_points_set(points);
        data->m_use_route_block_interface_info = true;
        return data;
    },
    [] {
        auto* graph = new ZORD_FDI_CONNECTIVITY_GRAPH;
        // Keeps its default members. After a read its fanin has to be ZORD_FDI_ILLEGAL_GLOBAL_ID,
        // which shows that an unset entry survives next to a set one in the same row.
        connection_lookup dead;
        connection_lookup live;
        live.fanin = 0x40000002u;
        live.fanout = 0x40000009u;
        live.valid = true;
        MEM_VECTOR<MEM_VECTOR<connection_lookup>> lookup = {{live, dead}};
        graph->set_connection_lookup(lookup);
        MEM_VECTOR<int> dead_nodes = {1};
        graph->set_num_dead_nodes(dead_nodes);
        return graph;
    },
    [] { return new ZORD_FDI_PATH_RE_NODE_CONSTANT; },
    [] { return new ZORD_FDI_PATH_RE_NODE_RC; },
    [] { return new ZORD_FDI_PATH_RE_NODE_ALL; },
    [] {
        auto* path = new ZORD_FDI_PATH_CHARACTERISTIC_SWITCH;
        path->m_success = true;
        return path;
    },
    [] { return new ZORD_FDI_PATH_PERIPHERY_SWITCH; },
    [] {
        auto* path = new ZORD_FDI_PATH_WIRECLASS_SWITCH;
        path->m_from_wcid = 4;
        // A negative class id, so that a loss of the sign on the way through the archive is
        // noticed. m_sample_partial_wire stays unset below, which tells it apart from the flag
        // that is set.
        path->m_to_wcid = -3;
        path->m_partial_wire = {type(9), 2};
        path->m_sample_wc_based_switch = true;
        return path;
    },
    [] { return new ZORD_FDI_PATH_LEIMDRIVEN_SWITCH; },
    [] {
        auto* path = new ZORD_FDI_PATH_LABINPUT_SWITCH;
        path->m_input_port_type = 21;
        return path;
    },
    [] {
        auto* path = new ZORD_FDI_PATH_LABOUTPUT_SWITCH;
        path->m_output_port_type = 2;
        return path;
    },
    [] {
        auto* data = new ZORD_FDI_RE_NODE_ALL_SAMPLING_DATA;
        // Group 0 occurs twice, with 8 before 3. A multimap keeps equal keys in insertion order,
        // so a read that sorted the values or inserted them in reverse would give 3, 8.
        data->m_group_id_to_gid_mmap = {{0, 8u}, {0, 3u}, {1, 5u}};
        data->m_num_group_ids = 2;
        return data;
    },
    [] {
        auto* data = new ZORD_FDI_RE_NODE_RC_SAMPLING_DATA;
        // The repeated 3 has to stay, since the position in this vector counts. Only class 3 gets
        // an entry in the details map below.
        data->m_vec_of_wire_class_id = {3, 3, 4};
        wcid_details details;
        details.sampled_gid = 0x40000003u;
        details.num_nodes = 2;
        details.re_type = type(30);
        data->m_wcid_details_map[3] = details;
        return data;
    },
    [] {
        auto* data = new ZORD_FDI_PERIPHERY_SAMPLING_DATA;
        // Nine set bits, one more than a single byte holds.
        MEM_VECTOR<VTL_BOOL_VECTOR> matrix = {VTL_BOOL_VECTOR(9, true)};
        data->set_periphery_conn_matrix(matrix);
        return data;
    },
    [] {
        auto* data = new ZORD_FDI_WIRECLASS_SAMPLING_DATA;
        // The source and destination maps share wire class 4 but lead to 40 and 41, so the two
        // cannot be swapped unseen. The switch count and the switch connections further down share
        // the key {4, 5} in the same way, with unlike values.
        data->set_refined_src_wire_class_id_map({{{4, 1}, 40}});
        data->set_refined_dest_wire_class_id_map({{{4, DEV_ROUTING_SWITCH_ENUM{}}, 41}});
        data->set_wcid_to_re_map({{4, type(30)}});
        data->set_wcid_switch_count({{{4, 5}, 17}});
        data->set_wcid_switch_conn({{{4, 5}, {0x40000001u, 0x40000002u}}});
        return data;
    },
};

/// Every object that a cast of the root or of a path gives, in slot order, as a count of non-null answers.
int own_casts(ZORD_FDI_CACHE_OBJECT const& object) {
    // The casts are compared with the object's own address, not just with null: an answer that
    // points elsewhere is not counted either. An object that is no path can only score here.
    void const* const casts[] = {
        object.cast_to_preparation_data(),          object.cast_to_connectivity_graph(),
        object.cast_to_re_node_all_sampling_data(), object.cast_to_re_node_rc_sampling_data(),
        object.cast_to_periphery_sampling_data(),   object.cast_to_wireclass_sampling_data(),
    };
    int count = 0;
    for (void const* cast : casts)
        count += cast == &object;
    // cast_to_path is itself left out of the count, because it answers for nine kinds. With these
    // nine casts and the six above, each of the fifteen kinds has one cast that should match.
    if (ZORD_FDI_PATH const* path = object.cast_to_path()) {
        void const* const path_casts[] = {
            path->cast_to_re_node_constant(),  path->cast_to_re_node_rc(),
            path->cast_to_re_node_all(),       path->cast_to_characteristic_switch(),
            path->cast_to_periphery_switch(),  path->cast_to_wireclass_switch(),
            path->cast_to_leimdriven_switch(), path->cast_to_labinput_switch(),
            path->cast_to_laboutput_switch(),
        };
        for (void const* cast : path_casts)
            count += cast == path;
    }
    return count;
}

// Ties the order of s_makers to the kind numbers. The other tests pick makers by bare index, such
// as s_makers[14], and rely on this order.
TEST(FdiCache, EachKindHasItsClassAndOnlyItsOwnCast) {
    for (int kind = 0; kind < NUM_ZORD_FDI_CACHE_TYPES; ++kind) {
        SCOPED_TRACE(ZORD_FDI_CACHE_TYPE_NAMES[kind]);
        std::unique_ptr<ZORD_FDI_CACHE_OBJECT> const object(s_makers[kind]());
        EXPECT_EQ(object->get_cache_type(), kind);
        // Kinds 2 to 10 are the nine paths; 0, 1 and 11 to 14 are not. A new kind put in between
        // would move these bounds.
        bool const is_path = kind >= 2 && kind <= 10;
        EXPECT_EQ(object->cast_to_path() != nullptr, is_path);
        EXPECT_EQ(own_casts(*object), 1);
    }
}

TEST(FdiCache, ThePathSamplesTheNodeAtItsPositionCountedFromZero) {
    ZORD_FDI_PATH_RE_NODE_CONSTANT path;
    // With no nodes in the path, the default position has nothing to sample, and the illegal id
    // comes back instead of a read outside the vector.
    EXPECT_EQ(path.get_path_gid(), ZORD_FDI_ILLEGAL_GLOBAL_ID);
    path.m_path = {10, 11, 12};
    struct CASE {
        short idx;
        unsigned gid;
    };
    // For the path 10, 11, 12 the position 2 gives 12 and 0 gives 10. Positions -1 and 3 lie just
    // outside at either end and give the illegal id.
    for (CASE c : {CASE{2, 12}, CASE{0, 10}, CASE{-1, ZORD_FDI_ILLEGAL_GLOBAL_ID},
                   CASE{3, ZORD_FDI_ILLEGAL_GLOBAL_ID}}) {
        SCOPED_TRACE(c.idx);
        path.m_idx = c.idx;
        EXPECT_EQ(path.get_path_gid(), c.gid);
    }
    ZORD_FDI_PATH_LABOUTPUT_SWITCH const output;
    EXPECT_EQ(output.m_blk_type, -1);
    EXPECT_EQ(output.m_output_port_type, -1);
    EXPECT_EQ(output.m_input_port_type, -1);
}

TEST(FdiCache, AStoreOfAllKindsIsReplayedInInsertionOrderAfterARead) {
    TEMPORARY_FOLDER const folder;
    {
        // The writing store lives in its own scope and is gone before the read, so what is checked
        // afterwards comes from the archive.
        ZORD_FDI_CACHE cache;
        EXPECT_FALSE(cache.is_data_loaded());
        // Kinds are added from last to first, but read from first to last below. Order between
        // kinds therefore does not matter, while within one kind round 0 has to come before round
        // 1.
        for (int round = 0; round < 2; ++round)
            for (int kind = NUM_ZORD_FDI_CACHE_TYPES - 1; kind >= 0; --kind) {
                ZORD_FDI_CACHE_OBJECT* const object = s_makers[kind]();
                if (ZORD_FDI_PATH* path = object->cast_to_path()) {
                    // The position selects a different node in each round. For kind 7, round 0
                    // stores {7, 100} at position 0 and samples 7; round 1 stores {7, 101} at
                    // position 1 and samples 101.
                    path->m_path = {static_cast<unsigned>(kind), 100u + round};
                    path->m_idx = static_cast<short>(round);
                }
                cache.add_object(object);
            }
        // Just two kinds are marked, yet objects of all kinds are expected back: the marks are
        // stored beside the objects and do not select which of them are written.
        cache.set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_WIRECLASS_SWITCH);
        cache.set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PREPARATION_DATA);
        // The rest of the test needs the archive, so a failed write ends it here.
        ASSERT_TRUE(cache.write_data_to_pdb("ddb_kb120"));
    }
    std::string name = "ddb_kb120";
    std::unique_ptr<ZORD_FDI_CACHE> const read(ZORD_FDI_CACHE::load_data_from_pdb(name));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->is_data_loaded());
    EXPECT_TRUE(read->is_data_loaded_from_pdb());
    // Only the marks of kinds 0 and 7 return. Having objects in the archive does not mark a kind
    // as loaded.
    for (int kind = 0; kind < NUM_ZORD_FDI_CACHE_TYPES; ++kind)
        EXPECT_EQ(read->get_cache_type_loaded(static_cast<ZORD_FDI_CACHE_TYPE_ENUM>(kind)),
                  kind == 0 || kind == 7);

    for (int kind = 0; kind < NUM_ZORD_FDI_CACHE_TYPES; ++kind) {
        SCOPED_TRACE(ZORD_FDI_CACHE_TYPE_NAMES[kind]);
        auto const cache_type = static_cast<ZORD_FDI_CACHE_TYPE_ENUM>(kind);
        for (unsigned round = 0; round < 2; ++round) {
            // Each call moves on within its kind, so two calls give the objects of round 0 and
            // round 1. A third would be fatal, as the death test shows for an empty kind.
            ZORD_FDI_CACHE_OBJECT* const object = read->get_next_object(cache_type);
            ASSERT_EQ(object->get_cache_type(), kind);
            EXPECT_EQ(own_casts(*object), 1);
            if (ZORD_FDI_PATH const* path = object->cast_to_path()) {
                EXPECT_EQ(path->get_path_gid(), round == 0 ? unsigned(kind) : 101u);
            }
        }
    }
    // get_objects does not depend on the replay position: the loop above has used up both objects
    // of each kind, and they can still be reached by index. Both rounds come from the same maker,
    // so index 0 or 1 serves equally for the members that the maker fills.
    auto const& preparation =
        *read->get_objects(ZORD_FDI_CACHE_TYPE_PREPARATION_DATA)[0]->cast_to_preparation_data();
    EXPECT_EQ(preparation.m_wire_type, (MEM_VECTOR<int>{0, 1, 3}));
    EXPECT_EQ(preparation.m_periphery_re_type_info[0].start_gid, 0x40000100u);
    EXPECT_TRUE(preparation.m_periphery_re_type_info[0].is_sink);
    EXPECT_TRUE(preparation.m_chip_conn_matrix[0][3]);
    EXPECT_FALSE(preparation.m_chip_conn_matrix[0][2]);
    EXPECT_EQ(preparation.m_periphery_starting_points_set, (MEM_SET<unsigned>{0x40000101u, 0x40000105u}));
    EXPECT_TRUE(preparation.m_use_route_block_interface_info);

    auto const& graph =
        *read->get_objects(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH)[1]->cast_to_connectivity_graph();
    EXPECT_EQ(graph.m_connection_lookup[0][0].fanout, 0x40000009u);
    EXPECT_TRUE(graph.m_connection_lookup[0][0].valid);
    EXPECT_EQ(graph.m_connection_lookup[0][1].fanin, ZORD_FDI_ILLEGAL_GLOBAL_ID);
    EXPECT_EQ(graph.m_num_dead_nodes, (MEM_VECTOR<int>{1}));

    auto const& wire = *read->get_objects(ZORD_FDI_CACHE_TYPE_PATH_WIRECLASS_SWITCH)[0]
                            ->cast_to_path()
                            ->cast_to_wireclass_switch();
    EXPECT_EQ(wire.m_to_wcid, -3);
    EXPECT_EQ(wire.m_partial_wire, (std::pair<DEV_ELEMENT_ENUM, short>(type(9), 2)));
    EXPECT_TRUE(wire.m_sample_wc_based_switch);
    EXPECT_FALSE(wire.m_sample_partial_wire);

    auto const& all = *read->get_objects(ZORD_FDI_CACHE_TYPE_RE_NODE_ALL_SAMPLING_DATA)[0]
                           ->cast_to_re_node_all_sampling_data();
    std::vector<unsigned> group_zero;
    // Collects the ids of group 0 in stored order; comparing them as a vector rather than as a set
    // makes that order part of the check.
    for (auto [first, last] = all.m_group_id_to_gid_mmap.equal_range(0); first != last; ++first)
        group_zero.push_back(first->second);
    EXPECT_EQ(group_zero, (std::vector<unsigned>{8, 3}));

    auto const& rc = *read->get_objects(ZORD_FDI_CACHE_TYPE_RE_NODE_RC_SAMPLING_DATA)[0]
                          ->cast_to_re_node_rc_sampling_data();
    EXPECT_EQ(rc.m_wcid_details_map.at(3).re_type, 30);
    EXPECT_EQ(rc.m_vec_of_wire_class_id, (MEM_VECTOR<short>{3, 3, 4}));

    auto const& wire_classes =
        *read->get_objects(ZORD_FDI_CACHE_TYPE_WIRECLASS_SAMPLING_DATA)[0]->cast_to_wireclass_sampling_data();
    EXPECT_EQ(wire_classes.m_wcid_switch_conn.at({4, 5}), (MEM_VECTOR<unsigned>{0x40000001u, 0x40000002u}));
    EXPECT_EQ(wire_classes.m_wcid_switch_count.at({4, 5}), 17);
    EXPECT_EQ(wire_classes.m_refined_dest_wire_class_id_map.size(), 1u);

    // Without the reset this kind would have no object left and the next call would be fatal.
    // Afterwards the first object returns, whose node at position 0 is its kind number, 3.
    read->reset_object_iterators();
    EXPECT_EQ(read->get_next_object(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_RC)->cast_to_path()->get_path_gid(), 3u);
}

// One object of each kind goes in. Freeing empties the preparation data and the connectivity graph
// but leaves the path objects, so code that runs later can still replay those.
TEST(FdiCache, TemporaryKindsAreFreedWhileTheirBitsStay) {
    ZORD_FDI_CACHE cache;
    for (int kind = 0; kind < NUM_ZORD_FDI_CACHE_TYPES; ++kind)
        cache.add_object(s_makers[kind]());
    cache.set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH);
    cache.free_temporary_data();
    EXPECT_TRUE(cache.get_objects(ZORD_FDI_CACHE_TYPE_PREPARATION_DATA).empty());
    EXPECT_TRUE(cache.get_objects(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH).empty());
    // The mark outlives the objects: a kind can be marked as loaded while its list is empty, so
    // callers cannot take the mark as proof that objects are there.
    EXPECT_TRUE(cache.get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH));
    EXPECT_TRUE(cache.is_data_loaded());
    EXPECT_EQ(cache.get_objects(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_ALL).size(), 1u);
}

TEST(FdiCache, NothingIsWrittenForAStoreWithoutCompleteKinds) {
    TEMPORARY_FOLDER const folder;
    ZORD_FDI_CACHE cache;
    // The object is added but its kind is never marked. The write then counts as a success, and
    // true alone does not mean that a file exists.
    cache.add_object(s_makers[4]());
    EXPECT_TRUE(cache.write_data_to_pdb("ddb_empty"));
    EXPECT_FALSE(std::filesystem::exists("ddb_empty_fdi_cache.ddb"));

    // A missing archive is an ordinary outcome and gives null; a damaged one throws, as the next
    // test shows.
    std::string missing = "ddb_missing";
    EXPECT_EQ(ZORD_FDI_CACHE::load_data_from_pdb(missing), nullptr);
}

TEST(FdiCache, ATruncatedArchiveThrows) {
    TEMPORARY_FOLDER const folder;
    ZORD_FDI_CACHE cache;
    cache.add_object(s_makers[14]());
    cache.set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_WIRECLASS_SAMPLING_DATA);
    ASSERT_TRUE(cache.write_data_to_pdb("ddb_cut"));
    // Half of the real size is used instead of a fixed number, so the cut falls inside the written
    // data whatever the archive's length.
    auto const size = std::filesystem::file_size("ddb_cut_fdi_cache.ddb");
    std::filesystem::resize_file("ddb_cut_fdi_cache.ddb", size / 2);
    std::string name = "ddb_cut";
    EXPECT_THROW(ZORD_FDI_CACHE::load_data_from_pdb(name), PDB_DATABASE_EXCEPTION);
}

TEST(FdiCache, StatisticsGiveOneLineForEachKind) {
    ZORD_FDI_CACHE cache;
    cache.add_object(s_makers[5]());
    std::vector<std::string> lines;
    // The sink captures the local vector by reference, so the previous sink has to be put back
    // before the function can return. That is why it is restored ahead of ASSERT_EQ, which returns
    // on failure.
    auto const previous =
        msg_set_debug_sink([&](std::string_view, std::string_view text) { lines.emplace_back(text); });
    cache.dump_stats();
    msg_set_debug_sink(previous);
    // One heading and fifteen kinds. The check must come before the indexing below, which reaches
    // lines[15].
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "dumping FDI CACHE stats");
    char const* const kinds[] = {
        "PREPARATION_DATA",         "CONNECTIVITY_GRAPH",      "PATH_RE_NODE_CONSTANT",
        "PATH_RE_NODE_RC",          "PATH_RE_NODE_ALL",        "PATH_CHARACTERISTIC_SWITCH",
        "PATH_PERIPHERY_SWITCH",    "PATH_WIRECLASS_SWITCH",   "PATH_LEIMDRIVEN_SWITCH",
        "PATH_LABINPUT_SWITCH",     "PATH_LABOUTPUT_SWITCH",   "RE_NODE_ALL_SAMPLING_DATA",
        "RE_NODE_RC_SAMPLING_DATA", "PERIPHERY_SAMPLING_DATA", "WIRECLASS_SAMPLING_DATA",
    };
    for (int kind = 0; kind < NUM_ZORD_FDI_CACHE_TYPES; ++kind)
        EXPECT_EQ(lines[kind + 1], std::string("ZORD_FDI_CACHE_TYPE_") + kinds[kind] + " count " +
                                       (kind == 5 ? "1" : "0") + " total_size 0.0MB");
}

TEST(FdiCache, TheArchiveIsNamedAfterTheDeviceWithoutAFolder) {
    auto* named_body = new DEV_BASIC_INFO_BODY;
    named_body->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, 380);
    named_body->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    named_body->set_string_data(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME, "KB120X");
    DEV_BASIC_INFO const named(named_body);
    // The data file's device name wins when it is set: it is lowered and prefixed, so KB120X
    // becomes ddb_kb120x.
    EXPECT_EQ(ZORD_FDI_CACHE::get_pdb_file_name(&named), "ddb_kb120x");

    auto* unnamed_body = new DEV_BASIC_INFO_BODY;
    unnamed_body->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, 380);
    unnamed_body->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    DEV_BASIC_INFO const unnamed(unnamed_body);
    // Without that name the debug string of the device enum takes its place, lowered in the same
    // way.
    std::string expected = dstr_get_debug_string(DEV_DEVICE_ENUM(380));
    // std::tolower is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : expected)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(ZORD_FDI_CACHE::get_pdb_file_name(&unnamed), "ddb_" + expected);
}

TEST(FdiCache, TheStoreOfADieIsWrittenAndReadUnderItsDevicesName) {
    TEMPORARY_FOLDER const folder;
    KORBANEL_SAMPLE_DEVICE const sample = korbanel_build_sample_device({});
    ZORD_DIE_INFO* const die = sample.m_device->get_die_info()->cast_to_zor_die_info();
    std::string const name = ZORD_FDI_CACHE::get_pdb_file_name(die);
    // The name from a die and the name from its device's basic info have to agree, or a store
    // written by one road would not be found by the other.
    EXPECT_EQ(name, ZORD_FDI_CACHE::get_pdb_file_name(die->get_device()->get_basic_info()));
    // Nothing has been written yet, so the load gives null. This also shows that the later
    // successful load reads the file made in between.
    EXPECT_EQ(ZORD_FDI_CACHE::load_data(die), nullptr);
    {
        ZORD_FDI_CACHE cache;
        // The write without an argument takes its file name from the die, so the die has to be set
        // before it.
        cache.set_die_info(die);
        cache.add_object(s_makers[6]());
        cache.set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH);
        ASSERT_TRUE(cache.write_data_to_pdb());
    }
    EXPECT_TRUE(std::filesystem::exists(name + "_fdi_cache.ddb"));
    std::unique_ptr<ZORD_FDI_CACHE> const read(ZORD_FDI_CACHE::load_data(die));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->get_next_object(ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH)->get_cache_type(),
              ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH);
}

TEST(FdiCacheDeathTest, BadObjectsAndReplayPastTheEndAreFatal) {
    ZORD_FDI_CACHE cache;
    EXPECT_FATAL(cache.add_object(nullptr), "object != 0");
    // Nothing has been added, so position 0 is not below size 0 and the check fails on the very
    // first call.
    EXPECT_FATAL(cache.get_next_object(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_ALL),
                 "position < m_objects[type].size()");
    EXPECT_FATAL(cache.set_die_info(nullptr), "die_info != 0");
}

/// Each class of the store is registered under its own name, which the refusal of automatic matching names.
TEST(FdiCacheDeathTest, EveryClassOfTheStoreRefusesAutomaticMatchingByItsName) {
    char const* const names[NUM_ZORD_FDI_CACHE_TYPES] = {
        "ZORD_FDI_PREPARATION_DATA",         "ZORD_FDI_CONNECTIVITY_GRAPH",
        "ZORD_FDI_PATH_RE_NODE_CONSTANT",    "ZORD_FDI_PATH_RE_NODE_RC",
        "ZORD_FDI_PATH_RE_NODE_ALL",         "ZORD_FDI_PATH_CHARACTERISTIC_SWITCH",
        "ZORD_FDI_PATH_PERIPHERY_SWITCH",    "ZORD_FDI_PATH_WIRECLASS_SWITCH",
        "ZORD_FDI_PATH_LEIMDRIVEN_SWITCH",   "ZORD_FDI_PATH_LABINPUT_SWITCH",
        "ZORD_FDI_PATH_LABOUTPUT_SWITCH",    "ZORD_FDI_RE_NODE_ALL_SAMPLING_DATA",
        "ZORD_FDI_RE_NODE_RC_SAMPLING_DATA", "ZORD_FDI_PERIPHERY_SAMPLING_DATA",
        "ZORD_FDI_WIRECLASS_SAMPLING_DATA",
    };
    // Builds the expected message from the class name, so a class registered under another's name
    // fails with the wrong text.
    auto const refusal = [](std::string const& name) {
        return "Auto-generation of " + name + "::is_auto_match_pdb_xfr is not enabled";
    };
    for (int kind = 0; kind < NUM_ZORD_FDI_CACHE_TYPES; ++kind) {
        SCOPED_TRACE(names[kind]);
        std::unique_ptr<ZORD_FDI_CACHE_OBJECT> const object(s_makers[kind]());
        // Called through the base class, so the name in the message shows which override answered.
        EXPECT_FATAL(object->is_auto_match_pdb_xfr(nullptr, nullptr), refusal(names[kind]));
    }
    // The store itself and the three plain structs kept inside its objects follow the same rule,
    // though they are no cache objects and have no maker.
    EXPECT_FATAL(ZORD_FDI_CACHE().is_auto_match_pdb_xfr(nullptr, nullptr), refusal("ZORD_FDI_CACHE"));
    EXPECT_FATAL(wcid_details().is_auto_match_pdb_xfr(nullptr, nullptr), refusal("wcid_details"));
    EXPECT_FATAL(periphery_re_type_info().is_auto_match_pdb_xfr(nullptr, nullptr),
                 refusal("periphery_re_type_info"));
    EXPECT_FATAL(connection_lookup().is_auto_match_pdb_xfr(nullptr, nullptr), refusal("connection_lookup"));
}

} // namespace
