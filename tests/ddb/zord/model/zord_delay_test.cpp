#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"

#include "h/pdb_root_sys.h"
#include "host/timing/tim_delay_tree_node.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr std::uint32_t fnv_prime = 16777619;

TEST(ZordDelay, LegalityIsDecidedInDoublePrecision) {
    struct CASE {
        char const* name;
        float rise;
        float fall;
        bool legal;
    };
    float const nearest_to_1e4 = 1e-4f; // 9.99999975e-5
    CASE const cases[] = {
        {"unset", 1e30f, 1e30f, false},
        {"zero", 0, 0, true},
        {"minus one nanosecond", -1e-9f, 0, true},
        {"float nearest 1e-4", nearest_to_1e4, 0, true},
        {"next float above", std::nextafter(nearest_to_1e4, 1.0f), 0, false},
        {"1.0001e-4", 1.0001e-4f, 0, false},
        {"fall below minus one nanosecond", 0, -2e-9f, false},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0, false},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZORD_DELAY(c.rise, c.fall).is_legal(), c.legal);
    }
    EXPECT_TRUE(ZORD_DELAY() == ZORD_DELAY::ILLEGAL_ZORD_DELAY);
    EXPECT_EQ(ZORD_DELAY::ILLEGAL_ZORD_DELAY.rise_delay, 1e30f);
}

TEST(ZordDelay, IdPairsAreSetWhenNeitherIdIsMinusOne) {
    EXPECT_FALSE(ZORD_DELAY_ID_PAIR().is_legal());
    EXPECT_FALSE(ZORD_DELAY_ID_PAIR(0, -1).is_legal());
    EXPECT_TRUE(ZORD_DELAY_ID_PAIR(0, 0).is_legal());
    EXPECT_TRUE(ZORD_DELAY_ID_PAIR(999, 3).is_legal());
    EXPECT_TRUE(ZORD_DELAY_ID_PAIR(-5, 3).is_legal());

    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY const property;
    for (int setting : {0, 1}) {
        EXPECT_EQ(property.delay_id[setting].rise_delay_id, -1);
        EXPECT_EQ(property.delay_id[setting].fall_delay_id, -1);
    }
    EXPECT_FALSE(property.is_front_delay_lumped);
}

TEST(ZordDelay, ElementPairsOrderByFirstThenSecond) {
    auto const pair = [](int first, int second) {
        return ZORD_ELEM_PAIR(static_cast<DEV_ELEMENT_ENUM>(first), static_cast<DEV_ELEMENT_ENUM>(second));
    };
    EXPECT_LT(pair(3, 900), pair(4, 1));
    EXPECT_LT(pair(4, 1), pair(4, 2));
    EXPECT_FALSE(pair(4, 2) < pair(4, 2));
}

TEST(ZordDelay, PairHashersWrapInUnsignedArithmetic) {
    EXPECT_EQ(ZORD_FITTER_DELAY_SHORT_PAIR_HASHER()({short{-1}, short{2}}), 73u);
    EXPECT_EQ(ZORD_FITTER_DELAY_INT_SWITCH_PAIR_HASHER()({5, static_cast<DEV_ROUTING_SWITCH_ENUM>(3)}), 116u);
    EXPECT_EQ(ZORD_FITTER_DELAY_INT_PAIR_HASHER()(std::pair<unsigned, unsigned>(1u, 0x80000000u)),
              0x80000001u);
    EXPECT_EQ(
        ZORD_FITTER_DELAY_SHORT_SWITCH_PAIR_HASHER()({short{2}, static_cast<DEV_ROUTING_SWITCH_ENUM>(1)}),
        39u);
}

TEST(ZordDelay, LayoutHashesFollowTheStoredRule) {
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(ZORD_DELAY)).m_layout_hash, 0xc1c19f10u);
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(ZORD_DELAY_ID_PAIR)).m_layout_hash, 0x4b2cdcabu);
    EXPECT_EQ(ZORD_ELEM_PAIR().pdb_class_body_hash(), 0x811c9dc5u);
    // The class answers the hash that the registry holds, and archives check.
    std::uint32_t const multi_delay =
        (pdb_type_id_hash(0xed1b5c67, typeid(ZORD_DELAY)) ^ 0x6664u) * fnv_prime;
    EXPECT_EQ(ZORD_MULTI_DELAY().pdb_class_body_hash(), multi_delay);
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(ZORD_MULTI_DELAY)).m_layout_hash, multi_delay);
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(ZORD_MULTI_DELAY_ID_PAIR)).m_layout_hash,
              (pdb_type_id_hash(0x2c6e847b, typeid(ZORD_DELAY_ID_PAIR)) ^ 0x6664u) * fnv_prime);
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY)).m_layout_hash,
              (pdb_type_id_hash(0x725b5676, typeid(ZORD_MULTI_DELAY_ID_PAIR)) ^ 1u) * fnv_prime);
    EXPECT_EQ(PDB_CLASS_INFO::of(typeid(ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES)).m_layout_hash,
              (pdb_type_id_hash(0x2d356f5d, typeid(DEV_ROUTING_SWITCH_ENUM)) ^ 4u) * fnv_prime);
}

TEST(ZordDelay, ValuesComeBackFromAnArchiveBitForBit) {
    TEMPORARY_FOLDER const folder;
    PDB_ARCHIVE archive("values");

    ZORD_MULTI_DELAY written;
    written[0] = ZORD_DELAY(12.5e-12f, -0.25e-9f);
    ASSERT_TRUE(pdb_write_lzma2(&written, archive, "_multi", 0));
    ZORD_MULTI_DELAY* read = nullptr;
    ASSERT_TRUE(pdb_read_(read, archive, "_multi"));
    EXPECT_TRUE(*read == written);
    EXPECT_EQ(read->delay[1].fall_delay, 1e30f);
    delete read;

    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES node;
    node.resistance = 310.5f;
    node.capacitance = 2.25e-15f;
    node.rc = 7.0e-13f;
    node.own_capacitance = 1.5e-15f;
    node.driver_type = static_cast<DEV_ROUTING_SWITCH_ENUM>(17);
    node.logical_length = 12;
    ASSERT_TRUE(pdb_write_lzma2(&node, archive, "_node", 9));
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES* node_read = nullptr;
    ASSERT_TRUE(pdb_read_(node_read, archive, "_node"));
    EXPECT_EQ(node_read->resistance, 310.5f);
    EXPECT_EQ(node_read->capacitance, 2.25e-15f);
    EXPECT_EQ(node_read->rc, 7.0e-13f);
    EXPECT_EQ(node_read->own_capacitance, 1.5e-15f);
    EXPECT_EQ(node_read->driver_type, 17);
    EXPECT_EQ(node_read->logical_length, 12);
    delete node_read;
}

TEST(ZordDelay, ADelayTreeNodeGivesItsAnnotatedRiseAndFall) {
    s_tim_delay_tree_node annotated{};
    annotated.delay[0] = 41.5e-12f;
    annotated.delay[1] = -0.5e-12f;
    ZORD_DELAY const delay(&annotated);
    EXPECT_EQ(delay.rise_delay, 41.5e-12f);
    EXPECT_EQ(delay.fall_delay, -0.5e-12f);

    // Before the engine has annotated it, a node holds the marker of an unset delay.
    s_tim_delay_tree_node unannotated{};
    unannotated.delay[0] = unannotated.delay[1] = 1e30f;
    EXPECT_TRUE(ZORD_DELAY(&unannotated) == ZORD_DELAY::ILLEGAL_ZORD_DELAY);
}

TEST(ZordDelayDeathTest, AutomaticMatchingIsRefused) {
    ZORD_DELAY delay;
    EXPECT_FATAL(delay.is_auto_match_pdb_xfr(nullptr, nullptr),
                 "Auto-generation of ZORD_DELAY::is_auto_match_pdb_xfr is not enabled");
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY property;
    EXPECT_FATAL(
        property.is_auto_match_pdb_xfr(nullptr, nullptr),
        "Auto-generation of ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY::is_auto_match_pdb_xfr is not enabled");
    // Every other persisted class of the library, by the name it is registered under.
    auto const refusal = [](std::string const& name) {
        return "Auto-generation of " + name + "::is_auto_match_pdb_xfr is not enabled";
    };
    EXPECT_FATAL(ZORD_MULTI_DELAY().is_auto_match_pdb_xfr(nullptr, nullptr), refusal("ZORD_MULTI_DELAY"));
    EXPECT_FATAL(ZORD_DELAY_ID_PAIR().is_auto_match_pdb_xfr(nullptr, nullptr), refusal("ZORD_DELAY_ID_PAIR"));
    EXPECT_FATAL(ZORD_MULTI_DELAY_ID_PAIR().is_auto_match_pdb_xfr(nullptr, nullptr),
                 refusal("ZORD_MULTI_DELAY_ID_PAIR"));
    EXPECT_FATAL(ZORD_ELEM_PAIR().is_auto_match_pdb_xfr(nullptr, nullptr), refusal("ZORD_ELEM_PAIR"));
    EXPECT_FATAL(ZORD_FITTER_DELAY_INFO_BODY().is_auto_match_pdb_xfr(nullptr, nullptr),
                 refusal("ZORD_FITTER_DELAY_INFO_BODY"));
    DEV_ELEMENT_ENUM const type{40};
    EXPECT_FATAL(ZORD_FITTER_DELAY_ELEMENT_CONSTANT(type).is_auto_match_pdb_xfr(nullptr, nullptr),
                 refusal("ZORD_FITTER_DELAY_ELEMENT_CONSTANT"));
    EXPECT_FATAL(ZORD_FITTER_DELAY_ELEMENT_ID(type).is_auto_match_pdb_xfr(nullptr, nullptr),
                 refusal("ZORD_FITTER_DELAY_ELEMENT_ID"));
}

} // namespace
