/*
 * Checks the names, paths, directions and locations that the netlist views derive from a die and
 * its block model. The fixture makes a sample device current and publishes a bundle pointing at a
 * chip over the sample's block model. The name functions take only ids, so they depend on this
 * global state, which must be in place before the first query and is withdrawn after each test.
 * The plain test on port directions builds a tiny die of its own and sets and resets the current
 * device itself.
 */
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_family_enum.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace U2B2_NETLIST;

namespace {

// The sample die's first logic tile is the LAB at (1, 1): its block-model instance is "lab_x1_y1", its die
// names are "LAB" (index) and "X1Y1" (group), and its ALMs are named "alm0" to "alm9" within it. Its ports
// carry local lines "leim[0..39]", LAB lines "labclk[0..2]" and buffers "out[0..19]", the first of each type.
class OnSampleDie : public testing::Test {
protected:
    // Order matters: the die is read back from the current device, and the chip must exist before
    // the bundle takes its raw pointer. release() ends the sample's ownership of the device, while
    // the block model stays with the sample.
    void SetUp() override {
        sample = korbanel_build_sample_device({});
        DMGR_UTILITY::set_current_device(sample.m_device.release());
        die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
        chip = std::make_unique<DBCM_CHIP>(sample.m_block_model.get(), 0);
        auto* const bundle = new DBCM_BUNDLE;
        bundle->m_chip = chip.get();
        DBCM_BUNDLE_SINGLETON::create_instance(bundle);
    }
    // Runs before the fixture's members are destroyed, so the bundle goes while the chip it points
    // at is still alive.
    void TearDown() override {
        DBCM_BUNDLE_SINGLETON::destroy_instance();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }
    unsigned route(DEV_ELEMENT_ENUM element, int index) const {
        return die->get_route_info()->get_global_id(element, index);
    }
    /// The block at (x, y, sub-location).
    unsigned block_at(int x, int y, int sub_location) const {
        return die->get_place_info()->get_global_id(0, x, y, sub_location);
    }
    unsigned block(DEV_ELEMENT_ENUM element, int index) const {
        return die->get_place_info()->get_global_id(element, index);
    }

    KORBANEL_SAMPLE_DEVICE sample;
    ZORD_DIE_INFO const* die = nullptr;
    // Built on a raw pointer to the sample's block model. Members die in reverse order of
    // declaration, so this must stay below sample.
    std::unique_ptr<DBCM_CHIP> chip;
};

TEST_F(OnSampleDie, RoutingElementsNameTheirBlockPort) {
    unsigned const buffer3 = route(DEV_ELEMENT_LE_BUFFER, 3);
    unsigned const local5 = route(DEV_ELEMENT_LOCAL, 5);
    struct CASE {
        char const* what;
        unsigned gid;
        bool full_path;
        char const* name;
        int index;
        // 0 is in, 1 is out and 2 is both ways; -1, like index -1, means that the id belongs to no
        // block port.
        int direction;
    } const cases[] = {
        {"an output names its block", buffer3, false, "lab.x1y1.out", 3, 1},
        {"an input names only its port", local5, false, "leim", 5, 0},
        {"a full path starts at the instance", buffer3, true, "lab_x1_y1.out", 3, 1},
        {"a full path for an input too", local5, true, "lab_x1_y1.leim", 5, 0},
        {"a block is at no block port", block(DEV_ELEMENT_LAB, 0), false, "", -1, -1},
    };
    for (CASE const& each : cases) {
        RE_INFO const info = get_re_info(each.gid, each.full_path);
        EXPECT_EQ(info.name, each.name) << each.what;
        EXPECT_EQ(info.index, each.index) << each.what;
        EXPECT_EQ(info.direction, each.direction) << each.what;
    }

    CDB_CHIP_DB_ENTRY entry;
    entry.set_atom_netlist(new CDB_ATOM_NETLIST);
    // The node is created with the generic element, yet LE_BUFFER is expected below: name and type
    // must be worked out from the routing id on the current die, not from the element passed here.
    CDB_RE_NODE* const wire =
        entry.get_re_netlist()->create_node(CDB_RE_NODE::WIRE, buffer3, DEV_ELEMENT_GENERIC);
    RE_NODE const node(wire);
    EXPECT_EQ(node.name(), "LE_BUFFER") << "the element's location prefix";
    EXPECT_EQ(node.get_type().cname(), std::string("LE_BUFFER"));
    EXPECT_EQ(node.get_re_info(false).name, "lab.x1y1.out");
    ROUTE_NETLIST const view(entry.get_re_netlist());
    DBCM_COORDINATE const where = view.get_location(buffer3, false);
    EXPECT_EQ(where.x(), 1);
    EXPECT_EQ(where.y(), 1);
    EXPECT_EQ(where.m_data[3], 3) << "the element's index";
}

TEST_F(OnSampleDie, BlockPathsRunFromTheInstanceDownInLowerCase) {
    unsigned const lab = block(DEV_ELEMENT_LAB, 0);
    unsigned const ff_of_alm1 = block_at(1, 1, 7);
    EXPECT_EQ(get_block_full_path(lab), "lab_x1_y1");
    EXPECT_EQ(get_block_full_path(ff_of_alm1), "lab_x1_y1.alm1.ff0");
    EXPECT_EQ(get_block_own_name(lab), "lab.x1y1") << "index and group names";
    EXPECT_EQ(get_block_own_name(ff_of_alm1), "ff0") << "a nested block's name in its parent";
    EXPECT_EQ(get_block_own_name(block(DEV_ELEMENT_IO_48_DDR_TILE, 0)), "iotile_x0_y1") << "no group name";

    // The piece is appended back to front and in lower case after a dot: "XyZ" reversed is "ZyX",
    // which becomes "zyx". The text already in path keeps its order.
    std::string path = "ab";
    append_dot_small_reverse(path, "XyZ");
    EXPECT_EQ(path, "ab.zyx");
}

TEST_F(OnSampleDie, AtomsAnswerWithTheirPlaceBlock) {
    CDB_ATOM_NETLIST netlist;
    CDB_ATOM_NODE* const ff = netlist.create_node(CDB_KORBANEL_FF, "ff");
    unsigned const ff_of_alm1 = block_at(1, 1, 7);
    ff->set_location(DEV_ELEMENT_REGISTER, ff_of_alm1);
    // The place is given twice, on the atom as a global block id and in the configuration manager
    // as coordinates for atom 0; both name sub-location 7 of tile (1, 1). TearDown destroys the
    // manager.
    U2B2_CFG_DB_MANAGER::create_instance()->set_location(0, GEN_COORD(1, 1, 7, 2));
    ATOM_NETLIST view(&netlist, nullptr);
    EXPECT_EQ(view.get_location_element(0, false).cname(), std::string("REGISTER"));
    EXPECT_EQ(view.get_location_element(0, true).cname(), std::string("LAB"));
    EXPECT_EQ(view.get_phys_impl(0).get_namespace(), PHYS_IMPL_SYMBOL::my_namespace());
    // The first block path of the process warns, once, that unplaced atoms get an empty path. A child that
    // starts afresh has not warned yet, whichever tests ran here before.
    std::string const style = GTEST_FLAG_GET(death_test_style);
    // In this style GoogleTest runs the test binary anew for the child instead of merely forking,
    // so the child does not inherit a warning already given. The flag is global, hence the old
    // value is put back afterwards.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The path is asked for twice but only one block of four lines is expected, so a warning
    // repeated on the second call fails the size check.
    IN_CHILD_PROCESS({
        std::vector<std::string> lines;
        msg_set_debug_sink([&](std::string_view tag, std::string_view text) {
            // Messages under other tags are dropped; they would upset the count and the fixed
            // positions checked below.
            if (tag == "U2B2_CDB")
                lines.emplace_back(text);
        });
        EXPECT_EQ(view.get_node(0)->get_block_full_path(), "lab_x1_y1.alm1.ff0");
        view.get_node(0)->get_block_full_path();
        msg_set_debug_sink(nullptr);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "****** HACK WARNING ******");
        EXPECT_THAT(lines[1],
                    testing::MatchesRegex("\t.*u2b2_atom_netlist\\.cpp\\([0-9]+\\) contains a hack by "
                                          "Returning empty str for unplaced atoms and is tracked by "
                                          "case 99037"));
        EXPECT_EQ(lines[2], "\tDescription: All atoms of interest must be placed. TIDE should filter out by "
                            "atom type.");
        EXPECT_EQ(lines[3], "**** END HACK WARNING ****");
    });
    GTEST_FLAG_SET(death_test_style, style);
}

// A pad whose ports run in, out, both ways and in a direction that no port has, each with one routing
// element at bit 0.
TEST(BlockPortDirections, EachLetterGivesItsDirection) {
    // The device is assembled from the inside out: the basic info describes just the two element
    // types used here, and the body ties it and the die to the device. The device becomes current
    // only once the die is filled.
    auto* const info = new DEV_BASIC_INFO_BODY;
    info->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    info->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    for (DEV_ELEMENT_ENUM const element : {DEV_ELEMENT_IO_PAD, DEV_ELEMENT_LOCAL}) {
        auto* const body = new DEV_ELEMENT_DESC_BODY;
        body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
        body->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, dstr_get_debug_string(element));
        info->add_element(new DEV_ELEMENT_DESC(body));
    }
    auto* const body = new DEV_DEVICE_BODY;
    auto* const device = new DEV_DEVICE(body);
    body->m_basic_info = new DEV_BASIC_INFO(info);
    auto* const die = new ZORD_DIE_INFO(device);
    body->m_die_info = die;
    ZORD_DIE_BUILDER builder(die, 2, 2);
    builder.add_block_type(DEV_ELEMENT_IO_PAD, {{"pin", 'I', 0, 1}, {"pio", 'R', 0, 1}, {"pbad", 'X', 0, 1}});
    unsigned const pad = builder.add_block(DEV_ELEMENT_IO_PAD, 0, 1, 0);
    unsigned const in = builder.add_block_port_element(DEV_ELEMENT_LOCAL, pad, 'I', "pin", 0);
    unsigned const both = builder.add_block_port_element(DEV_ELEMENT_LOCAL, pad, 'R', "pio", 0);
    unsigned const bad = builder.add_block_port_element(DEV_ELEMENT_LOCAL, pad, 'X', "pbad", 0);
    DMGR_UTILITY::set_current_device(device);

    RE_INFO const input = get_re_info(in, false);
    EXPECT_EQ(input.name, "pin");
    EXPECT_EQ(input.direction, 0);
    RE_INFO const bidirectional = get_re_info(both, false);
    EXPECT_EQ(bidirectional.name, "pio") << "the third kind names only its port, as an input does";
    EXPECT_EQ(bidirectional.index, 0);
    EXPECT_EQ(bidirectional.direction, 2);
    // Building a port with the letter 'X' is accepted; the letter is judged only when the port's
    // direction is asked for.
    EXPECT_FATAL(get_re_info(bad, false), ": Unknown direction\n");
    DMGR_UTILITY::set_current_device(nullptr);
}

TEST_F(OnSampleDie, ABlockPathWithoutABundleStops) {
    DBCM_BUNDLE_SINGLETON::destroy_instance();
    EXPECT_FATAL(get_block_full_path(block(DEV_ELEMENT_LAB, 0)), ": bundle != NULL\n");
    // TearDown destroys the instance unconditionally, so one is put back. It gets no chip, which
    // is enough because no path is asked for after this.
    DBCM_BUNDLE_SINGLETON::create_instance(new DBCM_BUNDLE);
}

} // namespace
