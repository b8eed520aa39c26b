/*
 * Checks how the fitter's delay tables store, answer, refuse and persist their entries. The tests
 * fill a ZORD_FITTER_DELAY_INFO_BODY through its setters, by hand or with make_filled_body, and
 * read it back directly or through the handle ZORD_FITTER_DELAY_INFO, which passes its questions
 * on to its body. Two rules recur: a table is filled once per key or setting, and a question about
 * setting 1 falls back to setting 0 but not the other way round. The death tests match the text of
 * the failed condition, so rewording a check in the body breaks them. The archive and layout tests
 * pin what is stored and in which order its fields are hashed.
 */
#include "ddb/zord/model/zord_fitter_delay_info_body.h"

#include "h/pdb_root_sys.h"
#include "host/core/fio_path.h"
#include "tests/ddb/zord/model/body_builders.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// These casts let the tests use small plain numbers as keys; a number need not match a named
// enumerator.
auto const type = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };
auto const setting = [](int value) { return static_cast<CDB_PWR_TILE_SETTING_ENUM>(value); };
auto const iport = [](int value) { return static_cast<DB_INPUT_PORT_TYPE>(value); };
auto const oport = [](int value) { return static_cast<DB_OUTPUT_PORT_TYPE>(value); };

// Ids are kept as one rise and fall pair per power setting. The four-number form of ids gives the
// pair of setting 0 first and that of setting 1 second, and -1 marks an id that is not set.
TEST(ZordFitterDelayInfoBody, NodePairSwitchesFallBackToSettingZero) {
    ZORD_FITTER_DELAY_INFO_BODY body;
    // Two numbers fill setting 0 alone, so the question about setting 1 below is answered with the
    // pair (1, 2) of setting 0.
    body.add_gid_based_switch_property(10, 11, ids(1, 2));
    EXPECT_TRUE(body.get_gid_based_switch_property(10, 11, setting(1)) == ZORD_DELAY_ID_PAIR(1, 2));

    // Here setting 1 alone is filled. Asking for setting 0 gives the unset pair (-1, -1), neither
    // a fatal error nor the (7, 8) of setting 1.
    body.add_gid_based_switch_property(20, 21, ZORD_DELAY_ID_PAIR(7, 8), setting(1));
    EXPECT_TRUE(body.get_gid_based_switch_property(20, 21, setting(0)) == ZORD_DELAY_ID_PAIR(-1, -1));
    EXPECT_TRUE(body.get_gid_based_switch_property(20, 21, setting(1)) == ZORD_DELAY_ID_PAIR(7, 8));
    // A second store under the same key is accepted because setting 0 is still unset; only a
    // setting that already holds a legal pair refuses one.
    body.add_gid_based_switch_property(20, 21, ZORD_DELAY_ID_PAIR(3, 4), setting(0));

    // The pair of setting 1 is (7, -1). Both ids must be set for a pair to count, so the answer is
    // (1, 1) from setting 0.
    body.add_rc_based_switch_property(5, 6, ids(1, 1, 7, -1));
    EXPECT_TRUE(body.get_rc_based_switch_property(5, 6, setting(1)) == ZORD_DELAY_ID_PAIR(1, 1))
        << "a half-set pair of setting 1 is not used";

    using GID_PAIR = ZORD_FITTER_DELAY_INFO_BODY::GID_PAIR;
    // The key (20, 21) was stored in two calls but is listed once, at the place of its first
    // store.
    EXPECT_EQ(body.get_gid_based_switch_delay_list(),
              (MEM_VECTOR<GID_PAIR>{GID_PAIR(10, 11), GID_PAIR(20, 21)}));
    // Without a setting the getter returns both pairs together: (3, 4) from the later call for
    // setting 0 and (7, 8) from the earlier one for setting 1.
    EXPECT_TRUE(body.get_gid_based_switch_property(20, 21) == ids(3, 4, 7, 8));
}

// Switch keys are listed in the order they were added, while the keys of the refined source map,
// which is handed over whole, are listed in rising order.
TEST(ZordFitterDelayInfoBody, KeyListsKeepFirstInsertionOrRisingKeys) {
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY property;
    // The larger key goes in first, so a list sorted by key would come out the other way round and
    // fail the comparison.
    body.add_switch_property(type(9), type(2), property);
    body.add_switch_property(type(3), type(4), property);
    EXPECT_EQ(body.get_switch_delay_list(), (MEM_VECTOR<ZORD_ELEM_PAIR>{ZORD_ELEM_PAIR(type(9), type(2)),
                                                                        ZORD_ELEM_PAIR(type(3), type(4))}));

    // The entries are put in out of order, with one negative class, to show that the list sorts by
    // the first number as a signed value and then by the second: (-2, 5), (7, 0), (7, 1).
    ZORD_FITTER_DELAY_INFO_BODY::REFINED_SRC_MAP refined;
    refined[{7, 1}] = 70;
    refined[{-2, 5}] = 20;
    refined[{7, 0}] = 71;
    body.set_refined_src_wire_class_id_map(refined);
    using WCID_PAIR = ZORD_FITTER_DELAY_INFO_BODY::WCID_PAIR;
    EXPECT_EQ(body.get_refined_src_wire_class_id_pair_list(),
              (MEM_VECTOR<WCID_PAIR>{WCID_PAIR(-2, 5), WCID_PAIR(7, 0), WCID_PAIR(7, 1)}));
    // The missing key shares its first number with stored keys, so both halves have to take part
    // in the lookup.
    WCID_PAIR key(7, 0), missing(7, 2);
    EXPECT_EQ(body.get_refined_src_wire_class_id(key), 71);
    EXPECT_FALSE(body.has_refined_src_wire_class_id(missing));

    // The first delay for a class and position stays. The second call for (3, 1) is ignored
    // without an error, unlike a repeated store into the switch tables, and 1e-12 is still read.
    body.add_entry_to_wire_pos_delay_map(3, 1, ZORD_DELAY(1e-12f, 1e-12f));
    body.add_entry_to_wire_pos_delay_map(3, 1, ZORD_DELAY(9e-12f, 9e-12f));
    EXPECT_EQ(body.get_wire_pos_delay_map().at({3, 1}).rise_delay, 1e-12f);
}

// Port delays follow the same one-way fallback as the switch ids: setting 1 may be answered by
// setting 0, but setting 0 is not answered by setting 1.
TEST(ZordFitterDelayInfoBody, PortDeltasFallBackWithoutError) {
    ZORD_FITTER_DELAY_INFO_BODY body;
    body.set_leim_switch_adjustment_delay(iport(3), ZORD_DELAY(5e-12f, 6e-12f), setting(0));
    EXPECT_EQ(body.get_leim_switch_adjustment_delay(iport(3), setting(1)).rise_delay, 5e-12f);

    // The port has an entry, so asking for its unset setting 0 is no error and gives 1e30, the
    // value of an unset delay. A port with no entry at all is fatal, as the death test below
    // shows.
    body.set_lab_output_mode_delta_delay(oport(2), ZORD_DELAY(8e-12f, 9e-12f), setting(1));
    EXPECT_EQ(body.get_lab_output_mode_delta_delay(oport(2), setting(0)).rise_delay, 1e30f);
    EXPECT_EQ(body.get_lab_output_mode_delta_delay(oport(2), setting(1)).rise_delay, 8e-12f);

    // A port number is refused only when it equals the one maximum value, not when it lies above
    // it, so 20000 is stored. A delay of zero counts as a set one.
    body.set_leim_switch_adjustment_delay(iport(20000), ZORD_DELAY(0, 0), setting(0));
    EXPECT_TRUE(body.has_leim_switch_adjustment_delay(iport(20000)));
}

// The tables come in pairs, a sum at the even index and its count at the odd index after it.
TEST(ZordFitterDelayInfoBody, ScalingSumsStartUnsetAndCountsAtZero) {
    ZORD_FITTER_DELAY_INFO_BODY const body;
    for (int table = 0; table < ZORD_FITTER_DELAY_INFO_BODY::NUM_SCALING_TABLES; ++table) {
        SCOPED_TRACE(table);
        // An unset sum starts at 1e30 in its first half and at 0 in its second, while a count
        // starts at 0 in both. Code that adds to a sum must therefore first tell whether it is
        // still unset.
        auto const expected = table % 2 == 0 ? std::pair(1e30f, 0.0f) : std::pair(0.0f, 0.0f);
        for (auto const& by_route_type : body.get_scaling_factor_table(table)) {
            ASSERT_EQ(by_route_type.size(), 2u);
            for (auto const& slots : by_route_type) {
                ASSERT_EQ(slots.size(), 4u);
                for (auto const& slot : slots)
                    EXPECT_EQ(slot, expected);
            }
        }
    }
}

/// Each base and output edge has its own pair of stored tables, in the stored order: rise-based rising sum
/// and count, rise-based falling, fall-based rising, fall-based falling.
TEST(ZordFitterDelayInfoBody, EachEdgePairOfFactorsLivesInItsOwnStoredTables) {
    // One combination of base edge and output edge, with the index of the sum table it must reach;
    // its count table is the next one. The index is 4 for a fall base plus 2 for a falling output,
    // so fall-based falling gives 4 + 2 = 6.
    struct CASE {
        bool fall_based;
        bool rising;
        int sum_table;
    };
    for (CASE const c :
         {CASE{false, true, 0}, CASE{false, false, 2}, CASE{true, true, 4}, CASE{true, false, 6}}) {
        SCOPED_TRACE(c.sum_table);
        // A new body for each case keeps the factors of an earlier case from showing up in the
        // tables that must be untouched.
        ZORD_FITTER_DELAY_INFO_BODY body;
        // The first store has to replace the starting 1e30, not add to it: 1e30 + 0.5 would stay
        // 1e30 in a float, whereas the sum is expected to be exactly 0.5.
        body.set_delay_scaling_factors(1, DAT_FAST_MODEL, c.fall_based, c.rising, {0.5f, 0.75f}, setting(1));
        for (int table = 0; table < ZORD_FITTER_DELAY_INFO_BODY::NUM_SCALING_TABLES; ++table) {
            auto const& slot = body.get_scaling_factor_table(table)[1][1][DAT_FAST_MODEL];
            // The sum holds the stored pair, its count is 1 for both halves, and the remaining
            // tables must still have their starting values.
            if (table == c.sum_table)
                EXPECT_EQ(slot, std::pair(0.5f, 0.75f));
            else if (table == c.sum_table + 1)
                EXPECT_EQ(slot, std::pair(1.0f, 1.0f));
            else
                EXPECT_EQ(slot, table % 2 == 0 ? std::pair(1e30f, 0.0f) : std::pair(0.0f, 0.0f)) << table;
        }
    }
}

TEST(ZordFitterDelayInfoBodyDeathTest, SecondStoresAndMissingKeysAreFatal) {
    // The text expected from the fatal error and the calls that must end in it. Where there are
    // several calls, the earlier ones have to succeed, since they only prepare the state that the
    // last one is refused for.
    struct CASE {
        char const* message;
        std::function<void(ZORD_FITTER_DELAY_INFO_BODY&)> run;
    };
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY const property;
    CASE const cases[] = {
        {"!multi_delay_id_pair[pwr_setting].is_legal()",
         [](auto& body) {
             // The two pairs differ, so the refusal depends on setting 0 being filled already and
             // not on the values being equal.
             body.add_gid_based_switch_property(1, 2, ZORD_DELAY_ID_PAIR(1, 1), setting(0));
             body.add_gid_based_switch_property(1, 2, ZORD_DELAY_ID_PAIR(2, 2), setting(0));
         }},
        {"switch_prop[CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal()",
         [](auto& body) { body.add_rc_based_switch_property(1, 2, ids(-1, -1, 3, 3)); }},
        {"map_i == m_rc_based_switch_map.end()",
         [](auto& body) {
             // This form stores both settings at once and accepts a key a single time, even though
             // setting 1 was left unset by the first call.
             body.add_rc_based_switch_property(1, 2, ids(1, 1));
             body.add_rc_based_switch_property(1, 2, ids(1, 1));
         }},
        {"switch_prop.is_legal()",
         [](auto& body) { body.add_rc_based_switch_property(1, 2, ZORD_DELAY_ID_PAIR(0, -1), setting(1)); }},
        {"pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX",
         [](auto& body) { body.add_gid_based_switch_property(1, 2, ZORD_DELAY_ID_PAIR(0, 0), setting(-1)); }},
        {"map_i != m_gid_based_switch_map.end()",
         [](auto& body) { body.get_gid_based_switch_property(1, 2, setting(0)); }},
        {"map_i == m_switch_map.end()",
         [&](auto& body) {
             body.add_switch_property(type(1), type(2), property);
             body.add_switch_property(type(1), type(2), property);
         }},
        {"input_port != DB_MAX_INPUT_PORT_TYPE",
         [](auto& body) {
             body.set_leim_switch_adjustment_delay(iport(9224), ZORD_DELAY(0, 0), setting(0));
         }},
        {"output_port != DB_MAX_OUTPUT_PORT_TYPE",
         [](auto& body) { body.set_lab_output_mode_delta_delay(oport(9983), ZORD_DELAY(0, 0), setting(0)); }},
        {"!multi_delay[pwr_setting].is_legal()",
         [](auto& body) {
             // The first delay is all zeros, yet it makes setting 1 taken: legality is about being
             // set, not about being non-zero.
             body.set_leim_switch_adjustment_delay(iport(1), ZORD_DELAY(0, 0), setting(1));
             body.set_leim_switch_adjustment_delay(iport(1), ZORD_DELAY(0, 0), setting(1));
         }},
        {"unsupported leim switch adjustment delay",
         [](auto& body) { body.get_leim_switch_adjustment_delay(iport(1), setting(0)); }},
        {"unsupported LAB output mode delta delay",
         [](auto& body) { body.get_lab_output_mode_delta_delay(oport(1), setting(0)); }},
        {"m_switch_delay_lookup.empty()",
         [](auto& body) {
             body.set_switch_delay_lookup({40, 50});
             body.set_switch_delay_lookup({60});
         }},
        {"m_elem_pair_switch_type_map.empty()",
         [](auto& body) {
             // The map needs an entry, because the check only asks whether the stored map is
             // empty; an empty first map would not make the second call fail.
             ZORD_FITTER_DELAY_INFO_BODY::ELEM_PAIR_SWITCH_TYPE_MAP types;
             types[ZORD_ELEM_PAIR(type(1), type(2))] = ZORD_SWITCH_SAMPLING_TYPE_RC;
             body.set_elem_pair_switch_type_map(types);
             body.set_elem_pair_switch_type_map(types);
         }},
        {"Invalid (re, re) pair",
         [](auto& body) {
             ZORD_ELEM_PAIR pair(type(1), type(2));
             body.get_elem_pair_switch_type(pair);
         }},
        {"Invalid (wcid, switch) pair",
         [](auto& body) {
             ZORD_FITTER_DELAY_INFO_BODY::WCID_SWITCH_PAIR pair(1, DEV_ROUTING_SWITCH_ENUM{});
             body.get_refined_dest_wire_class_id(pair);
         }},
        {"element_type >= 0 && element_type < DEV_ELEMENT_MAX && element_type != DEV_ELEMENT_INVALID",
         [](auto&) { ZORD_FITTER_DELAY_ELEMENT_ID element(type(0)); }},
        {"!has_fitter_delay_element(element_type)",
         [](auto& body) {
             // Elements are keyed by their element type alone, so two elements of different
             // patterns still clash when both have type 1801.
             body.add_fitter_delay_element(new ZORD_FITTER_DELAY_ELEMENT_ID(type(1801)));
             body.add_fitter_delay_element(new ZORD_FITTER_DELAY_ELEMENT_RC(type(1801)));
         }},
        {"hash_iter != m_fitter_delay_element_hash.end()",
         [](auto& body) { body.get_fitter_delay_element(type(5)); }},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts from an empty body, so the cases do not depend on their order in the
        // table.
        ZORD_FITTER_DELAY_INFO_BODY body;
        EXPECT_FATAL(c.run(body), c.message);
    }
}

TEST(ZordFitterDelayInfoBody, ComesBackFromAnArchiveWithEveryTable) {
    // Declared before the archive, so that it is destroyed after it.
    TEMPORARY_FOLDER const folder;
    PDB_ARCHIVE archive("ddb_part");
    auto const written = make_filled_body();
    ASSERT_TRUE(pdb_write_lzma2(written.get(), archive, "_fdi", 7));

    // The read creates the body and hands it back through this pointer. The unique_ptr below takes
    // it over, so the test deletes it.
    ZORD_FITTER_DELAY_INFO_BODY* raw = nullptr;
    ASSERT_TRUE(pdb_read_(raw, archive, "_fdi"));
    std::unique_ptr<ZORD_FITTER_DELAY_INFO_BODY> const read(raw);

    EXPECT_EQ(read->get_vector_of_contained_elements(), written->get_vector_of_contained_elements());
    auto const* constant = read->get_fitter_delay_element(type(12))->cast_to_constant_pattern();
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->get_average_linear_delays(setting(1)).fall_delay, 41e-12f);
    EXPECT_EQ(constant->get_maximum_length(), 3);
    EXPECT_EQ(constant->get_wire_position_delay(2).fall_delay, 3e-12f);
    // Positions may have gaps: position 2 has a delay while position 1 has none, and the gap must
    // survive storage.
    EXPECT_FALSE(constant->has_wire_position_delay_at_pos(1));
    EXPECT_EQ(constant->get_fanout_effect_delay_of_element(type(30)).fall_delay, 0.5e-12f);

    auto const* id = read->get_fitter_delay_element(type(30))->cast_to_id_pattern();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->get_simple_delays(0x40000005u, setting(1)).rise_delay, 70e-12f);
    // The nodes are gathered in the order of the multimap, which sorts by group id. The expected
    // order 9, 3, 5 of the last digits shows that it is not sorted by node.
    std::vector<unsigned> nodes;
    for (auto const& [group, gid] : id->get_group_id_to_gid_mmap())
        nodes.push_back(gid);
    EXPECT_EQ(nodes, (std::vector<unsigned>{0x40000009u, 0x40000003u, 0x40000005u}));

    auto const* rc = read->get_fitter_delay_element(type(1801))->cast_to_rc_pattern();
    ASSERT_NE(rc, nullptr);
    auto const& curve = rc->get_rc_to_delays_function(4, static_cast<DEV_ROUTING_SWITCH_ENUM>(2));
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[0].second.first, 5);
    EXPECT_EQ(curve[1].first, 2e-12f);
    // Order and repeated classes are both part of the stored data, so 5, 6, 6, 5 must not be
    // reduced to a set.
    EXPECT_EQ(rc->m_vec_of_wire_class_id, (MEM_VECTOR<short>{5, 6, 6, 5}));
    EXPECT_TRUE(rc->is_driver_used(static_cast<DEV_ROUTING_SWITCH_ENUM>(2)));

    EXPECT_TRUE(read->get_switch_property(type(12), type(30)).is_front_delay_lumped);
    EXPECT_TRUE(read->get_gid_based_switch_property(0x40000009u, 0x40000003u) == ids(1, 1, 2, 2));
    EXPECT_TRUE(read->get_rc_based_switch_property(6, 5, setting(1)) == ZORD_DELAY_ID_PAIR(2, 0));
    EXPECT_EQ(read->get_switch_delay_lookup(), (MEM_VECTOR<int>{35, 48, 52}));
    // A negative delay is a valid adjustment and must not be taken for an unset one.
    EXPECT_EQ(read->get_leim_switch_adjustment_delay(iport(3), setting(0)).rise_delay, -0.5e-12f);
    EXPECT_EQ(read->get_lab_output_mode_delta_delay(oport(2), setting(1)).fall_delay, 9e-12f);
    EXPECT_EQ(read->get_wcid_to_rc_map().at(6), 2.5e-12f);
    EXPECT_EQ(read->get_wire_pos_delay_map().at({6, 2}).rise_delay, 4e-12f);
    EXPECT_EQ(read->get_scaling_factor_table(0)[1][1][3], std::pair(1e30f, 0.0f));
    EXPECT_FALSE(read->is_data_loaded()) << "the loaded flag is not stored";
}

/// The layout hashes that stored archives were written with, step by step as the storage rule gives them:
/// a class, container or enumeration folds its type, a 32-bit integer and a bool their size, a two-element
/// array its element type and the mark 0x6664, a pointer the type that it points to.
TEST(ZordFitterDelayInfoBody, LayoutHashesFoldTheStoredFieldsInOrder) {
    using BODY = ZORD_FITTER_DELAY_INFO_BODY;
    // The products are meant to wrap at 32 bits, so the hashes have to stay in unsigned 32-bit
    // variables.
    std::uint32_t constexpr prime = 16777619;
    auto const fold_type = [](std::uint32_t& hash, std::type_info const& type) {
        hash = pdb_type_id_hash(hash, type);
    };

    std::uint32_t body = 0x873e96c6;
    // Each step feeds the next, so the order of this list matters. A type that appears twice
    // stands for two fields, and dropping the repeat would change the hash.
    for (std::type_info const* table :
         {&typeid(BODY::ELEMENT_HASH), &typeid(MEM_VECTOR<DEV_ELEMENT_ENUM>), &typeid(BODY::SWITCH_MAP),
          &typeid(BODY::GID_SWITCH_MAP), &typeid(BODY::RC_SWITCH_MAP), &typeid(MEM_VECTOR<ZORD_ELEM_PAIR>),
          &typeid(MEM_VECTOR<ZORD_GID_PAIR>), &typeid(MEM_VECTOR<ZORD_WCID_PAIR>), &typeid(MEM_VECTOR<int>),
          &typeid(BODY::REFINED_SRC_MAP), &typeid(MEM_VECTOR<ZORD_WCID_PAIR>),
          &typeid(BODY::REFINED_DEST_MAP), &typeid(MEM_VECTOR<ZORD_WCID_SWITCH_PAIR>),
          &typeid(BODY::WCID_TO_RC_MAP), &typeid(BODY::WIRE_POS_DELAY_MAP),
          &typeid(BODY::ELEM_PAIR_SWITCH_TYPE_MAP), &typeid(MEM_VECTOR<ZORD_ELEM_PAIR>)})
        fold_type(body, *table);
    // Each scaling table is a two-element array and takes two steps: its element type, then the
    // mark.
    for (int table = 0; table < BODY::NUM_SCALING_TABLES; ++table) {
        fold_type(body, typeid(BODY::SCALING_FACTORS));
        body = (body ^ 0x6664u) * prime;
    }
    fold_type(body, typeid(BODY::PORT_DELAY_MAP));
    fold_type(body, typeid(BODY::PORT_DELAY_MAP));
    fold_type(body, typeid(BODY::COMPUTATION_DATA));
    // The closing bool folds its size, 1.
    body = (body ^ 1u) * prime;
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(BODY)).m_layout_hash, body);

    std::uint32_t element = 0xb00fac43;
    fold_type(element, typeid(DEV_ELEMENT_ENUM));
    fold_type(element, typeid(ZORD_MULTI_DELAY));
    for (int length = 0; length < 3; ++length)
        element = (element ^ 4u) * prime;
    // A pointer takes one more multiplication by the prime than a plain type does, after the type
    // it points to has been folded.
    element = pdb_type_id_hash(element, typeid(BODY)) * prime;
    fold_type(element, typeid(MEM_UNORDERED_MAP<DEV_ELEMENT_ENUM, ZORD_DELAY>));
    fold_type(element, typeid(MEM_VECTOR<ZORD_DELAY>));
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(ZORD_FITTER_DELAY_ELEMENT)).m_layout_hash, element);
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(ZORD_FITTER_DELAY_ELEMENT_CONSTANT)).m_layout_hash, 0xd73aef47u);

    // Each element pattern starts from its own value and folds only its own fields; the element
    // type, average delays and lengths folded above do not appear again here or for the RC
    // pattern.
    std::uint32_t id = 0x91c7168f;
    fold_type(id, typeid(MEM_VECTOR<ZORD_MULTI_DELAY>));
    fold_type(id, typeid(MEM_UNORDERED_MAP<unsigned, int>));
    fold_type(id, typeid(MEM_MULTIMAP<int, unsigned>));
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(ZORD_FITTER_DELAY_ELEMENT_ID)).m_layout_hash, id);

    using RC = ZORD_FITTER_DELAY_ELEMENT_RC;
    std::uint32_t rc = 0x24310863;
    fold_type(rc, typeid(RC::CURVE_TABLE));
    fold_type(rc, typeid(MEM_UNORDERED_SET<int>));
    fold_type(rc, typeid(MEM_UNORDERED_SET<DEV_ROUTING_SWITCH_ENUM>));
    fold_type(rc, typeid(MEM_VECTOR<short>));
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(RC)).m_layout_hash, rc);
}

// The switch's delay ids index the lookup table, which holds picoseconds: 35 for the rise and 48
// for the fall, the first two of the entries 35, 48 and 52.
TEST(ZordFitterDelayInfoBody, AverageDelaysComeFromTheElementAndTheLookup) {
    auto const body = make_filled_body();
    ZORD_DELAY const wire = body->get_average_re_delay(type(12));
    EXPECT_EQ(wire.rise_delay, 40e-12f);
    ZORD_DELAY const switch_delay = body->get_average_switch_delay(type(12), type(30));
    // The comparison is exact, so the expected value is computed as a float product; the literal
    // 35e-12f could differ in its last bit.
    EXPECT_EQ(switch_delay.rise_delay, 35.0f * 1e-12f);
    EXPECT_EQ(switch_delay.fall_delay, 48.0f * 1e-12f);
}

TEST(ZordFitterDelayInfoBodyDeathTest, AverageDelaysCheckTheirIds) {
    auto const body = make_filled_body();
    // The lookup has three entries, so ids 0 to 2 are valid. Rise id 1 passes and fall id 3 is one
    // too far, which makes the check on the fall id the one that fails.
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY beyond;
    beyond.delay_id = ids(1, 3);
    body->add_switch_property(type(30), type(12), beyond);
    EXPECT_FATAL(body->get_average_switch_delay(type(30), type(12)),
                 "fall_delay_id >= 0 && fall_delay_id < num_switch_delays");
    EXPECT_FATAL(body->get_average_switch_delay(type(30), type(30)),
                 "has_switch_property(from_re_type, to_re_type)");
    // Type 30 has an element but no average delays, while type 31 has no element at all, so the
    // two calls fail at different checks.
    EXPECT_FATAL(body->get_average_re_delay(type(30)), "m_average_linear_delays[pwr_setting].is_legal()");
    EXPECT_FATAL(body->get_average_re_delay(type(31)), "has_fitter_delay_element(re_type)");
}

TEST(ZordFitterDelayInfo, TheHandleAnswersFromItsBodysTables) {
    ZORD_FITTER_DELAY_INFO handle;
    // A new handle already has its body. What is stored through this reference is what the handle
    // answers from below.
    ZORD_FITTER_DELAY_INFO_BODY& body = *handle.get_body();
    body.add_fitter_delay_element(new ZORD_FITTER_DELAY_ELEMENT_CONSTANT(type(12)));
    body.add_gid_based_switch_property(4, 5, ids(2, 3));
    // Only setting 0 is filled, so asking the handle about setting 1 also shows that the fallback
    // works through it.
    body.set_lab_output_mode_delta_delay(oport(1), ZORD_DELAY(1e-12f, 2e-12f), setting(0));
    ZORD_FITTER_DELAY_INFO_BODY::ELEM_PAIR_SWITCH_TYPE_MAP types;
    types[ZORD_ELEM_PAIR(type(12), type(12))] = ZORD_SWITCH_SAMPLING_TYPE_GID;
    body.set_elem_pair_switch_type_map(types);

    EXPECT_TRUE(handle.has_fitter_delay_element(type(12)));
    EXPECT_EQ(handle.get_fitter_delay_element(type(12))->get_element_enum(), 12);
    EXPECT_TRUE(handle.get_gid_based_switch_property(4, 5, setting(1)) == ZORD_DELAY_ID_PAIR(2, 3));
    EXPECT_EQ(handle.get_lab_output_mode_delta_delay(oport(1), setting(1)).fall_delay, 2e-12f);
    ZORD_ELEM_PAIR pair(type(12), type(12));
    EXPECT_EQ(handle.get_elem_pair_switch_type(pair), ZORD_SWITCH_SAMPLING_TYPE_GID);
    EXPECT_EQ(handle.get_elem_pair_switch_type_list().size(), 1u);
    // Asking whether a key exists is answered with false for a missing one; only fetching it is
    // fatal.
    EXPECT_FALSE(handle.has_rc_based_switch_property(1, 2));
}

// Destroying the data does nothing until the loaded flag is set, so a body filled by hand keeps
// its tables through the first call.
TEST(ZordFitterDelayInfoBody, DestroyingDataEmptiesALoadedBodyOnly) {
    auto body = make_filled_body();
    body->destroy_data();
    EXPECT_TRUE(body->has_fitter_delay_element(type(12))) << "an unloaded body is left alone";

    body->set_data_loaded(true);
    body->destroy_data();
    EXPECT_FALSE(body->is_data_loaded());
    EXPECT_TRUE(body->get_vector_of_contained_elements().empty());
    EXPECT_TRUE(body->get_gid_based_switch_delay_list().empty());
    // Both stores would be fatal if anything were left of the old lookup table or of the element
    // of type 12, so they prove that the body can be filled again.
    body->set_switch_delay_lookup({1});
    body->add_fitter_delay_element(new ZORD_FITTER_DELAY_ELEMENT_CONSTANT(type(12)));
}

TEST(ZordFitterDelayInfo, HandleAnswersWirePositionDelaysAndItsLoadedFlag) {
    // The handle comes from zord_fdi_drl_mem_new and is given back with zord_fdi_drl_mem_delete.
    // Destroying the data in between empties the body and clears its flag, but the handle stays
    // usable.
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    EXPECT_FALSE(zord_fdi_drl_is_data_loaded(handle));
    handle->get_body()->add_entry_to_wire_pos_delay_map(2, 7, ZORD_DELAY(3e-12f, 4e-12f));
    EXPECT_EQ(handle->get_per_wc_wire_position_delay(2, 7).fall_delay, 4e-12f);
    // A position without an entry gives the unset delay 1e30 and is not an error.
    EXPECT_EQ(handle->get_per_wc_wire_position_delay(2, 8).rise_delay, 1e30f);
    handle->get_body()->set_data_loaded(true);
    EXPECT_TRUE(zord_fdi_drl_is_data_loaded(handle));
    zord_fdi_drl_destory_data(handle);
    EXPECT_FALSE(zord_fdi_drl_is_data_loaded(handle));
    zord_fdi_drl_mem_delete(handle);
}

TEST(ZordFitterDelayInfoDeathTest, CEntriesRefuseANullHandle) {
    EXPECT_FATAL(zord_fdi_drl_is_data_loaded(nullptr), "fdi_ptr != NULL");
    EXPECT_FATAL(zord_fdi_drl_destory_data(nullptr), "fdi_ptr != NULL");
    EXPECT_FATAL(zord_fdi_drl_mem_delete(nullptr), "fdi_ptr != NULL");
    // The path is never reached: the handle is checked before the other arguments, which is also
    // why these can be null in the calls below.
    FIO_PATH path("any.fdi");
    EXPECT_FATAL(zord_fdi_drl_set_die_info(nullptr, nullptr), "fdi_ptr != NULL");
    EXPECT_FATAL(zord_fdi_drl_load_data(nullptr), "fdi_ptr != NULL");
    EXPECT_FATAL(zord_fdi_drl_load_data_from_pdb(nullptr, nullptr), "fdi_ptr != NULL");
    EXPECT_FATAL(zord_fdi_drl_load_data_from_ascii(nullptr, nullptr, path), "fdi_ptr != NULL");
    EXPECT_FATAL(zord_fdi_drl_write_data_to_pdb(nullptr, path), "fdi_ptr != NULL");
}

} // namespace
