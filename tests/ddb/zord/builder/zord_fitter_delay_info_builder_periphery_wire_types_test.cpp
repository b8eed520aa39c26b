/*
 * Checks how the builder sorts routing element types into core, interface, periphery or unknown
 * before periphery sampling, and the type questions that go with it: which types may start a
 * route, which preferred neighbours are fixed, and what a clock buffer drives. Each test puts a
 * few nodes on a small die of a chosen family, makes a builder from it and reads the answers back.
 * Descriptors and options are written to the current device, so the die has to exist before they
 * are set.
 */
#include "ddb/zord/builder/zord_fdi_wire_types.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

/// A port element's descriptor: it serves a port of `block`.
void describe_port_element(int type, int block) {
    // Works on the current device, so a die must already be alive when this is called.
    DEV_BASIC_INFO_BODY* const basic = DMGR_UTILITY::get_current_device()->get_basic_info()->get_body();
    DEV_ELEMENT_DESC_BODY* const desc = fdi_sample_describe(basic, re(type));
    // The block decides the outcome: with both flags set alike, block 227 makes 901 core in the
    // table below, while block 50 leaves 902 periphery.
    desc->set_int_data(DEV_ELEMENT_DESC_INT_BLOCK_TYPE, block);
    desc->set_bool_data(DEV_ELEMENT_DESC_BOOL_IS_BLOCK_ROUTING, true);
    desc->set_bool_data(DEV_ELEMENT_DESC_BOOL_SERVES_BLOCK_PORT, true);
}

/// The wire type of each type present on a die of the family that holds one node of each of `present`.
std::map<int, int> wire_types(DEV_FAMILY_ENUM family, std::vector<int> const& present, int option_41 = 0) {
    // Declared first and therefore destroyed last, so the die outlives the builder made from it.
    SMALL_DIE die(family);
    for (int const type : present)
        die.add_nodes(re(type), 1);
    // Both types are described whether or not `present` lists them; the family 48 test has no
    // nodes of either and does not look at them.
    describe_port_element(901, 227);
    describe_port_element(902, 50);
    // Zero means the option is left untouched, so this helper cannot set an explicit 0.
    if (option_41 != 0)
        DMGR_UTILITY::get_current_device()->get_basic_info()->get_body()->set_int_data(
            DEV_BASIC_INFO_INT_DATA_ENUM{41}, option_41);
    auto builder = die.make_builder();
    builder->assign_wire_types_for_periphery_sampling();
    std::map<int, int> result;
    // Copies the entry of every type, not just those in `present`, so a caller can use at() on an
    // absent type such as 263 and see the value it was given. The map holds plain integers and
    // stays valid once the die is gone.
    for (int type = 0; type < DEV_ELEMENT_MAX; ++type)
        result[type] = PROBE::wire_type(*builder)[static_cast<std::size_t>(type)];
    return result;
}

constexpr int UNKNOWN = WIRE_TYPE_UNKNOWN, CORE = WIRE_TYPE_CORE, INTERFACE = WIRE_TYPE_INTERFACE,
              PERIPHERY = WIRE_TYPE_PERIPHERY;

TEST(PeripheryWireTypes, EachRuleOfTheAssignment) {
    // 263 is missing here, which the "die lacks" row depends on. 590 is listed, so its unknown
    // result on family 50 comes from a rule and not from absence.
    std::vector<int> const present = {264, 276, 358, 516, 330, 289, 294, 659,
                                      532, 900, 901, 902, 767, 590, 305};
    struct CASE {
        char const* name;
        int family;
        int type;
        int wire_type;
    } const cases[] = {
        {"a core wire", 50, 264, CORE},
        {"a named core type the die lacks", 50, 263, UNKNOWN},
        {"a type no rule names", 50, 900, PERIPHERY},
        {"a port element of a core block", 50, 901, CORE},
        {"a port element of another block", 50, 902, PERIPHERY},
        {"the LAB's interface locations", 50, 358, INTERFACE},
        {"the group's own interface", 50, 516, INTERFACE},
        {"a mapped port interface", 50, 305, INTERFACE},
        {"330 is periphery on base family 50", 50, 330, PERIPHERY},
        {"330 stays an interface on base family 6", 6, 330, INTERFACE},
        {"532 is an interface on base family 50", 50, 532, INTERFACE},
        {"532 is periphery on base family 6", 6, 532, PERIPHERY},
        {"289 is periphery everywhere", 6, 289, PERIPHERY},
        {"294 is core everywhere", 6, 294, CORE},
        {"the clock spine feed is core everywhere", 50, 659, CORE},
        {"590 is ignored on base family 50", 50, 590, UNKNOWN},
        {"767 keeps its type without option 41", 50, 767, PERIPHERY},
    };
    // One die per family serves all rows. A row for a family other than 6 or 50 would make at()
    // throw unless that family is added to the loop.
    std::map<int, std::map<int, int>> by_family;
    for (int family : {6, 50})
        by_family[family] = wire_types(DEV_FAMILY_ENUM{family}, present);
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(by_family.at(each.family).at(each.type), each.wire_type);
    }
    // Option 41 removes 767 at value 1 but not at value 2, so being non-zero is not enough. Each
    // call builds its own die, so the option does not carry over.
    EXPECT_EQ(wire_types(DEV_FAMILY_ENUM{50}, present, 1).at(767), UNKNOWN);
    EXPECT_EQ(wire_types(DEV_FAMILY_ENUM{50}, present, 2).at(767), PERIPHERY);
}

// The same types fare differently here: 900 is periphery on family 50 but unknown on 48, and 532
// is interface on 50, periphery on 6 and core on 48.
TEST(PeripheryWireTypes, BaseFamilyFortyEightKeepsOnlyItsList) {
    std::map<int, int> const types = wire_types(DEV_FAMILY_ENUM{48}, {264, 900, 532, 358});
    EXPECT_EQ(types.at(900), UNKNOWN);
    EXPECT_EQ(types.at(264), CORE);
    EXPECT_EQ(types.at(532), CORE);
    EXPECT_EQ(types.at(358), INTERFACE);
}

// The die has no nodes, so the family alone triggers the fatal error.
TEST(PeripheryWireTypes, AFamilyOutsideBothListsIsUnsupported) {
    SMALL_DIE die(DEV_FAMILY_ENUM{9});
    auto builder = die.make_builder();
    EXPECT_FATAL(builder->assign_wire_types_for_periphery_sampling(), "Unsupported architecture");
}

TEST(PeripheryWireTypes, StartingPointsAndFixedPreferredTypes) {
    SMALL_DIE die(DEV_FAMILY_ENUM{50});
    auto builder = die.make_builder();
    // No node of these types is on the die, so the answer depends on the type and not on what is
    // present.
    for (int type : {298, 299, 467, 533, 658})
        EXPECT_FALSE(builder->re_can_be_periphery_starting_point(re(type))) << type;
    EXPECT_TRUE(builder->re_can_be_periphery_starting_point(re(289)));
    // Records are indexed by type number, so the vector needs a slot for every type before the
    // override fills in its fixed rows.
    MEM_VECTOR<periphery_re_type_info> records(DEV_ELEMENT_MAX);
    builder->override_periphery_re_preferred_fanin_fanout_types(records);
    EXPECT_EQ(records[467].preferred_fanin_re_type, re(592));
    EXPECT_EQ(records[755].preferred_fanout_re_type, re(749));
    // On family 50 the fan-out of 289 still reads type 0 after the call, which shows that rows of
    // another family are not applied.
    EXPECT_EQ(records[289].preferred_fanout_re_type, re(0)) << "a base family 6 row";
}

// The first two cases hold the same fanouts in opposite order, so only the first one can decide.
// With no fanout the type is 0 and the buffer drives no network.
TEST(PeripheryWireTypes, AClockBufferDrivesAClockNetworkThroughItsOutputsFirstFanout) {
    struct CASE {
        char const* name;
        std::vector<int> fanouts;
        int type;
        bool drives;
    } const cases[] = {
        {"into a spine", {292, 612}, 292, true},
        {"into type 612", {612, 292}, 612, false},
        {"into nothing", {}, 0, false},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.name);
        SMALL_DIE die(DEV_FAMILY_ENUM{50});
        DEV_BASIC_INFO_BODY* const basic = DMGR_UTILITY::get_current_device()->get_basic_info()->get_body();
        for (int type : {513, 515, 292, 612})
            fdi_sample_describe(basic, re(type));
        // No edge joins the input to the output; the builder has to pair them by their shared
        // place (3, 3).
        unsigned const in = die.add_nodes(re(513), 1, 3, 3)[0];
        unsigned const out = die.add_nodes(re(515), 1, 3, 3)[0];
        // Edges are added in list order, which makes the first entry the output's first fanout.
        for (int type : each.fanouts)
            die.build().add_edge(out, die.add_nodes(re(type), 1, 3, 3)[0]);
        auto builder = die.make_builder();
        EXPECT_EQ(builder->get_fanout_type_for_clkbuf_in(in), re(each.type));
        EXPECT_EQ(builder->clkbuf_in_drives_a_clk_network(in), each.drives);
        // The input must be of type 513; handing over the output, a 515, breaks that precondition
        // and is fatal.
        EXPECT_FATAL(builder->get_fanout_type_for_clkbuf_in(out),
                     "get_re_node_type (clkbuf_in_gid) == DEV_ELEMENT_CLKBUF_IN");
    }
}

TEST(PeripheryWireTypes, EachClockBufferFindsTheOutputAtItsOwnPlace) {
    // Two clock buffers, at (3, 3) and (5, 3): each input and each output is index 0 at its place. The
    // output at (3, 3) drives a spine, the one at (5, 3) type 612.
    SMALL_DIE die(DEV_FAMILY_ENUM{50});
    DEV_BASIC_INFO_BODY* const basic = DMGR_UTILITY::get_current_device()->get_basic_info()->get_body();
    for (int type : {513, 515, 292, 612})
        fdi_sample_describe(basic, re(type));
    unsigned const ins[] = {die.add_nodes(re(513), 1, 3, 3)[0], die.add_nodes(re(513), 1, 5, 3)[0]};
    unsigned const outs[] = {die.add_nodes(re(515), 1, 3, 3)[0], die.add_nodes(re(515), 1, 5, 3)[0]};
    die.build().add_edge(outs[0], die.add_nodes(re(292), 1, 3, 3)[0]);
    die.build().add_edge(outs[1], die.add_nodes(re(612), 1, 5, 3)[0]);
    auto builder = die.make_builder();
    // A lookup that ignored the place would give both inputs the same output, and one of these two
    // expectations would fail.
    EXPECT_EQ(builder->get_fanout_type_for_clkbuf_in(ins[0]), re(292));
    EXPECT_EQ(builder->get_fanout_type_for_clkbuf_in(ins[1]), re(612));
    EXPECT_TRUE(builder->clkbuf_in_drives_a_clk_network(ins[0]));
    EXPECT_FALSE(builder->clkbuf_in_drives_a_clk_network(ins[1]));
}

TEST(PeripheryWireTypes, EveryClockBufferInputOfAPlaceFindsTheFirstOutputThere) {
    // Two inputs and two outputs at (3, 3), indexes 0 and 1: the output is looked for at index 0 whatever
    // the input's own index, so both inputs find output 0, which drives a spine; output 1 drives type 612.
    SMALL_DIE die(DEV_FAMILY_ENUM{50});
    DEV_BASIC_INFO_BODY* const basic = DMGR_UTILITY::get_current_device()->get_basic_info()->get_body();
    for (int type : {513, 515, 292, 612})
        fdi_sample_describe(basic, re(type));
    std::vector<unsigned> const ins = die.add_nodes(re(513), 2, 3, 3);
    std::vector<unsigned> const outs = die.add_nodes(re(515), 2, 3, 3);
    die.build().add_edge(outs[0], die.add_nodes(re(292), 1, 3, 3)[0]);
    die.build().add_edge(outs[1], die.add_nodes(re(612), 1, 3, 3)[0]);
    auto builder = die.make_builder();
    // For the input at index 1, a lookup by its own index would reach output 1 and return 612 and
    // false, so the second pass is the one that pins the rule.
    for (unsigned const in : ins) {
        EXPECT_EQ(builder->get_fanout_type_for_clkbuf_in(in), re(292));
        EXPECT_TRUE(builder->clkbuf_in_drives_a_clk_network(in));
    }
}

TEST(PeripheryWireTypes, EachClockBufferOfACellFindsTheOutputAtItsOwnSubLocation) {
    // Two clock buffers in cell (3, 3), at sub-locations 0 and 1: each input and each output is index 0 at
    // its sub-location. The output at sub-location 0 drives a spine, the one at 1 type 612.
    SMALL_DIE die(DEV_FAMILY_ENUM{50});
    DEV_BASIC_INFO_BODY* const basic = DMGR_UTILITY::get_current_device()->get_basic_info()->get_body();
    for (int type : {513, 515, 292, 612})
        fdi_sample_describe(basic, re(type));
    // The last argument is the sub-location. Cell and index are equal for both buffers, so it is
    // all that tells them apart.
    unsigned const ins[] = {die.build().add_route_element(re(513), 3, 3, 0),
                            die.build().add_route_element(re(513), 3, 3, 1)};
    unsigned const outs[] = {die.build().add_route_element(re(515), 3, 3, 0),
                             die.build().add_route_element(re(515), 3, 3, 1)};
    die.build().add_edge(outs[0], die.add_nodes(re(292), 1, 3, 3)[0]);
    die.build().add_edge(outs[1], die.add_nodes(re(612), 1, 3, 3)[0]);
    auto builder = die.make_builder();
    // Input 0 must reach 292 and input 1 must reach 612; matching on the cell alone could not give
    // two different answers.
    EXPECT_EQ(builder->get_fanout_type_for_clkbuf_in(ins[0]), re(292));
    EXPECT_EQ(builder->get_fanout_type_for_clkbuf_in(ins[1]), re(612));
    EXPECT_TRUE(builder->clkbuf_in_drives_a_clk_network(ins[0]));
    EXPECT_FALSE(builder->clkbuf_in_drives_a_clk_network(ins[1]));
}

} // namespace
