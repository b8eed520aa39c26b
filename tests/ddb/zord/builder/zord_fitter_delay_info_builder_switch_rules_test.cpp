// The rules that the switch steps share: the connections that the set-up adds, each type pair's switch
// sampling type, which switches carry their delay on the driving node, when a measured switch is valid for
// sampling, and which switches follow the power setting.
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

// The FrontDelayLumpedSwitches table writes its pairs as these raw numbers, so a changed number
// here must change there too: 358 to 516 in the table is LAB_SECTOR to REGISTER_CLOCK.
constexpr DEV_ELEMENT_ENUM H4 = re(264);
constexpr DEV_ELEMENT_ENUM V4 = re(269);
constexpr DEV_ELEMENT_ENUM V16 = re(275);
constexpr DEV_ELEMENT_ENUM LAB_LINE = re(276);
constexpr DEV_ELEMENT_ENUM LAB_SECTOR = re(358);
constexpr DEV_ELEMENT_ENUM DRIVER = re(510);
constexpr DEV_ELEMENT_ENUM CLKBUF_IN = re(513);
constexpr DEV_ELEMENT_ENUM REGISTER_CLOCK = re(516);
constexpr DEV_ELEMENT_ENUM LEIM = re(532);
constexpr DEV_ELEMENT_ENUM LAB_CLOCK = re(560);
constexpr DEV_ELEMENT_ENUM CLOCK_SPINE = re(294);
constexpr DEV_ELEMENT_ENUM PAD_IN = re(600);
constexpr DEV_ELEMENT_ENUM PAD_OUT = re(601);
constexpr DEV_ELEMENT_ENUM LAB = re(227);

TEST(SwitchRules, TheSetUpAddsTheConnectionsThatNoOrdinaryRouteCovers) {
    SMALL_DIE die;
    ZORD_DIE_BUILDER& build = die.build();
    // The small die's LAB type has one physical implementation. Ports that name a type: with nodes and a wire
    // type, without a wire type, without nodes; another kind.
    build.add_physical_implementation_port(LAB, 0, ZORD_BLK_PORT_INFO(2, LAB_SECTOR));
    // V4 gets nodes below but is left out of the wire type list, so this is the port without a
    // wire type.
    build.add_physical_implementation_port(LAB, 0, ZORD_BLK_PORT_INFO(2, V4));
    // Type 700 is the reverse case: it gets a wire type below but no nodes.
    build.add_physical_implementation_port(LAB, 0, ZORD_BLK_PORT_INFO(2, re(700)));
    // H4 has both nodes and a wire type, so only the port's first argument, 1 instead of 2, can
    // keep it from being marked.
    build.add_physical_implementation_port(LAB, 0, ZORD_BLK_PORT_INFO(1, H4));
    for (DEV_ELEMENT_ENUM type : {H4, V4, LAB_LINE, LAB_SECTOR, CLKBUF_IN, REGISTER_CLOCK, LEIM, LAB_CLOCK})
        die.add_nodes(type, 1);
    auto builder = die.make_builder();
    // Emptied first, so that each connection checked below must come from the set-up call and not
    // from the making of the builder.
    PROBE::clear_connections(*builder);
    for (DEV_ELEMENT_ENUM type :
         {H4, LAB_LINE, LAB_SECTOR, CLKBUF_IN, REGISTER_CLOCK, LEIM, LAB_CLOCK, re(700)})
        PROBE::set_wire_type(*builder, type, WIRE_CORE);
    builder->setup_additional_switch_sampling_data();

    // The flags are indexed by element type. Of the four port types only LAB_SECTOR meets all the
    // conditions: V4 lacks a wire type, 700 lacks nodes and H4 comes from another kind of port.
    VTL_BOOL_VECTOR const& by_leim = PROBE::implicitly_driven_by_leim(*builder);
    EXPECT_TRUE(by_leim[LAB_SECTOR]);
    EXPECT_FALSE(by_leim[V4]);
    EXPECT_FALSE(by_leim[re(700)]);
    EXPECT_FALSE(by_leim[H4]);
    EXPECT_TRUE(PROBE::chip_connects(*builder, LEIM, LAB_SECTOR));
    EXPECT_FALSE(PROBE::chip_connects(*builder, LEIM, V4));
    EXPECT_TRUE(PROBE::chip_connects(*builder, LAB_SECTOR, REGISTER_CLOCK));
    EXPECT_TRUE(PROBE::chip_connects(*builder, LAB_CLOCK, REGISTER_CLOCK));
    // Family 6 takes LAB lines into the clock buffer.
    EXPECT_TRUE(PROBE::chip_connects(*builder, LAB_LINE, CLKBUF_IN));
}

/// A die of one node per type, all of them sampled by the constant method, with empty connections.
class SwitchTypes : public testing::Test {
protected:
    // The tests add their own connections to the emptied builder, so a pair's type depends on what
    // the test itself connects.
    void SetUp() override {
        for (DEV_ELEMENT_ENUM type : {H4, V4, LAB_LINE, DRIVER, PAD_IN, PAD_OUT})
            m_die.add_nodes(type, 1);
        m_builder = m_die.make_builder();
        PROBE::clear_connections(*m_builder);
        for (DEV_ELEMENT_ENUM type : {H4, V4, LAB_LINE, DRIVER})
            PROBE::set_wire_type(*m_builder, type, WIRE_CORE);
        PROBE::set_wire_type(*m_builder, PAD_IN, WIRE_PERIPHERY);
        PROBE::set_wire_type(*m_builder, PAD_OUT, WIRE_PERIPHERY);
        // A transitive type is looked through: routes into and out of DRIVER count as one switch
        // between the types on either side.
        PROBE::set_transitive(*m_builder, DRIVER);
        // The pads are left out on purpose. They have a wire type but no element info, which
        // AConnectedTypeWithoutElementInfoIsFatal relies on.
        PROBE::set_wire_delays(*m_builder, {{H4, {}}, {V4, {}}, {LAB_LINE, {}}, {DRIVER, {}}});
    }
    /// The body's sampling type of the pair; INVALID when it has none.
    ZORD_SWITCH_SAMPLING_TYPE_ENUM type_of(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) {
        ZORD_ELEM_PAIR pair(from, to);
        // Asks whether the pair has an entry before reading it, so a missing pair shows as INVALID
        // and can be compared like any other result.
        return m_die.body()->has_elem_pair_switch_type(pair) ? m_die.body()->get_elem_pair_switch_type(pair)
                                                             : ZORD_SWITCH_SAMPLING_TYPE_INVALID;
    }

    SMALL_DIE m_die;
    std::unique_ptr<BUILDER> m_builder;
};

TEST_F(SwitchTypes, PairsThroughATransitiveTypeGetATypeAndTransitivePairsNever) {
    // H4 and V4 are never connected directly. The H4 to V4 pair expected below can only come from
    // joining these two connections across DRIVER.
    PROBE::connect(*m_builder, H4, DRIVER);
    PROBE::connect(*m_builder, DRIVER, V4);
    PROBE::connect(*m_builder, V4, LAB_LINE);
    PROBE::connect(*m_builder, PAD_IN, PAD_OUT, true);
    // Periphery pairs go by node pair even where wire classes would serve.
    PROBE::set_wc_switch_ends(*m_builder, PAD_IN, PAD_OUT);
    // Only this core pair gets wire-class ends, which is why V4 to LAB_LINE comes out as RC while
    // H4 to V4 stays RE.
    PROBE::set_wc_switch_ends(*m_builder, V4, LAB_LINE);
    // The map is worked out from the set-up alone and handed to the body; the builder stays as it was.
    std::as_const(*m_builder).setup_elem_pair_switch_type_map();
    EXPECT_EQ(type_of(H4, V4), ZORD_SWITCH_SAMPLING_TYPE_RE);
    EXPECT_EQ(type_of(V4, LAB_LINE), ZORD_SWITCH_SAMPLING_TYPE_RC);
    EXPECT_EQ(type_of(PAD_IN, PAD_OUT), ZORD_SWITCH_SAMPLING_TYPE_GID);
    EXPECT_EQ(type_of(H4, DRIVER), ZORD_SWITCH_SAMPLING_TYPE_INVALID);
    EXPECT_EQ(type_of(DRIVER, V4), ZORD_SWITCH_SAMPLING_TYPE_INVALID);
    // The count rules out stray entries. H4 to LAB_LINE through V4, for example, must not appear,
    // because V4 is not transitive.
    EXPECT_EQ(m_die.body()->get_elem_pair_switch_type_list().size(), 3u);
}

TEST_F(SwitchTypes, WithoutExhaustiveSamplingTwoRcTypesMakeAnRcPair) {
    PROBE::controls(*m_builder).exhaustive_switch_sampling = false;
    // No wire-class ends are set in this test, so the RC result has to follow from the sampling
    // method of the two types.
    PROBE::set_wire_delays(*m_builder, {{H4, {}}, {V4, {}}, {LAB_LINE, {}}}, BUILDER::SAMPLING_METHOD_RC);
    PROBE::connect(*m_builder, H4, V4);
    m_builder->setup_elem_pair_switch_type_map();
    EXPECT_EQ(type_of(H4, V4), ZORD_SWITCH_SAMPLING_TYPE_RC);
}

TEST_F(SwitchTypes, AConnectedTypeWithoutElementInfoIsFatal) {
    // PAD_IN has no element info, so its type index is OPEN and the set-up must stop rather than
    // use it as an index.
    PROBE::connect(*m_builder, H4, PAD_IN);
    EXPECT_FATAL(m_builder->setup_elem_pair_switch_type_map(),
                 "from_type_idx != OPEN && to_type_idx != OPEN");
}

TEST(SwitchRules, LongWiresOfOneDirectionMustOverlapOrTouch) {
    struct CASE {
        int second_y;
        bool valid;
    };
    // The wires are 16 long and the first is placed at y 10. At 26 the second is 16 away, so the
    // two just touch; at 27 the distance is 17 and leaves a gap; at 10 they cover the same span.
    for (CASE const c : {CASE{26, true}, CASE{27, false}, CASE{10, true}}) {
        SCOPED_TRACE(c.second_y);
        SMALL_DIE die(DEV_FAMILY_CORVANE, 12, 40);
        unsigned const first = die.add_nodes(V16, 1, 6, 10, 16, 3).front();
        unsigned const second = die.add_nodes(V16, 1, 6, c.second_y, 16, 3).front();
        auto builder = die.make_builder();
        EXPECT_EQ(builder->switch_delay_is_valid_for_sampling(first, second), c.valid);
        // The rule compares two spans, so swapping source and destination must not change the
        // answer.
        EXPECT_EQ(builder->switch_delay_is_valid_for_sampling(second, first), c.valid);
    }
}

TEST(SwitchRules, InFamily56ALabLineTakesSwitchesOnlyAtLabs) {
    SMALL_DIE die;
    // The only LAB added here stands at (6, 2), under the first pair of LAB lines. The line at (7,
    // 2) has none.
    die.build().add_block(LAB, 6, 2, 0);
    unsigned const wire = die.add_nodes(H4, 1, 6, 2).front();
    unsigned const at_lab = die.add_nodes(LAB_LINE, 2, 6, 2).front();
    unsigned const elsewhere = die.add_nodes(LAB_LINE, 1, 7, 2).front();
    auto builder = die.make_builder();
    // The baseline before the family changes: the same switch is valid here, so the later refusal
    // is due to family 56 and not to the positions.
    EXPECT_TRUE(builder->switch_delay_is_valid_for_sampling(wire, elsewhere));
    PROBE::base_family(*builder) = DEV_FAMILY_ENUM{56};
    EXPECT_TRUE(builder->switch_delay_is_valid_for_sampling(wire, at_lab));
    EXPECT_FALSE(builder->switch_delay_is_valid_for_sampling(wire, elsewhere));
    // The rule looks at the destination only: a LAB line away from a LAB may still drive a wire.
    EXPECT_TRUE(builder->switch_delay_is_valid_for_sampling(elsewhere, wire));
    // The base family stays 56 throughout. An internal family of 53 or 40 alone lifts the
    // restriction.
    for (int exempt : {53, 40}) {
        PROBE::internal_family(*builder) = DEV_FAMILY_ENUM{exempt};
        EXPECT_TRUE(builder->switch_delay_is_valid_for_sampling(wire, elsewhere)) << exempt;
    }
}

TEST(SwitchRules, ASwitchFollowsThePowerSettingOfTheNodeThatCarriesItsDelay) {
    SMALL_DIE die;
    die.add_nodes(H4, 1);
    die.add_nodes(LAB_LINE, 1);
    auto builder = die.make_builder();
    // Only LAB_LINE depends on power, so each answer below tells which end of the switch was
    // consulted.
    PROBE::set_power_dependent(*builder, LAB_LINE);
    BUILDER::SWITCH_MAP map;
    map[ZORD_ELEM_PAIR(H4, LAB_LINE)] = {};
    // The delay sits on the driving node here, so the LAB line in front decides. In the entry
    // above it is not lumped, and the LAB line at the end decides.
    map[ZORD_ELEM_PAIR(LAB_LINE, H4)].is_front_delay_lumped = true;
    map[ZORD_ELEM_PAIR(LAB_LINE, LAB_LINE)] = {};
    PROBE::set_switch_map(*builder, &map);
    EXPECT_TRUE(builder->switch_support_low_power_mode(H4, LAB_LINE));
    EXPECT_TRUE(builder->switch_support_low_power_mode(LAB_LINE, H4));
    EXPECT_FALSE(builder->switch_support_low_power_mode(H4, H4));
    // Until now the pair had no entry. With one, the answer stays false, since H4 does not depend
    // on power at either end.
    map[ZORD_ELEM_PAIR(H4, H4)].is_front_delay_lumped = true;
    EXPECT_FALSE(builder->switch_support_low_power_mode(H4, H4));

    // A route takes part when one of its switches does; a lone node when its own type does.
    unsigned const wire = die.die()->get_route_info()->get_body()->get_global_id(H4, 0);
    unsigned const line = die.die()->get_route_info()->get_body()->get_global_id(LAB_LINE, 0);
    // The hops are H4 to H4, which does not follow the setting, and H4 to LAB_LINE, which does.
    // One such hop is enough for the whole route.
    MEM_VECTOR<unsigned> route{wire, wire, line};
    EXPECT_TRUE(builder->path_support_low_power_mode(route));
    route = {wire, wire};
    EXPECT_FALSE(builder->path_support_low_power_mode(route));
    route = {line};
    EXPECT_TRUE(builder->path_support_low_power_mode(route));
    route = {wire};
    EXPECT_FALSE(builder->path_support_low_power_mode(route));
    // An empty route has neither a switch nor a node to ask, and must answer false.
    route.clear();
    EXPECT_FALSE(builder->path_support_low_power_mode(route));
}

/// Which switches carry their delay on the driving node.
TEST(SwitchRules, FrontDelayLumpedSwitches) {
    // The types are the ones the die gets nodes for. Pairs in lumped must be present and flagged;
    // pairs in not_marked must be missing from the map altogether.
    struct CASE {
        char const* name;
        int base_family;
        std::vector<DEV_ELEMENT_ENUM> types;
        std::vector<std::pair<int, int>> lumped;
        std::vector<std::pair<int, int>> not_marked;
    };
    // The clock path depends on which types have nodes. With 560 it runs 294, 560, 276; without
    // 560, 294 drives 276 directly; with 657 as well, 560 reaches 276 through 657, so 560 to 276
    // is no longer marked.
    CASE const cases[] = {
        {"lab clock without buffer",
         6,
         {LAB_LINE, LAB_SECTOR, CLKBUF_IN, REGISTER_CLOCK, LEIM, LAB_CLOCK, CLOCK_SPINE, PAD_IN, PAD_OUT},
         {{358, 516}, {532, 358}, {276, 513}, {294, 560}, {560, 276}, {600, 601}},
         {{294, 276}, {560, 657}, {601, 600}}},
        {"no lab clock", 6, {LAB_LINE, CLOCK_SPINE}, {{294, 276}}, {{294, 560}}},
        {"lab clock buffer", 6, {LAB_LINE, LAB_CLOCK, re(657)}, {{560, 657}, {657, 276}}, {{560, 276}}},
        {"family 48 stops early", 48, {LAB_LINE, CLOCK_SPINE, LAB_CLOCK}, {}, {{294, 560}, {560, 276}}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        SMALL_DIE die;
        for (DEV_ELEMENT_ENUM type : c.types)
            die.add_nodes(type, 1);
        auto builder = die.make_builder();
        PROBE::clear_connections(*builder);
        PROBE::base_family(*builder) = DEV_FAMILY_ENUM{c.base_family};
        // These connections are made in each case, even where the die has no nodes of the types.
        PROBE::connect(*builder, LAB_SECTOR, REGISTER_CLOCK);
        PROBE::connect(*builder, PAD_IN, PAD_OUT, true);
        // What the set-up leaves where a LAB port names the LAB sector.
        PROBE::drive_by_leim(*builder, LAB_SECTOR);
        // The map starts empty, so every entry found below was put there by the load.
        BUILDER::SWITCH_MAP map;
        builder->load_front_delay_lumped_switches(map);
        for (auto const& [from, to] : c.lumped) {
            auto const entry = map.find(ZORD_ELEM_PAIR(re(from), re(to)));
            // Must be an ASSERT: the next line reads through the iterator, which is not allowed at
            // the end of the map.
            ASSERT_NE(entry, map.end()) << from << " -> " << to;
            EXPECT_TRUE(entry->second.is_front_delay_lumped) << from << " -> " << to;
        }
        for (auto const& [from, to] : c.not_marked)
            EXPECT_FALSE(map.contains(ZORD_ELEM_PAIR(re(from), re(to)))) << from << " -> " << to;
    }
}

} // namespace

namespace {

TEST(SwitchRules, ASpecialSwitchBetweenTypesTheDieLacksIsFatal) {
    SMALL_DIE bare;
    // Only the destination type gets nodes. The check needs both ends, so the missing LAB_SECTOR
    // alone is enough to trip it.
    bare.add_nodes(REGISTER_CLOCK, 1);
    auto builder = bare.make_builder();
    EXPECT_FATAL(
        builder->sample_re_to_re_switch(LAB_SECTOR, REGISTER_CLOCK, false),
        "m_zord_route_info->get_num_element(from_re) != 0 && m_zord_route_info->get_num_element(to_re) != 0");
}

} // namespace
