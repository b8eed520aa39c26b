/*
 * Checks the device model with its block types, intents, instances, paths and port ids, and the
 * chip that keeps settings and inversion bits over it. A DBCM_DEVICE_BUILDER adds to a device
 * first; a DBCM_CHIP is then laid over that device and finds its instances by name or path. Chip
 * contents go out as text records or to an archive and can be read back into a chip over a device
 * of the same layout. Names are interned per process, so the archive is written in one child
 * process and read in another.
 */
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/vsym_property_table_builder.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <string>

namespace {

BCM_SYMBOL bcm(std::string const& name) {
    return BCM_SYMBOL(name);
}

/// Two tiles of a small block type with a nested child, built with names that carry `prefix`, so that a test
/// can intern them in a process of its own.
struct SMALL_DEVICE {
    // The pointers below lead into this device and hold only as long as it lives.
    DBCM_DEVICE device;
    DBCM_INTENT_INSTANCE const* tile_a;
    DBCM_INTENT_INSTANCE const* tile_b;
    DBCM_INTENT_INSTANCE const* cell;

    // Ports take no prefix, so the names clk, d[0], q[0] and ena are the same in all devices of
    // this kind.
    explicit SMALL_DEVICE(std::string const& prefix = "") {
        DBCM_DEVICE_BUILDER builder(device);
        // The third field of a port tells whether it has an inversion multiplexer. The tile has
        // three ports and the leaf one, so two tiles and a cell give 2 * 3 + 1 = 7 port ids, 0 to
        // 6.
        IHC_BLOCK const* const tile =
            builder.add_block(bcm(prefix + "tile"), {{bcm("clk"), IHC_PORT_INPUT, true},
                                                     {bcm("d[0]"), IHC_PORT_INPUT, false},
                                                     {bcm("q[0]"), IHC_PORT_OUTPUT, false}});
        IHC_BLOCK const* const leaf =
            builder.add_block(bcm(prefix + "leaf"), {{bcm("ena"), IHC_PORT_INPUT, true}});
        DBCM_INTENT const* const tile_intent = builder.add_intent(bcm(prefix + "la_tile"), tile);
        DBCM_INTENT const* const leaf_intent = builder.add_intent(bcm(prefix + "la_leaf"), leaf);
        tile_a = builder.add_instance(nullptr, bcm(prefix + "tile_x1_y2"), tile_intent, {1, 2, 0});
        tile_b = builder.add_instance(nullptr, bcm(prefix + "tile_x3_y2"), tile_intent, {3, 2, 0});
        cell = builder.add_instance(tile_a, bcm(prefix + "cell0"), leaf_intent, {1, 2, 5});
        // The cell can now be found at {1, 2, 6} as well as at {1, 2, 5}.
        builder.add_coordinate({1, 2, 6}, cell);
    }
};

TEST(BlockModel, EveryPortIdLeadsBackToItsPathAndName) {
    SMALL_DEVICE d;
    std::set<VGL::UID32> ids;
    for (DBCM_INTENT_INSTANCE const* instance : d.device.get_all_instances()) {
        for (IHC_PORT const& port : instance->get_block()->get_ports()) {
            // An id stands for one port on one path, so the translation is checked in both
            // directions: path and name to id here, id to path, name and multiplexer below.
            VGL::UID32 const id = d.device.get_port_id(instance->get_path(), port.m_name);
            SCOPED_TRACE(instance->get_path()->get_path() + "/" + port.m_name.cname());
            ASSERT_NE(id, DBCM_NO_PORT);
            EXPECT_TRUE(ids.insert(id).second) << "ids are unique";
            EXPECT_EQ(d.device.get_port_path(id), instance->get_path());
            EXPECT_EQ(d.device.get_port_name(id), port.m_name);
            EXPECT_EQ(d.device.has_rpi_mux(id), port.m_has_rpi_mux);
        }
    }
    EXPECT_EQ(ids.size(), 7U);
    EXPECT_EQ(d.device.get_port_count(), 7U);
    EXPECT_EQ(d.device.get_port_id(d.tile_a->get_path(), bcm("ena")), DBCM_NO_PORT) << "the tile lacks it";
    // The root path is a real path but belongs to no instance, so it yields DBCM_NO_PORT like a
    // name the block lacks.
    EXPECT_EQ(d.device.get_port_id(d.device.get_root_path(), bcm("clk")), DBCM_NO_PORT) << "no instance";
    EXPECT_NE(d.device.get_port_id(d.tile_a->get_path(), bcm("clk")),
              d.device.get_port_id(d.tile_b->get_path(), bcm("clk")));
}

TEST(BlockModel, InstancesByPathNameAndCoordinate) {
    SMALL_DEVICE d;
    EXPECT_EQ(d.device.get_top_level_instances().size(), 2U);
    EXPECT_EQ(d.tile_a->get_children(), std::vector<DBCM_INTENT_INSTANCE const*>{d.cell});
    EXPECT_EQ(d.cell->get_parent(), d.tile_a);
    EXPECT_EQ(d.cell->get_path()->get_path(), "tile_x1_y2/cell0");
    EXPECT_EQ(d.tile_a->get_path()->get_element(bcm("cell0")), d.cell->get_path());
    EXPECT_EQ(d.device.get_intent_instance(d.cell->get_path()), d.cell);
    EXPECT_EQ(d.cell->get_type(), bcm("la_leaf"));
    EXPECT_EQ(d.cell->get_block()->get_name(), bcm("leaf"));

    EXPECT_EQ(d.device.get_instance(1, 2, 0), d.tile_a);
    EXPECT_EQ(d.device.get_instance(1, 2, 5), d.cell);
    EXPECT_EQ(d.device.get_instance(1, 2, 6), d.cell) << "a second coordinate of the same instance";
    EXPECT_EQ(d.device.get_instance(DBCM_COORDINATE(3, 2, 0, 0x1234)), d.tile_b)
        << "the fourth field is not compared";
    EXPECT_EQ(d.device.get_instance(2, 2, 0), nullptr);
    EXPECT_EQ(d.device.get_uid_mapping(bcm("tile_x3_y2")).x(), 3);

    // The list starts with a stray entry, so appending to it instead of replacing it would show.
    // The tile has no bidirectional port, and the second call has to empty the list rather than
    // leave the input names in it.
    std::vector<BCM_SYMBOL> ports{bcm("left over")};
    d.tile_a->get_intent()->get_ports(ports, IHC_PORT_INPUT);
    EXPECT_EQ(ports, (std::vector<BCM_SYMBOL>{bcm("clk"), bcm("d[0]")})) << "the list is replaced";
    d.tile_a->get_intent()->get_ports(ports, IHC_PORT_BIDIR);
    EXPECT_TRUE(ports.empty());
    EXPECT_TRUE(d.device.is_top_level_port(d.tile_a->get_path(), bcm("q[0]"), IHC_PORT_OUTPUT));
    EXPECT_FALSE(d.device.is_top_level_port(d.tile_a->get_path(), bcm("q[0]"), IHC_PORT_INPUT));
}

// A level of hierarchy whose intent names no block type has no ports, and the instances after it keep
// the ids that they would have without it.
TEST(BlockModel, AnIntentWithoutABlockGivesItsInstancesNoPorts) {
    SMALL_DEVICE d;
    DBCM_DEVICE_BUILDER builder(d.device);
    DBCM_INTENT const* const level = builder.add_intent(bcm("la_level"), nullptr);
    // group is an instance with a path but without a block, so lookups on it must cope with a null
    // get_block().
    DBCM_INTENT_INSTANCE const* const group = builder.add_instance(d.tile_b, bcm("group"), level, {3, 2, 1});
    DBCM_INTENT_INSTANCE const* const cell =
        builder.add_instance(group, bcm("cell1"), d.cell->get_intent(), {3, 2, 2});
    EXPECT_EQ(group->get_block(), nullptr);
    EXPECT_EQ(d.device.get_port_id(group->get_path(), bcm("clk")), DBCM_NO_PORT);
    EXPECT_FALSE(d.device.is_top_level_port(group->get_path(), bcm("clk"), IHC_PORT_INPUT));
    std::vector<BCM_SYMBOL> ports{bcm("left over")};
    level->get_ports(ports, IHC_PORT_INPUT);
    EXPECT_TRUE(ports.empty());
    // The seven ports of SMALL_DEVICE hold ids 0 to 6. group takes none, and the cell made under
    // it gets 7, so ids already given stay as they are when the device grows.
    EXPECT_EQ(d.device.get_port_id(cell->get_path(), bcm("ena")), 7U) << "the first id after the seven";
    EXPECT_EQ(d.device.get_port_path(7), cell->get_path());
    EXPECT_EQ(d.device.get_port_count(), 8U);
}

TEST(BlockModel, ANameLeadsToAnInstanceOfThatNameWhereverItLies) {
    // Two tiles whose channels share a name, a channel below the first tile's channel, and a nested
    // instance made before a top-level one of the same name.
    DBCM_DEVICE device;
    DBCM_DEVICE_BUILDER builder(device);
    DBCM_INTENT const* const tile = builder.add_intent(bcm("nm_tile"), builder.add_block(bcm("nm_tile"), {}));
    DBCM_INTENT const* const channel =
        builder.add_intent(bcm("nm_channel"), builder.add_block(bcm("nm_channel"), {}));
    DBCM_INTENT_INSTANCE const* const west = builder.add_instance(nullptr, bcm("nm_west"), tile, {1, 4, 0});
    DBCM_INTENT_INSTANCE const* const west_ch0 =
        builder.add_instance(west, bcm("nm_ch0"), channel, {1, 4, 1});
    DBCM_INTENT_INSTANCE const* const deep =
        builder.add_instance(west_ch0, bcm("nm_deep"), channel, {1, 4, 2});
    // The same name is given first to a nested instance and then to a tile, which is allowed
    // because the paths nm_west/nm_east and nm_east differ.
    DBCM_INTENT_INSTANCE const* const early = builder.add_instance(west, bcm("nm_east"), channel, {1, 4, 3});
    DBCM_INTENT_INSTANCE const* const east = builder.add_instance(nullptr, bcm("nm_east"), tile, {7, 4, 0});
    builder.add_instance(east, bcm("nm_ch0"), channel, {7, 4, 1});
    DBCM_CHIP const chip(&device, 0);

    struct CASE {
        char const* m_name;
        DBCM_INTENT_INSTANCE const* m_found;
    };
    CASE const cases[] = {
        {"nm_deep", deep},    // two levels down, under a name of its own
        {"nm_ch0", west_ch0}, // shared by two nested instances: the one under the earlier tile
        {"nm_east", east},    // a top-level instance wins over the nested one made before it
        {"nm_west", west},    // a top-level instance of a name of its own
        {"nm_nowhere", nullptr},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(device.get_intent_instance_by_name(bcm(c.m_name)), c.m_found);
        DBCM_INSTANCE const* const instance = chip.get_instance(bcm(c.m_name));
        // get_uid_mapping() is fatal for an unknown name, so a name that should not be found ends
        // its case here.
        if (!c.m_found) {
            EXPECT_EQ(instance, nullptr);
            continue;
        }
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance, chip.get_instance(c.m_found->get_path())) << "the chip's instance of that path";
        EXPECT_EQ(device.get_uid_mapping(bcm(c.m_name)), c.m_found->get_coordinate());
    }
    EXPECT_EQ(early->get_path()->get_path(), "nm_west/nm_east") << "a nested name may be a top-level one";
    EXPECT_EQ(device.get_uid_mapping(bcm("nm_ch0")), DBCM_COORDINATE(1, 4, 1));
    EXPECT_EQ(device.get_uid_mapping(bcm("nm_deep")), DBCM_COORDINATE(1, 4, 2));
    // Two tiles cannot share a name, and two children of one parent cannot either, since their
    // paths would be equal. Another coordinate does not help.
    EXPECT_FATAL(builder.add_instance(nullptr, bcm("nm_east"), tile, {9, 4, 0}),
                 "Instance name given twice: nm_east");
    EXPECT_FATAL(builder.add_instance(east, bcm("nm_ch0"), channel, {7, 4, 2}), "Path given twice: nm_ch0");
}

// Two tiles of one intent share their children's names. The configuration flow meets the tiles in their
// order and keeps the first configuration of a name, so a shared nested name leads to the instance under
// the earlier tile, whatever order the instances were made in.
TEST(BlockModel, ASharedNestedNameLeadsToTheInstanceUnderTheEarlierTile) {
    DBCM_DEVICE device;
    DBCM_DEVICE_BUILDER builder(device);
    DBCM_INTENT const* const tile = builder.add_intent(bcm("so_tile"), builder.add_block(bcm("so_tile"), {}));
    DBCM_INTENT const* const group =
        builder.add_intent(bcm("so_group"), builder.add_block(bcm("so_group"), {}));
    DBCM_INTENT const* const channel =
        builder.add_intent(bcm("so_channel"), builder.add_block(bcm("so_channel"), {}));
    DBCM_INTENT_INSTANCE const* const first = builder.add_instance(nullptr, bcm("so_x2"), tile, {2, 6, 0});
    DBCM_INTENT_INSTANCE const* const second = builder.add_instance(nullptr, bcm("so_x8"), tile, {8, 6, 0});
    // The second tile's subtree is made first; in the first tile the channel sits one level deeper, under
    // a group made after the second tile's channel.
    builder.add_instance(second, bcm("so_ch0"), channel, {8, 6, 1});
    builder.add_instance(second, bcm("so_pll"), channel, {8, 6, 2});
    DBCM_INTENT_INSTANCE const* const first_group =
        builder.add_instance(first, bcm("so_g0"), group, {2, 6, 3});
    DBCM_INTENT_INSTANCE const* const first_channel =
        builder.add_instance(first_group, bcm("so_ch0"), channel, {2, 6, 1});
    // The same name directly under each tile, so that two children of equal depth are compared as
    // well.
    DBCM_INTENT_INSTANCE const* const first_pll =
        builder.add_instance(first, bcm("so_pll"), channel, {2, 6, 2});

    // An instance's place in the tree decides, not its age or depth. The tile so_x2 with all below
    // it counts before so_x8, so so_x2/so_g0/so_ch0 is found although so_x8/so_ch0 was made
    // earlier and lies one level higher.
    EXPECT_EQ(device.get_intent_instance_by_name(bcm("so_ch0")), first_channel);
    EXPECT_EQ(device.get_uid_mapping(bcm("so_ch0")), DBCM_COORDINATE(2, 6, 1));
    EXPECT_EQ(device.get_intent_instance_by_name(bcm("so_pll")), first_pll);
    EXPECT_EQ(device.get_uid_mapping(bcm("so_pll")), DBCM_COORDINATE(2, 6, 2));
    // A third tile's channel, made last, changes nothing.
    DBCM_INTENT_INSTANCE const* const third = builder.add_instance(nullptr, bcm("so_x14"), tile, {14, 6, 0});
    builder.add_instance(third, bcm("so_ch0"), channel, {14, 6, 1});
    EXPECT_EQ(device.get_intent_instance_by_name(bcm("so_ch0")), first_channel);
    DBCM_CHIP const chip(&device, 0);
    // The chip follows the device's choice, so a setting made by name lands on the same instance.
    EXPECT_EQ(chip.get_instance(bcm("so_ch0")), chip.get_instance(first_channel->get_path()));
}

TEST(BlockModelDeathTest, NoPortTranslatesAndNoNameIsGivenTwice) {
    SMALL_DEVICE d;
    // DBCM_NO_PORT is never translated: a caller has to test for it before asking for a path, a
    // name or a multiplexer.
    EXPECT_FATAL(d.device.get_port_path(DBCM_NO_PORT), "Port id 0xFFFFFFFF names no port");
    EXPECT_FATAL(d.device.get_port_name(7), "Port id 7 names no port");
    EXPECT_FATAL(d.device.has_rpi_mux(DBCM_NO_PORT), "names no port");
    EXPECT_FATAL(d.device.get_uid_mapping(bcm("nowhere")), "No block instance named nowhere");
    EXPECT_FATAL(DBCM_DEVICE_BUILDER(d.device).add_block(bcm("tile"), {}), "Block type given twice: tile");
    // other.tile_a belongs to another device, so nothing in d may be hung below it, even with an
    // intent that d itself knows.
    SMALL_DEVICE other("other_");
    EXPECT_FATAL(DBCM_DEVICE_BUILDER(d.device).add_instance(other.tile_a, bcm("cell9"),
                                                            d.device.find_intent(bcm("la_leaf")), {1, 2, 6}),
                 "The parent instance is not this device's");
    // Names of ports have to be unique within a block, because a port id is found by path and
    // name.
    EXPECT_FATAL(DBCM_DEVICE_BUILDER(d.device).add_block(bcm("twice"), {{bcm("a")}, {bcm("a")}}),
                 "Port a declared twice on twice");
}

TEST(Chip, SettingsAndInversionBitsReadBack) {
    SMALL_DEVICE d;
    DBCM_CHIP chip(&d.device, 0);
    DBCM_INSTANCE* const tile = chip.get_instance(bcm("tile_x1_y2"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(chip.get_instance(d.tile_a->get_path()), tile);
    // For an unknown name the chip returns null, while the device's get_uid_mapping() is fatal.
    EXPECT_EQ(chip.get_instance(bcm("nowhere")), nullptr);
    EXPECT_TRUE(tile->set_symbol(bcm("MODE"), bcm("ENABLED")));
    EXPECT_EQ(tile->get_symbol(bcm("MODE")), bcm("ENABLED"));
    EXPECT_TRUE(tile->get_symbol(bcm("OTHER")).is_null());

    VGL::UID32 const clk = d.device.get_port_id(d.tile_a->get_path(), bcm("clk"));
    DBCM_RPI* const rpi = chip.get_rpi(d.tile_a->get_path());
    rpi->set_rpi_bit(clk, true);
    // The return value tells whether a bit was set at that port, and the bit itself comes back
    // through the pointer, so a bit set to false differs from no bit.
    bool inverted = false;
    EXPECT_TRUE(rpi->get_rpi_bit(clk, &inverted) && inverted);
    EXPECT_FALSE(rpi->get_rpi_bit(clk + 1, &inverted));
    // The record is kept per path: asking again yields the same one, and a path without an
    // instance yields null.
    EXPECT_EQ(chip.get_rpi(d.tile_a->get_path()), rpi);
    EXPECT_EQ(chip.get_rpi(d.device.get_root_path()), nullptr);

    // Symbol values of every shape come back from the records as they were.
    VSYM const values[] = {VSYM(), bcm(""), BCM_SYMBOL::my_namespace(),
                           VSYM::use(VSYM::use_namespace("NS"), "x")};
    // The four values are the null symbol, one with an empty name, a namespace by itself and a
    // symbol of a foreign namespace. They are stored as VALUE0 to VALUE3.
    for (std::size_t i = 0; i < std::size(values); ++i)
        tile->settings().set_symbol(bcm(fmt::format("VALUE{}", i)), values[i]);
    DBCM_CHIP copy(&d.device, 0);
    copy.from_records(chip.to_records());
    EXPECT_EQ(copy.to_records(), chip.to_records());
    // Equal records are not enough, since two values written alike would pass; each one is
    // therefore read back and compared.
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(
            copy.get_instance(d.tile_a->get_path())->settings().get_symbol(bcm(fmt::format("VALUE{}", i))),
            values[i])
            << values[i].get_full_name();
    }
}

TEST(Chip, RecordsFollowTheDevicesInstanceOrderWhateverOrderTheInstancesWereFirstUsedIn) {
    SMALL_DEVICE d;
    DBCM_CHIP chip(&d.device, 0);
    // Asked for from the last instance to the first, and one of them asked for but left without settings.
    chip.get_instance(d.cell->get_path())->set_symbol(bcm("MODE"), bcm("LEAF"));
    // tile_b gets no settings and so no line in the records, although the chip has made it.
    DBCM_INSTANCE* const tile_b = chip.get_instance(d.tile_b->get_path());
    DBCM_INSTANCE* const tile_a = chip.get_instance(d.tile_a->get_path());
    tile_a->settings().set_int(bcm("COUNT"), 3);
    VGL::UID32 const clk = d.device.get_port_id(d.tile_a->get_path(), bcm("clk"));
    // A bit set to false is written too, as the record ending in 0 shows; a port never set has no
    // record.
    chip.get_rpi(d.tile_a->get_path())->set_rpi_bit(clk, false);
    EXPECT_EQ(chip.get_instance(bcm("tile_x3_y2")), tile_b) << "an instance is made once";
    EXPECT_EQ(chip.to_records(),
              (std::vector<std::string>{"S\ttile_x1_y2\tBCM\tCOUNT\tI\t3", "R\ttile_x1_y2\tclk\t0",
                                        "S\ttile_x1_y2/cell0\tBCM\tMODE\tY\tBCM\tLEAF"}));

    // Reading records clears what was set and keeps the instances that callers hold.
    chip.from_records({"S\ttile_x3_y2\tBCM\tCOUNT\tI\t5"});
    EXPECT_EQ(chip.get_instance(d.tile_a->get_path()), tile_a);
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(tile_a->settings()), 0U);
    EXPECT_EQ(tile_b->settings().get_int(bcm("COUNT")), 5);
    EXPECT_EQ(chip.to_records(), (std::vector<std::string>{"S\ttile_x3_y2\tBCM\tCOUNT\tI\t5"}));
}

TEST(ChipDeathTest, InversionBitsNeedAMultiplexerOfTheirOwnPath) {
    SMALL_DEVICE d;
    DBCM_CHIP chip(&d.device, 0);
    VGL::UID32 const data = d.device.get_port_id(d.tile_a->get_path(), bcm("d[0]"));
    VGL::UID32 const other_clk = d.device.get_port_id(d.tile_b->get_path(), bcm("clk"));
    EXPECT_FATAL(chip.get_rpi(d.tile_a->get_path())->set_rpi_bit(data, true),
                 "No inversion multiplexer at port d[0]");
    EXPECT_FATAL(chip.get_rpi(d.tile_a->get_path())->set_rpi_bit(other_clk, true),
                 "The port does not belong to this inversion record");
    EXPECT_FATAL(chip.from_records({"S\ttile_x9_y9\tBCM\tMODE\tI\t1"}), "Unknown instance in chip record");
    EXPECT_FATAL(chip.from_records({"S\ttile_x1_y2\tBCM\tMODE\tQ\t1"}), "Unknown value kind in chip record");
    // d[0] exists on the tile but has no multiplexer, and it is refused with the same message as
    // the port that does not exist at all.
    EXPECT_FATAL(chip.from_records({"R\ttile_x1_y2\td[0]\t1"}), "Unknown inversion port in chip record");
    // Bits are written as 0 or 1 and nothing else, for an inversion bit, a truth value and a
    // vector alike; in 0120 the 2 is the offender.
    EXPECT_FATAL(chip.from_records({"R\ttile_x1_y2\tclk\tyes"}), "Malformed bit in chip record");
    EXPECT_FATAL(chip.from_records({"S\ttile_x1_y2\tBCM\tON\tB\ttrue"}), "Malformed bit in chip record");
    EXPECT_FATAL(chip.from_records({"S\ttile_x1_y2\tBCM\tMASK\tV\t0120"}), "Malformed bit in chip record");
    EXPECT_FATAL(chip.from_records({"R\ttile_x1_y2\tno_such_port\t1"}),
                 "Unknown inversion port in chip record");

    // A name that holds the path separator would be read back as another path.
    DBCM_DEVICE slashed;
    DBCM_DEVICE_BUILDER builder(slashed);
    DBCM_INTENT const* const intent =
        builder.add_intent(bcm("la_slash"), builder.add_block(bcm("slash"), {}));
    // The device accepts the slash. It is to_records() that refuses, because io/0 would read as a
    // child 0 of io.
    builder.add_instance(nullptr, bcm("io/0"), intent, {0, 0, 0});
    DBCM_CHIP slashed_chip(&slashed, 0);
    slashed_chip.get_instance(bcm("io/0"))->set_symbol(bcm("MODE"), bcm("ON"));
    EXPECT_FATAL(slashed_chip.to_records(), "An instance name of the chip holds a slash: io/0");
}

TEST(Chip, AChipSavedByOneProcessReadsTheSameInAnotherThatInternedOtherwise) {
    TEMPORARY_FOLDER const folder;
    // The archive's path is worked out once, before the children start, so writer and reader name
    // the same place.
    std::string const archive = (std::filesystem::current_path() / "revision_").string();
    // The writer interns the names first and in one order, the reader after others and in another, so
    // every symbol has another handle in each.
    IN_CHILD_PROCESS({
        SMALL_DEVICE d("saved_");
        DBCM_CHIP chip(&d.device, 0);
        DBCM_INSTANCE* const tile = chip.get_instance(bcm("saved_tile_x1_y2"));
        tile->set_symbol(bcm("saved_MODE"), bcm("saved_ENABLED"));
        tile->settings().set_int(bcm("saved_COUNT"), 12);
        VTL_BOOL_VECTOR bits(5);
        bits.set_value(1, true);
        chip.get_instance(d.cell->get_path())->settings().set_bit_vector(bcm("saved_MASK"), bits);
        chip.get_instance(d.cell->get_path())
            ->settings()
            .set_bool(VSYM::use(VSYM::use_namespace("saved_NS"), "FLAG"), true);
        chip.get_rpi(d.tile_a->get_path())
            ->set_rpi_bit(d.device.get_port_id(d.tile_a->get_path(), bcm("clk")), true);
        ASSERT_TRUE(chip.write_to_pdb(archive));
        write_file("records.txt", fmt::format("{}", fmt::join(chip.to_records(), "\n")));
    });
    // This child has to come after the first, whose archive and records.txt it reads. It interns
    // five names and a namespace before the device is built, so a bare handle stored in the
    // archive would lead to another symbol here.
    IN_CHILD_PROCESS({
        for (char const* name : {"saved_MASK", "saved_ENABLED", "saved_COUNT", "saved_MODE", "saved_cell0"})
            bcm(name);
        VSYM::use_namespace("saved_NS");
        SMALL_DEVICE d("saved_");
        DBCM_CHIP chip(&d.device, 0);
        ASSERT_TRUE(chip.read_from_pdb(archive));
        EXPECT_EQ(fmt::format("{}", fmt::join(chip.to_records(), "\n")), read_file("records.txt"));
        DBCM_INSTANCE const* const tile = chip.get_instance(bcm("saved_tile_x1_y2"));
        EXPECT_EQ(tile->get_symbol(bcm("saved_MODE")), bcm("saved_ENABLED"));
        EXPECT_EQ(tile->settings().get_int(bcm("saved_COUNT")), 12);
        VTL_BOOL_VECTOR const* const bits =
            chip.get_instance(d.cell->get_path())->settings().get_bit_vector(bcm("saved_MASK"));
        ASSERT_NE(bits, nullptr);
        EXPECT_TRUE((*bits)[1] && !(*bits)[0] && bits->size() == 5);
        bool inverted = false;
        EXPECT_TRUE(chip.get_rpi(d.tile_a->get_path())
                        ->get_rpi_bit(d.device.get_port_id(d.tile_a->get_path(), bcm("clk")), &inverted));
        EXPECT_TRUE(inverted);
    });
    // With no archive at that place the read returns false and is not fatal, so the caller has to
    // test the result.
    SMALL_DEVICE missing("missing_");
    DBCM_CHIP chip(&missing.device, 0);
    EXPECT_FALSE(chip.read_from_pdb((std::filesystem::current_path() / "nothing_").string()));
}

} // namespace
